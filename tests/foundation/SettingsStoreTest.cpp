/*
 * Exercises a settings store whose functions report a result code and take a root, a key, a name
 * and often a type letter. The root decides where a call goes: the user root leads to the settings
 * file, the path of an INI file leads to that file, and other roots are refused. The fixture
 * points the user root at a file in a fresh temporary folder and resets that path afterwards,
 * because the path is shared by all calls. The tests write through the store or lay down raw
 * bytes, then compare values, codes and often the file's exact content.
 */
#include "foundation/SettingsStore.h"

#include "support/Printers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <climits>
#include <functional>

namespace quorlin {
namespace {

// Closes each entry of a listed result, with one more to close the list; a key without entries
// still lists as two of them. It is built from a QChar because a "\0" literal would convert to an
// empty string.
const QString nul(QChar(0));

struct Read {
    SettingsResult result;
    QVariant value;
};

// The value starts out invalid, so a test that sees "default" knows the store put it there. A text
// default also stands apart from the numbers and Booleans that a successful D or B read returns.
Read readValue(const QString& root, const QString& key, const QString& name, const QString& type,
               const QVariant& defaultValue = "default")
{
    Read read{SettingsResult::ok, {}};
    read.result = fReadValue(root, key, name, type, defaultValue, read.value);
    return read;
}

class SettingsStoreTest : public testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here skips the test body, so no test runs against a folder that was not
        // created.
        ASSERT_TRUE(folder.isValid());
        setUserSettingsPath(settingsFile());
    }
    // Runs before the fixture's members are destroyed, so the shared path is reset before the
    // temporary folder goes.
    void TearDown() override { setUserSettingsPath({}); }

    QString settingsFile() const { return folder.filePath("settings.ini"); }

    // Returns the full path. The file is opened without text mode, so CRLF line ends and bytes
    // that are not UTF-8 reach the disk as given; the QFile closes when it leaves scope.
    QString writeFile(const QString& name, const QByteArray& bytes) const
    {
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }

    // A file that cannot be opened gives an empty array and no failure of its own.
    static QByteArray bytesOf(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Removes the folder and all files in it when the fixture is destroyed.
    QTemporaryDir folder;
};

TEST_F(SettingsStoreTest, ValuesRoundTripAsTheirTypeSays)
{
    struct Case {
        const char* letter;
        QVariant written;
        QVariant read;
    };
    // The letter, not the type written, decides what comes back: the text "2147483647" under d
    // returns as a qint32, and 2 under B returns as true. Leading blanks, quotes, backslashes and
    // line breaks have to survive storage in a line-based file.
    const Case cases[] = {
        {"S", "C:\\Program Files\\Pellowyn", QString("C:\\Program Files\\Pellowyn")},
        {"S", "  blanks, a \"quote\"\r\nand a line \\n ",
         QString("  blanks, a \"quote\"\r\nand a line \\n ")},
        {"S", "\"", QString("\"")},
        {"s", "", QString()},
        {"D", 40000, qint32(40000)},
        {"D", -1, qint32(-1)},
        {"D", INT_MIN, qint32(INT_MIN)},
        {"d", "2147483647", qint32(INT_MAX)},
        {"B", true, true},
        {"b", false, false},
        {"B", "True", true},
        {"B", 2, true},
    };
    int number = 0;
    for (const Case& c : cases) {
        // Every case gets its own name, Value1, Value2 and so on, so none can pass by reading what
        // an earlier case stored.
        const QString name = QString("Value%1").arg(++number);
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(fWriteValue(userRoot, defaultsKey, name, c.letter, c.written), SettingsResult::ok);
        const Read read = readValue(userRoot, defaultsKey, name, c.letter);
        EXPECT_EQ(read.result, SettingsResult::ok);
        EXPECT_EQ(read.value, c.read);
        // Needed besides the comparison of values, because QVariant treats numbers of different
        // types as equal: a qint64 of 40000 would pass the line above.
        EXPECT_EQ(read.value.metaType(), c.read.metaType());
    }
}

TEST_F(SettingsStoreTest, RootsKeysNamesAndLettersIgnoreCase)
{
    ASSERT_EQ(fWriteValue("HKCU", "Software\\Pellowyn\\Preferences", "AutosaveActive", "D", 1),
              SettingsResult::ok);
    // Overwrites the entry written just before instead of adding a second one, although key and
    // name are spelled differently. The listing below shows a single entry with the new value 0
    // under its first spelling.
    ASSERT_EQ(fWriteValue("hkcu", "software\\pellowyn\\PREFERENCES", "autosaveACTIVE", "d", 0),
              SettingsResult::ok);
    ASSERT_EQ(fWriteValue("Hkcu", windowsKey, "Window3Left", "D", 15), SettingsResult::ok);

    const Read read = readValue("hKcU", "Software\\Pellowyn\\preferences", "AUTOSAVEACTIVE", "D");
    EXPECT_EQ(read.result, SettingsResult::ok);
    EXPECT_EQ(read.value, 0);

    QString values;
    EXPECT_EQ(fEnumValue(userRoot, "SOFTWARE\\PELLOWYN\\PREFERENCES", values), SettingsResult::ok);
    EXPECT_EQ(values, "AutosaveActive=0" + nul + nul);
    QString keys;
    // Values were written under two keys below the same parent, and that parent is listed once.
    EXPECT_EQ(fEnumKey(userRoot, "Software", keys), SettingsResult::ok);
    EXPECT_EQ(keys, "Pellowyn" + nul + nul);
}

TEST_F(SettingsStoreTest, FailedReadsAnswerACodeOtherThanOkAndKeepTheDefault)
{
    // The file holds plain text with no type beside it, so a mismatch can show only when a read
    // asks for a number or a Boolean.
    writeFile("settings.ini", "[Software\\Pellowyn\\Defaults]\n"
                              "Installed=/opt/pellowyn\n"
                              "[Software\\Pellowyn\\Preferences]\n"
                              "debug=not a number\n");
    struct Case {
        const char* what;
        QString root;
        QString key;
        QString name;
        QString letter;
        SettingsResult result;
    };
    // Each row is wrong in one respect only, so the code has one possible cause. Registry roots
    // the store knows but does not serve answer unsupported; text that is no root at all,
    // including an empty one or a folder, answers unhandled.
    const Case cases[] = {
        {"a key that does not exist", userRoot, "Software\\Pellowyn\\Nothing", "Installed", "S",
         SettingsResult::notFound},
        {"a value that does not exist", userRoot, defaultsKey, "ApplicationDir", "S",
         SettingsResult::notFound},
        {"text read as a number", userRoot, preferencesKey, "debug", "D", SettingsResult::invalidData},
        {"text read as a Boolean", userRoot, defaultsKey, "Installed", "B", SettingsResult::invalidData},
        {"an unknown letter", userRoot, defaultsKey, "Installed", "X", SettingsResult::invalidParameter},
        {"a root of another user", "HKLM", defaultsKey, "Installed", "S", SettingsResult::unsupported},
        {"an unknown root", "HKXX", defaultsKey, "Installed", "S", SettingsResult::unhandled},
        {"an empty root", "", defaultsKey, "Installed", "S", SettingsResult::unhandled},
        {"a folder for a root", folder.path(), defaultsKey, "Installed", "S", SettingsResult::unhandled},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Read read = readValue(c.root, c.key, c.name, c.letter);
        EXPECT_EQ(read.result, c.result);
        EXPECT_EQ(read.value, "default");
    }
}

TEST_F(SettingsStoreTest, FailedWritesAnswerACodeOtherThanOkAndStoreNothing)
{
    ASSERT_EQ(fWriteValue(userRoot, windowsKey, "Window0Left", "D", 40000), SettingsResult::ok);
    // The whole file is compared after all the cases, which also catches a write that answers an
    // error but still adds or changes a line.
    const QByteArray before = bytesOf(settingsFile());
    struct Case {
        const char* what;
        QString root;
        QString key;
        QString name;
        QString letter;
        QVariant value;
        SettingsResult result;
    };
    // D takes whole numbers of 32 bits, so 5000000000 is too large and 1.5 would lose its
    // fraction. An equals sign, a line break or a closing bracket is refused because in INI text
    // it would end the name, the line or the section header early.
    const Case cases[] = {
        {"a number beyond 32 bits", userRoot, windowsKey, "Window0Left", "D", qint64(5000000000),
         SettingsResult::invalidParameter},
        {"a fraction", userRoot, windowsKey, "Window0Left", "D", 1.5, SettingsResult::invalidParameter},
        {"text for a number", userRoot, windowsKey, "Window0Left", "D", "left",
         SettingsResult::invalidParameter},
        {"text for a Boolean", userRoot, windowsKey, "Window0Left", "B", "maybe",
         SettingsResult::invalidParameter},
        {"an unknown letter", userRoot, windowsKey, "Window0Left", "Q", 1, SettingsResult::invalidParameter},
        {"a name with an equals sign", userRoot, windowsKey, "a=b", "S", "x",
         SettingsResult::invalidParameter},
        {"a name with a line break", userRoot, windowsKey, "a\nb", "S", "x",
         SettingsResult::invalidParameter},
        {"a key with a bracket", userRoot, "Software\\a]b", "name", "S", "x",
         SettingsResult::invalidParameter},
        {"a root of another user", "HKCR", windowsKey, "Window0Left", "D", 1, SettingsResult::unsupported},
        {"an unknown root", "HKEY", windowsKey, "Window0Left", "D", 1, SettingsResult::unhandled},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(fWriteValue(c.root, c.key, c.name, c.letter, c.value), c.result);
    }
    EXPECT_EQ(bytesOf(settingsFile()), before);
    EXPECT_EQ(readValue(userRoot, windowsKey, "Window0Left", "D").value, 40000);
}

TEST_F(SettingsStoreTest, AFileThatCannotBeReadOrWrittenIsAFileError)
{
    const QString notAFolder = writeFile("plain", "");
    // The path leads through a plain file as if it were a folder, so the settings file can be
    // neither created nor opened. Deleting reports this too, and does not pass it off as a value
    // that is already gone.
    setUserSettingsPath(QDir(notAFolder).filePath("settings.ini"));
    EXPECT_EQ(fWriteValue(userRoot, defaultsKey, "Installed", "S", "/opt"), SettingsResult::fileError);
    EXPECT_EQ(fDeleteValue(userRoot, defaultsKey, "Installed"), SettingsResult::fileError);

    ASSERT_TRUE(QDir(folder.path()).mkdir("settings-folder"));
    // A folder now stands where the file should be. It exists but cannot be read as a file, which
    // must give fileError and not notFound.
    setUserSettingsPath(folder.filePath("settings-folder"));
    const Read read = readValue(userRoot, defaultsKey, "Installed", "S");
    EXPECT_EQ(read.result, SettingsResult::fileError);
    EXPECT_EQ(read.value, "default");
}

TEST_F(SettingsStoreTest, KeysAreListedAndDeletedWithEverythingBelowThem)
{
    ASSERT_EQ(fWriteValue(userRoot, defaultsKey, "Installed", "S", "/opt/pellowyn"), SettingsResult::ok);
    ASSERT_EQ(fWriteValue(userRoot, defaultsKey, "ShowCubeWizardStep1", "S", "True"), SettingsResult::ok);
    ASSERT_EQ(fWriteValue(userRoot, windowsKey, "Window5Top", "D", 300), SettingsResult::ok);
    ASSERT_EQ(fWriteValue(userRoot, "Software\\Other", "Kept", "B", true), SettingsResult::ok);

    // The text put in beforehand shows that listing keys under the user root appends to the
    // string, which is why it is cleared before each further call.
    QString keys = "before";
    EXPECT_EQ(fEnumKey(userRoot, "Software\\Pellowyn", keys), SettingsResult::ok);
    EXPECT_EQ(keys, "before" + QString("Defaults") + nul + "Windows" + nul + nul);
    keys.clear();
    EXPECT_EQ(fEnumKey(userRoot, defaultsKey, keys), SettingsResult::ok);
    EXPECT_EQ(keys, nul + nul);
    keys.clear();
    // A missing key is told apart from one without subkeys: it answers notFound and leaves the
    // string empty, while the key above answers ok with an empty list.
    EXPECT_EQ(fEnumKey(userRoot, "Software\\Nothing", keys), SettingsResult::notFound);
    EXPECT_EQ(keys, "");

    QString values;
    EXPECT_EQ(fEnumValue(userRoot, defaultsKey, values), SettingsResult::ok);
    EXPECT_EQ(values, "Installed=/opt/pellowyn" + nul + "ShowCubeWizardStep1=True" + nul + nul);

    EXPECT_EQ(fDeleteValue(userRoot, defaultsKey, "installed"), SettingsResult::ok);
    EXPECT_EQ(readValue(userRoot, defaultsKey, "Installed", "S").result, SettingsResult::notFound);
    // The value is already gone, yet deleting it again is ok as long as its key exists. Only a
    // missing key, as in the next call, gives notFound.
    EXPECT_EQ(fDeleteValue(userRoot, defaultsKey, "Installed"), SettingsResult::ok);
    EXPECT_EQ(fDeleteValue(userRoot, "Software\\Nothing", "Installed"), SettingsResult::notFound);

    // The parent key and the name of its child are passed separately. Everything below the child
    // goes with it, here the values under both of its subkeys, while its neighbour "Other" stays.
    EXPECT_EQ(fDeleteKey(userRoot, "software", "PELLOWYN"), SettingsResult::ok);
    keys.clear();
    EXPECT_EQ(fEnumKey(userRoot, "Software", keys), SettingsResult::ok);
    EXPECT_EQ(keys, "Other" + nul + nul);
    EXPECT_EQ(readValue(userRoot, windowsKey, "Window5Top", "D").result, SettingsResult::notFound);
    EXPECT_EQ(readValue(userRoot, "Software\\Other", "Kept", "B").value, true);
    // Repeating the deletion is ok because the parent "Software" still exists. The next call names
    // a parent that has just been deleted, so it answers notFound.
    EXPECT_EQ(fDeleteKey(userRoot, "Software", "Pellowyn"), SettingsResult::ok);
    EXPECT_EQ(fDeleteKey(userRoot, "Software\\Pellowyn", "Defaults"), SettingsResult::notFound);
    // An empty name picks no child and is refused, so it cannot be taken to mean the parent
    // itself.
    EXPECT_EQ(fDeleteKey(userRoot, "Software", ""), SettingsResult::invalidParameter);
}

/// An INI file of another program: CRLF line ends, a comment, blanks around "=", quotes, a Latin-1 letter.
const QByteArray iniBytes = "; written by hand\r\n"
                            "[Server]\r\n"
                            "Name = \"Main office\"\r\n"
                            "Port=8080\r\n"
                            "Owner=M\xfcller\r\n"
                            "\r\n"
                            "[Mail]\r\n"
                            "Address=support@example.com\r\n";

TEST_F(SettingsStoreTest, AnIniFileInPlaceOfARootReadsItsEntries)
{
    const QString ini = writeFile("other.ini", iniBytes);
    struct Case {
        const char* section;
        const char* entry;
        const char* letter;
        SettingsResult result;
        QVariant value;
    };
    // Reading drops the quotes and the blanks around the equals sign. The Owner entry holds the
    // single byte FC, which is not valid UTF-8 and must be read as Latin-1 to give the right
    // letter.
    const Case cases[] = {
        {"Server", "Name", "S", SettingsResult::ok, QString("Main office")},
        {"server", "NAME", "s", SettingsResult::ok, QString("Main office")},
        {"Server", "Owner", "S", SettingsResult::ok, QString("M\u00fcller")},
        {"Server", "Port", "D", SettingsResult::ok, qint32(8080)},
        {"Server", "Missing", "S", SettingsResult::notFound, "default"},
        {"Nowhere", "Name", "S", SettingsResult::notFound, "default"},
        {"Server", "Name", "D", SettingsResult::invalidData, "default"},
        {"Server", "Port", "X", SettingsResult::invalidParameter, "default"},
    };
    for (const Case& c : cases) {
        // The first part is made a std::string because two character pointers cannot be added.
        SCOPED_TRACE(std::string(c.section) + "/" + c.entry + "/" + c.letter);
        const Read read = readValue(ini, c.section, c.entry, c.letter);
        EXPECT_EQ(read.result, c.result);
        EXPECT_EQ(read.value, c.value);
    }
}

TEST_F(SettingsStoreTest, AnIniFileIsChangedOneLineAtATime)
{
    const QString ini = writeFile("other.ini", iniBytes);
    // Section and entry are found whatever their case, and the line keeps its place and its
    // spelling "Port"; only the value changes.
    EXPECT_EQ(fWriteValue(ini, "server", "port", "S", "9090"), SettingsResult::ok);
    // A new entry goes to the end of its section, and the new section in the next call goes to the
    // end of the file.
    EXPECT_EQ(fWriteValue(ini, "Mail", "Copy", "S", "archive@example.com"), SettingsResult::ok);
    EXPECT_EQ(fWriteValue(ini, "Proxy", "Host", "S", "proxy"), SettingsResult::ok);
    // In an INI file a deletion empties the value but keeps the line, so "Address=" remains.
    // Deleting an entry that is not there is ok and adds no line.
    EXPECT_EQ(fDeleteValue(ini, "Mail", "Address"), SettingsResult::ok);
    EXPECT_EQ(fDeleteValue(ini, "Mail", "Missing"), SettingsResult::ok);
    // Only text can be written to an INI file, so the letter D is turned away here although
    // reading with it works.
    EXPECT_EQ(fWriteValue(ini, "Server", "Port", "D", 1), SettingsResult::unhandled);
    EXPECT_EQ(fWriteValue(ini, "Server", "Port", "S", "1\n2"), SettingsResult::invalidParameter);

    // Comparing bytes shows that untouched lines stay as they were: the comment, the blanks around
    // the equals sign, the quotes, the CRLF ends and the Latin-1 byte. Saving the file again as
    // UTF-8 would fail here.
    EXPECT_EQ(bytesOf(ini), "; written by hand\r\n"
                            "[Server]\r\n"
                            "Name = \"Main office\"\r\n"
                            "Port=9090\r\n"
                            "Owner=M\xfcller\r\n"
                            "\r\n"
                            "[Mail]\r\n"
                            "Address=\r\n"
                            "Copy=archive@example.com\r\n"
                            "[Proxy]\r\n"
                            "Host=proxy\r\n");

    // Listing an INI section replaces the string's content, unlike the key listing under the user
    // root, which appends. Entries come as whole lines, so the blanks and quotes that reading a
    // value strips are still there.
    QString values = "replaced";
    EXPECT_EQ(fEnumValue(ini, "Server", values), SettingsResult::ok);
    EXPECT_EQ(values, "Name = \"Main office\"" + nul + "Port=9090" + nul + "Owner=M\u00fcller" + nul + nul);
    EXPECT_EQ(fEnumValue(ini, "Nowhere", values), SettingsResult::notFound);
    QString keys;
    EXPECT_EQ(fEnumKey(ini, "Server", keys), SettingsResult::unsupported);
    EXPECT_EQ(fDeleteKey(ini, "Server", "Port"), SettingsResult::unsupported);
}

TEST_F(SettingsStoreTest, FuzzyIniReadsFindASectionByPartOfItsName)
{
    const QString ini = writeFile("fuzzy.ini", "[General Settings]\n"
                                               "Path=/opt\n"
                                               "[Regional Sales]\n"
                                               "Target=100=hundred\n"
                                               "Targets=200\n"
                                               "[Sales2001]\n"
                                               "Target=7\n");
    struct Case {
        QString section;
        const char* entry;
        SettingsResult result;
        QString value;
        QString header;
    };
    // The section matches by a whole word in any case: "sales" finds "Regional Sales", but "Sale"
    // finds nothing. The entry must match exactly, so "target" fails and "Target" is not mistaken
    // for "Targets". The value is all that follows the first equals sign, hence "100=hundred".
    const Case cases[] = {
        {"sales", "Target", SettingsResult::ok, "100=hundred", "Regional Sales"},
        {"sales", "Targets", SettingsResult::ok, "200", "Regional Sales"},
        {"GENERAL", "Path", SettingsResult::ok, "/opt", "General Settings"},
        {"sales2001", "Target", SettingsResult::ok, "7", "Sales2001"},
        {"Sale", "Target", SettingsResult::unhandled, "default", "Sale"},
        {"Sales", "Path", SettingsResult::unhandled, "default", "Sales"},
        {"Sales", "target", SettingsResult::unhandled, "default", "Sales"},
    };
    // Each case is copied because the call writes the header it found back into the section
    // argument. When nothing is found, the section keeps the caller's text.
    for (Case c : cases) {
        SCOPED_TRACE(c.section.toStdString() + "/" + c.entry);
        QString value;
        EXPECT_EQ(fReadIniFuzzy(ini, c.section, c.entry, "default", value), c.result);
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(c.section, c.header);
    }
    QString section = "Sales";
    QString value;
    // A missing file answers notFound, whereas a missing section or entry in an existing file
    // answers unhandled.
    EXPECT_EQ(fReadIniFuzzy(folder.filePath("missing.ini"), section, "Target", "default", value),
              SettingsResult::notFound);
    EXPECT_EQ(value, "default");
}

} // namespace
} // namespace quorlin

/*
 * Keeps registry-like settings in INI files. Apart from the fuzzy read, each access goes through
 * dispatch, which picks the user's settings file or a named INI file by the first argument and
 * turns exceptions into fileError. Reads load the document afresh, look up the stored text and
 * convert it to the type asked for. Writes and deletions go through changeFile, which loads, edits
 * and saves in one go. The two kinds of file differ in encoding: the user's file quotes and
 * escapes awkward text, while an INI file takes text as it is.
 */
#include "foundation/SettingsStore.h"

#include "foundation/IniDocument.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>

namespace quorlin {
namespace {

using enum SettingsResult;

enum class Root { unknown, user, elsewhere, iniFile };
enum class ValueType { text, number, boolean, unknown };

constexpr QChar keySeparator = u'\\';
/// Another instance of the program holds the lock for no longer than one write takes.
constexpr int lockTimeoutMs = 5000;

// Empty while no other path is set. As a static inside a function it is made at first use,
// whatever the order in which the source files' globals are initialized.
QString& pathOverride()
{
    static QString path;
    return path;
}

/// The registry's other roots have nothing behind them here: the program keeps no settings but the user's.
Root topKey(const QString& text)
{
    const QString name = text.toUpper();
    if (name == "HKCU")
        return Root::user;
    for (const char* other : {"HKLM", "HKU", "HKDD", "HKCC", "HKCR"}) {
        if (name == other)
            return Root::elsewhere;
    }
    // The root names are tested first, so a file called HKCU is not reached by its bare name. A
    // path without a file counts as unknown, so an INI file must exist before anything can be
    // written to it.
    return QFileInfo(text).isFile() ? Root::iniFile : Root::unknown;
}

// The letter's case does not matter: "s" means text as "S" does. Anything else gives unknown,
// which the operations on values refuse.
ValueType typeOf(const QString& letter)
{
    for (const auto& [name, type] : {std::pair{"S", ValueType::text}, std::pair{"D", ValueType::number},
                                     std::pair{"B", ValueType::boolean}}) {
        if (letter.compare(name, Qt::CaseInsensitive) == 0)
            return type;
    }
    return ValueType::unknown;
}

/// Nothing in here is meant to throw. Should anything, such as memory running out, the caller still gets
/// a failure and not an exception.
template <typename Operation>
SettingsResult guarded(Operation operation) noexcept
{
    try {
        return operation();
    } catch (...) {
        return fileError;
    }
}

// Runs just the operation that the first argument calls for. The answer is unsupported for a known
// root with nothing behind it, and unhandled for a text that is neither a root nor an existing
// file.
template <typename UserFile, typename IniFile>
SettingsResult dispatch(const QString& topKeyOrFile, UserFile userFile, IniFile iniFile)
{
    return guarded([&] {
        switch (topKey(topKeyOrFile)) {
        case Root::user:
            return userFile();
        case Root::iniFile:
            return iniFile();
        case Root::elsewhere:
            return unsupported;
        case Root::unknown:
            break;
        }
        return unhandled;
    });
}

// Keys ----------------------------------------------------------------------------------------------------

QStringList keyNames(const QString& path)
{
    // Empty parts are dropped, so backslashes at the ends or doubled in the middle do not matter:
    // \Tools\\Old and Tools\Old both give the names Tools and Old.
    return path.split(keySeparator, Qt::SkipEmptyParts);
}

/// The section that holds a key's values: its names joined by single backslashes.
QString keySection(const QString& path)
{
    return keyNames(path).join(keySeparator);
}

// Compares whole names and not the text's beginning: Tools\Old lies below Tools, but Toolset does
// not. An empty key has every section at or below it.
bool isAtOrBelow(const QString& section, const QStringList& key)
{
    const QStringList names = keyNames(section);
    if (names.size() < key.size())
        return false;
    for (qsizetype i = 0; i < key.size(); ++i) {
        if (names[i].compare(key[i], Qt::CaseInsensitive) != 0)
            return false;
    }
    return true;
}

/// A key exists while a section holds its values or those of a key below it; the root always does.
bool keyExists(const IniDocument& document, const QString& path)
{
    const QStringList key = keyNames(path);
    if (key.isEmpty())
        return true;
    const QStringList sections = document.sectionNames();
    return std::any_of(sections.begin(), sections.end(),
                       [&](const QString& section) { return isAtOrBelow(section, key); });
}

// The names one level below the key, in the file's order and in the spelling met first. With the
// sections A\B, A\B\C and A\D, the key A gives B and D; A\B\C yields B again, which is dropped.
QStringList subkeys(const IniDocument& document, const QString& path)
{
    const QStringList key = keyNames(path);
    QStringList names;
    for (const QString& section : document.sectionNames()) {
        const QStringList sectionKey = keyNames(section);
        if (sectionKey.size() > key.size() && isAtOrBelow(section, key) &&
            !names.contains(sectionKey[key.size()], Qt::CaseInsensitive))
            names << sectionKey[key.size()];
    }
    return names;
}

// Names that the file can hold ---------------------------------------------------------------------------

bool holdsLineBreak(const QString& text)
{
    return text.contains(u'\n') || text.contains(u'\r');
}

// Refuses names that an INI line could not give back: there an equals sign ends the name, an
// opening bracket starts a section header and a semicolon starts a comment.
bool isStorableName(const QString& name)
{
    return name == name.trimmed() && !name.contains(u'=') && !holdsLineBreak(name) &&
           !name.startsWith(u'[') && !name.startsWith(u';');
}

// A closing bracket inside the name would end the section's header too early.
bool isStorableSection(const QString& section)
{
    return section == section.trimmed() && !section.contains(u']') && !holdsLineBreak(section);
}

// Each name is tested by itself, because a blank before a backslash is not at the end of the whole
// path: the name "A " in "A \B" is refused. The root, having no names, passes.
bool isStorableKey(const QString& path)
{
    const QStringList names = keyNames(path);
    return std::all_of(names.begin(), names.end(), isStorableSection);
}

// Values ---------------------------------------------------------------------------------------------------

/// Text that the file would not keep as it is (blanks at its ends, line breaks, a leading quote) goes in
/// quotes, with backslash escapes inside them.
bool needsQuotes(const QString& text)
{
    return text != text.trimmed() || text.startsWith(u'"') || holdsLineBreak(text);
}

QString encodeText(const QString& text)
{
    if (!needsQuotes(text))
        return text;
    QString escaped = text;
    // Backslashes must be doubled first, or those that the later replacements add would be doubled
    // too. Text without need of quotes returned above with its backslashes single, so C:\Data is
    // stored unchanged.
    escaped.replace("\\", "\\\\").replace("\"", "\\\"").replace("\n", "\\n").replace("\r", "\\r");
    return u'"' + escaped + u'"';
}

bool isQuoted(const QString& stored)
{
    // The length test keeps a lone quote from counting as both the opening and the closing one.
    return stored.size() >= 2 && stored.startsWith(u'"') && stored.endsWith(u'"');
}

QString decodeText(const QString& stored)
{
    if (!isQuoted(stored))
        return stored;
    QString text;
    for (qsizetype i = 1; i < stored.size() - 1; ++i) {
        QChar character = stored[i];
        // The bound stops short of the closing quote, so a backslash right before it stands for
        // itself. After a backslash, n and r become line breaks and any other character is taken
        // literally, which undoes the doubled backslash and the escaped quote.
        if (character == u'\\' && i + 1 < stored.size() - 1) {
            character = stored[++i];
            character = character == u'n' ? QChar(u'\n') : character == u'r' ? QChar(u'\r') : character;
        }
        text += character;
    }
    return text;
}

/// As the system's INI readers do: one pair of quotes around a value is not part of it.
QString iniText(const QString& stored)
{
    // Unlike decodeText this undoes no escapes, so the backslashes of a quoted path survive.
    return isQuoted(stored) ? stored.mid(1, stored.size() - 2) : stored;
}

std::optional<qint32> numberOf(const QVariant& value)
{
    bool ok = false;
    const double number = value.toDouble(&ok);
    // The range is tested before the cast, since converting a double that does not fit is
    // undefined. Going through double lets "12.0" and "1e3" pass as 12 and 1000, while 12.5 and
    // 2147483648 give nothing.
    if (!ok || std::trunc(number) != number || number < std::numeric_limits<qint32>::min() ||
        number > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return static_cast<qint32>(number);
}

std::optional<bool> booleanOf(const QVariant& value)
{
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    const QString text = value.toString().trimmed();
    if (text.compare("True", Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare("False", Qt::CaseInsensitive) == 0)
        return false;
    // Neither word matched, so a whole number decides: "-1" is true, "0" is false, and "yes" or an
    // empty text gives nothing.
    if (const auto number = numberOf(value))
        return *number != 0;
    return std::nullopt;
}

std::optional<QString> textOf(const QVariant& value)
{
    // A missing value counts as empty text, so it can be written as text, whereas numberOf and
    // booleanOf refuse it.
    if (!value.isValid())
        return QString();
    if (value.canConvert<QString>())
        return value.toString();
    return std::nullopt;
}

/// Nothing when the type cannot hold the value.
std::optional<QString> storedForm(ValueType type, const QVariant& value)
{
    switch (type) {
    case ValueType::text:
        return textOf(value);
    case ValueType::number:
        if (const auto number = numberOf(value))
            return QString::number(*number);
        break;
    case ValueType::boolean:
        if (const auto boolean = booleanOf(value))
            return QString(*boolean ? "True" : "False");
        break;
    case ValueType::unknown:
        break;
    }
    return std::nullopt;
}

/// Nothing when the text is not of the type.
std::optional<QVariant> valueOf(ValueType type, const QString& text)
{
    // The file records no types; the caller's type alone decides how the text is read. A stored 1
    // reads as the text "1", the number 1 or the boolean true.
    switch (type) {
    case ValueType::text:
        return QVariant(text);
    case ValueType::number:
        if (const auto number = numberOf(QVariant(text)))
            return QVariant(*number);
        break;
    case ValueType::boolean:
        if (const auto boolean = booleanOf(QVariant(text)))
            return QVariant(*boolean);
        break;
    case ValueType::unknown:
        break;
    }
    return std::nullopt;
}

// Assigns the value only on success, which leaves the caller's default in place when the entry is
// absent or not of the type.
SettingsResult readAs(ValueType type, const std::optional<QString>& text, QVariant& value)
{
    if (!text)
        return notFound;
    const auto read = valueOf(type, *text);
    if (!read)
        return invalidData;
    value = *read;
    return ok;
}

// Files ----------------------------------------------------------------------------------------------------

std::optional<IniDocument> loadUserFile()
{
    return IniDocument::load(userSettingsPath(), true);
}

/// Reads the file, lets `change` edit it and writes it back when the change succeeded and altered it. The
/// per-user file is changed under a lock, so that two instances of the program do not undo each other's
/// writes; it and its folder are made on the first write.
SettingsResult changeFile(const QString& path, bool isUserFile,
                          const std::function<SettingsResult(IniDocument&)>& change)
{
    // Declared outside the branch so that the lock is held until the function returns, over
    // loading, changing and saving alike. Loading before the lock could bring back values that
    // another instance has just replaced.
    std::optional<QLockFile> lock;
    if (isUserFile) {
        // The folder has to be there before the lock, whose file is made in it.
        if (!QDir().mkpath(QFileInfo(path).absolutePath()))
            return fileError;
        lock.emplace(path + ".lock");
        if (!lock->tryLock(lockTimeoutMs))
            return fileError;
    }
    auto document = IniDocument::load(path, isUserFile);
    if (!document)
        return fileError;
    const QString before = document->text();
    const SettingsResult result = change(*document);
    // A failed change is dropped with the document, and one that leaves the text as it was
    // succeeds without writing the file.
    if (result != ok || document->text() == before)
        return result;
    return document->save(path) ? ok : fileError;
}

SettingsResult changeUserFile(const std::function<SettingsResult(IniDocument&)>& change)
{
    return changeFile(userSettingsPath(), true, change);
}

// The operations on each kind of file -----------------------------------------------------------------------

SettingsResult readUserValue(const QString& subKey, const QString& name, ValueType type, QVariant& value)
{
    if (type == ValueType::unknown)
        return invalidParameter;
    const auto document = loadUserFile();
    if (!document)
        return fileError;
    const auto stored = document->value(keySection(subKey), name);
    // An absent value stays apart from a stored empty one: the first is notFound, the second reads
    // as empty text or, for a number or boolean, is invalidData.
    return readAs(type, stored ? std::optional(decodeText(*stored)) : std::nullopt, value);
}

SettingsResult readIniValue(const QString& file, const QString& section, const QString& name, ValueType type,
                            QVariant& value)
{
    if (type == ValueType::unknown)
        return invalidParameter;
    const auto document = IniDocument::load(file, false);
    if (!document)
        return fileError;
    const auto stored = document->value(section, name);
    return readAs(type, stored ? std::optional(iniText(*stored)) : std::nullopt, value);
}

SettingsResult writeUserValue(const QString& subKey, const QString& name, ValueType type,
                              const QVariant& value)
{
    const QString section = keySection(subKey);
    const auto stored = storedForm(type, value);
    // Everything is checked before changeUserFile, so a refused write neither takes the lock nor
    // makes the folder.
    if (!stored || !isStorableKey(section) || !isStorableName(name))
        return invalidParameter;
    return changeUserFile([&](IniDocument& document) {
        document.setValue(section, name, encodeText(*stored));
        return ok;
    });
}

// Takes text only and stores it without quotes or escapes, which is why a line break is refused
// here and not encoded. The section is one name: backslashes in it separate nothing.
SettingsResult writeIniValue(const QString& file, const QString& section, const QString& name, ValueType type,
                             const QVariant& value)
{
    if (type != ValueType::text)
        return unhandled;
    const auto text = textOf(value);
    if (!text || holdsLineBreak(*text) || !isStorableSection(section) || !isStorableName(name))
        return invalidParameter;
    return changeFile(file, false, [&](IniDocument& document) {
        document.setValue(section, name, *text);
        return ok;
    });
}

SettingsResult deleteUserKey(const QString& subKey, const QString& keyName)
{
    const QStringList target = keyNames(subKey) + keyNames(keyName);
    // Without a key name the target would be subKey itself, and with both empty it would match
    // every section and delete all settings.
    if (keyNames(keyName).isEmpty())
        return invalidParameter;
    return changeUserFile([&](IniDocument& document) {
        // Only the parent has to exist; deleting an absent key below it still answers ok. As keys
        // exist through sections alone, a parent with no section but the deleted ones is gone
        // afterwards too.
        if (!keyExists(document, subKey))
            return notFound;
        document.removeSections([&](const QString& section) { return isAtOrBelow(section, target); });
        return ok;
    });
}

SettingsResult deleteUserValue(const QString& subKey, const QString& name)
{
    return changeUserFile([&](IniDocument& document) {
        if (!keyExists(document, subKey))
            return notFound;
        document.removeValue(keySection(subKey), name);
        return ok;
    });
}

SettingsResult blankIniValue(const QString& file, const QString& section, const QString& name)
{
    return changeFile(file, false, [&](IniDocument& document) {
        // The entry stays in the file with an empty value. The test keeps an absent one from being
        // added, and the answer is ok either way.
        if (document.value(section, name))
            document.setValue(section, name, QString());
        return ok;
    });
}

// Ends each item with a NUL and the list with one more: A and B give A, NUL, B, NUL, NUL. No items
// give a single NUL.
QString nulTerminated(const QStringList& items)
{
    QString list;
    for (const QString& item : items)
        list += item + QChar(0);
    return list + QChar(0);
}

SettingsResult enumUserKeys(const QString& subKey, QString& values)
{
    const auto document = loadUserFile();
    if (!document)
        return fileError;
    if (!keyExists(*document, subKey))
        return notFound;
    const QStringList names = subkeys(*document, subKey);
    // Appends to what values already holds. A key without subkeys gets two NULs here, where
    // nulTerminated would give one.
    values += names.isEmpty() ? QString(2, QChar(0)) : nulTerminated(names);
    return ok;
}

SettingsResult enumUserValues(const QString& subKey, QString& values)
{
    const auto document = loadUserFile();
    if (!document)
        return fileError;
    if (!keyExists(*document, subKey))
        return notFound;
    QStringList entries;
    // The values go out decoded, in the form name=value. A key that exists only through its
    // subkeys has no entries and adds a lone NUL.
    for (const auto& [name, stored] : document->entries(keySection(subKey)))
        entries << name + u'=' + decodeText(stored);
    values += nulTerminated(entries);
    return ok;
}

SettingsResult enumIniValues(const QString& file, const QString& section, QString& values)
{
    const auto document = IniDocument::load(file, false);
    if (!document)
        return fileError;
    if (!document->hasSection(section))
        return notFound;
    // Replaces what values held, unlike the two enumerations of the user's file, and passes the
    // section's lines on with their quotes and escapes untouched.
    values = nulTerminated(document->contentLines(section));
    return ok;
}

/// A header matches when it holds the section's name followed by "]" or a blank: "Sales" finds
/// "[Sales]", "[Regional Sales]" and "[Sales 2001]".
std::optional<QString> fuzzyHeader(const QString& line, const QString& section)
{
    if (!line.contains(section + u']', Qt::CaseInsensitive) &&
        !line.contains(section + u' ', Qt::CaseInsensitive))
        return std::nullopt;
    // Takes what stands between the brackets: in "[Sales 2001]" the closing one is at index 11, so
    // 10 characters from index 1 are kept. Without a closing bracket the rest of the line is the
    // name.
    const qsizetype close = line.indexOf(u']');
    return line.mid(1, close < 0 ? -1 : close - 1);
}

} // namespace

// Worked out anew on each call, so a changed path applies from the next operation on.
QString userSettingsPath()
{
    if (!pathOverride().isEmpty())
        return pathOverride();
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)).filePath("settings.ini");
}

// An empty path brings back the default location.
void setUserSettingsPath(const QString& path)
{
    pathOverride() = path;
}

SettingsResult fReadValue(const QString& topKeyOrFile, const QString& subKeyOrSection,
                          const QString& valueName, const QString& valueType, const QVariant& defaultValue,
                          QVariant& value)
{
    // Set before anything can fail, so that every result but ok leaves the default in value.
    value = defaultValue;
    const ValueType type = typeOf(valueType);
    return dispatch(
        topKeyOrFile, [&] { return readUserValue(subKeyOrSection, valueName, type, value); },
        [&] { return readIniValue(topKeyOrFile, subKeyOrSection, valueName, type, value); });
}

SettingsResult fWriteValue(const QString& topKeyOrFile, const QString& subKeyOrSection,
                           const QString& valueName, const QString& valueType, const QVariant& value)
{
    const ValueType type = typeOf(valueType);
    return dispatch(
        topKeyOrFile, [&] { return writeUserValue(subKeyOrSection, valueName, type, value); },
        [&] { return writeIniValue(topKeyOrFile, subKeyOrSection, valueName, type, value); });
}

// Works on the user's settings only; an INI file as topKey gives unsupported.
SettingsResult fDeleteKey(const QString& topKey, const QString& subKey, const QString& keyName)
{
    return dispatch(
        topKey, [&] { return deleteUserKey(subKey, keyName); }, [] { return unsupported; });
}

SettingsResult fDeleteValue(const QString& topKeyOrFile, const QString& subKeyOrSection,
                            const QString& valueName)
{
    return dispatch(
        topKeyOrFile, [&] { return deleteUserValue(subKeyOrSection, valueName); },
        [&] { return blankIniValue(topKeyOrFile, subKeyOrSection, valueName); });
}

SettingsResult fEnumKey(const QString& topKey, const QString& subKey, QString& values)
{
    return dispatch(
        topKey, [&] { return enumUserKeys(subKey, values); }, [] { return unsupported; });
}

SettingsResult fEnumValue(const QString& topKeyOrIniFile, const QString& subKeyOrSection, QString& values)
{
    return dispatch(
        topKeyOrIniFile, [&] { return enumUserValues(subKeyOrSection, values); },
        [&] { return enumIniValues(topKeyOrIniFile, subKeyOrSection, values); });
}

// Here section goes both ways: it holds the name to look for and, on success only, receives the
// full name of the section found. When a matching section lacks the entry, the search goes on to
// the next one that matches.
SettingsResult fReadIniFuzzy(const QString& iniFile, QString& section, const QString& iniEntry,
                             const QString& defaultValue, QString& value)
{
    value = defaultValue;
    return guarded([&] {
        if (!QFileInfo::exists(iniFile))
            return notFound;
        const auto document = IniDocument::load(iniFile, false);
        if (!document)
            return fileError;
        std::optional<QString> header;
        for (const QString& line : document->lines()) {
            if (line.startsWith(u'[')) {
                // A header that does not match clears the variable, so entries below it are passed
                // over.
                header = fuzzyHeader(line, section);
            } else if (header && line.startsWith(iniEntry) && line.contains(u'=')) {
                // Cuts at the first equals sign and keeps later ones: "Path=a=b" gives "a=b". The
                // entry is matched by the line's beginning, case included, so "Rate" also finds
                // "RateMax=5".
                value = line.mid(line.indexOf(u'=') + 1);
                section = *header;
                return ok;
            }
        }
        // The file was read but held no such entry; notFound is kept for a file that does not
        // exist.
        return unhandled;
    });
}

} // namespace quorlin

#include "foundation/FrmErrorHand.h"

#include "CrashFixture.h"
#include "foundation/ErrorPath.h"
#include "foundation/RestartRequest.h"
#include "foundation/SettingsStore.h"
#include "foundation/SupportMail.h"
#include "support/Printers.h"
#include "support/ZipFixture.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <memory>

namespace quorlin {
namespace {

constexpr QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
const QString dashes(48, '-');
const QString pleaseDescribe =
    "Please enter a brief description of what you were doing prior to this fatal error";

/// Readable and writable by its owner, and nothing for anyone else.
bool ownersAlone(const QString& path)
{
    const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                        QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    const QFileDevice::Permissions permissions = QFileInfo(path).permissions();
    return (permissions & ownerOnly) == ownerOnly && !(permissions & others);
}

QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::vector<std::string> namesIn(const std::vector<ZipMember>& members)
{
    std::vector<std::string> names;
    for (const auto& member : members)
        names.push_back(member.first);
    return names;
}

/// A mail as the stand-in sendmail program received it.
struct ReceivedMail {
    QByteArray arguments;
    QMap<QByteArray, QByteArray> headers;
    QString note;
    QByteArray attachmentHeaders;
    QString attachmentName;
    QByteArray attachment;
};

QList<QByteArray> splitAt(const QByteArray& bytes, const QByteArray& separator)
{
    QList<QByteArray> pieces;
    qsizetype start = 0;
    for (qsizetype at = bytes.indexOf(separator); at >= 0; at = bytes.indexOf(separator, start)) {
        pieces << bytes.mid(start, at - start);
        start = at + separator.size();
    }
    return pieces << bytes.mid(start);
}

QMap<QByteArray, QByteArray> headersOf(const QByteArray& head)
{
    QMap<QByteArray, QByteArray> headers;
    for (const QByteArray& line : head.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0)
            headers[line.left(colon)] = line.mid(colon + 1).trimmed();
    }
    return headers;
}

ReceivedMail receivedMail(const QString& folder)
{
    ReceivedMail mail;
    mail.arguments = contentsOf(folder + "/arguments");
    const QByteArray message = contentsOf(folder + "/message");
    const qsizetype bodyStart = message.indexOf("\n\n");
    mail.headers = headersOf(message.left(bodyStart));
    const QByteArray type = mail.headers.value("Content-Type");
    const QByteArray boundary = type.mid(type.indexOf("boundary=\"") + 10).chopped(1);
    const QList<QByteArray> parts = splitAt(message.mid(bodyStart), "\n--" + boundary);
    EXPECT_EQ(parts.size(), 4) << message.toStdString(); // preamble, note, attachment, closing
    if (parts.size() != 4)
        return mail;
    auto body = [](const QByteArray& part) {
        return QByteArray::fromBase64(part.mid(part.indexOf("\n\n") + 2));
    };
    EXPECT_TRUE(parts[1].contains("Content-Type: text/plain; charset=utf-8\n"));
    mail.note = QString::fromUtf8(body(parts[1]));
    mail.attachmentHeaders = parts[2].left(parts[2].indexOf("\n\n"));
    const QByteArray disposition = headersOf(mail.attachmentHeaders).value("Content-Disposition");
    mail.attachmentName = disposition.mid(disposition.indexOf("filename=\"") + 10).chopped(1);
    mail.attachment = body(parts[2]);
    EXPECT_EQ(parts[3], "--\n");
    return mail;
}

std::vector<ZipMember> membersOf(const QByteArray& archive)
{
    QTemporaryDir folder;
    QFile file(folder.filePath("mailed.zip"));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(archive);
    file.close();
    return readZip(file.fileName());
}

/// The path that the closing message asks the user to mail.
QString pathIn(const QString& message)
{
    const qsizetype start = message.indexOf('\'') + 1;
    return message.mid(start, message.indexOf('\'', start) - start);
}

class CrashDialogTest : public CrashFixture {
protected:
    const ErrorDetails details{
        "frmTest", "void quorlin::FrmTest::butOK_Click()", "Nothing to build.", 0, "CubeBuilder", 2};

    std::unique_ptr<FrmErrorHand> open()
    {
        auto dialog = std::make_unique<FrmErrorHand>(prompts);
        dialog->setDetails(details);
        dialog->show();
        return dialog;
    }

    template <typename Control>
    static Control* control(const FrmErrorHand& dialog, const char* name)
    {
        auto* found = dialog.findChild<Control*>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    static void type(const FrmErrorHand& dialog, const QString& text)
    {
        control<QPlainTextEdit>(dialog, "edtWhatDoing")->setPlainText(text);
    }

    static void choose(const FrmErrorHand& dialog, bool screen, bool supportingFiles)
    {
        control<QCheckBox>(dialog, "chkAttachScreen")->setChecked(screen);
        control<QCheckBox>(dialog, "chkEmailStore")->setChecked(supportingFiles);
    }

    static void click(const FrmErrorHand& dialog, const char* button)
    {
        QTest::mouseClick(control<QPushButton>(dialog, button), Qt::LeftButton);
    }

    QStringList leftArchives() const
    {
        return QDir(path("install/Error Logs")).entryList({"*.zip"}, QDir::Files);
    }
};

TEST_F(CrashDialogTest, ItShowsItsTextsWithBothAttachmentsChosen)
{
    const auto dialog = open();
    EXPECT_EQ(dialog->objectName(), "frmErrorHand");
    EXPECT_EQ(dialog->windowTitle(), "Unexpected Error");
    const std::pair<const char*, const char*> labels[] = {
        {"Label1", "An unexpected application error has occurred. In order to correct the error, we need to "
                   "restart Excel."},
        {"lblWhatDoing", "Please enter a description of what you where doing at the time of the error."},
        {"lblInfo",
         "Attaching supporting files will enable us to more easily reproduce and correct this error. "
         "These files do not contain any of the data you have stored in your cubes."},
        {"Label2", "You will be given the opportunity to save any open workbooks before the restart."},
    };
    for (const auto& [name, text] : labels)
        EXPECT_EQ(control<QLabel>(*dialog, name)->text(), text) << name;
    EXPECT_EQ(control<QCheckBox>(*dialog, "chkAttachScreen")->text(), "Attach screen image");
    EXPECT_EQ(control<QCheckBox>(*dialog, "chkEmailStore")->text(), "Attach supporting files");
    EXPECT_TRUE(control<QCheckBox>(*dialog, "chkAttachScreen")->isChecked());
    EXPECT_TRUE(control<QCheckBox>(*dialog, "chkEmailStore")->isChecked());
    EXPECT_EQ(control<QPushButton>(*dialog, "butEMail")->text(), "E-Mail Error Report to Pellowyn");
    EXPECT_EQ(control<QPushButton>(*dialog, "butClose")->text(), "Close Excel");
    EXPECT_TRUE(control<QPushButton>(*dialog, "butEMail")->isDefault());
    EXPECT_FALSE(control<QLabel>(*dialog, "Image1")->pixmap().isNull());

    // The picture of the screen is kept for the report, for its owner's eyes only.
    const QFileInfo picture(path("app/Error Logs/screenShot.bmp"));
    EXPECT_TRUE(picture.isFile());
    EXPECT_TRUE(ownersAlone(picture.filePath()));
    EXPECT_FALSE(QImage(picture.filePath(), "BMP").isNull());
}

TEST_F(CrashDialogTest, MailIsOfferedOnlyWhenTheProgramAndTheAddressAreSet)
{
    const QString program = writeScript("mail/sendmail", "exit 0\n");
    writeFile("mail/not-executable", "#!/bin/sh\n");
    struct Case {
        const char* what;
        QString program;
        QString address;
        bool offered;
    };
    const Case cases[] = {
        {"neither", "", "", false},
        {"no address", program, "", false},
        {"no program", "", "support@example.org", false},
        {"a program that is missing", path("mail/missing"), "support@example.org", false},
        {"a program that cannot run", path("mail/not-executable"), "support@example.org", false},
        {"both", program, "support@example.org", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fWriteValue(userRoot, preferencesKey, SupportMail::sendmailPathValue, "S", c.program);
        fWriteValue(userRoot, preferencesKey, SupportMail::supportAddressValue, "S", c.address);
        const auto dialog = open();
        for (const char* name : {"chkEmailStore", "lblInfo", "chkAttachScreen", "Image3", "butEMail"})
            EXPECT_EQ(control<QWidget>(*dialog, name)->isEnabled(), c.offered) << name;
        EXPECT_TRUE(control<QWidget>(*dialog, "butClose")->isEnabled());
    }
}

TEST_F(CrashDialogTest, WithoutADescriptionNeitherButtonDoesAnything)
{
    useStandInSendmail();
    useStandInRestartProgram();
    for (const QString& description : {QString(), QString(" \n\t ")}) {
        const auto dialog = open();
        const QSignalSpy closing(dialog.get(), &FrmErrorHand::hostCloseRequested);
        type(*dialog, description);
        click(*dialog, "butEMail");
        click(*dialog, "butClose");
        ASSERT_EQ(prompts.messages.size(), 2u);
        for (const Message& message : prompts.messages) {
            EXPECT_EQ(message.kind, Message::Kind::Plain);
            EXPECT_EQ(message.title, QString());
            EXPECT_EQ(message.text, pleaseDescribe);
        }
        prompts.messages.clear();
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(closing.count(), 0);
    }
    QThread::msleep(300);
    EXPECT_FALSE(QFileInfo::exists(path("mail/message")));
    EXPECT_FALSE(QFileInfo::exists(path("install/Error Logs/OQError.log")));
    EXPECT_TRUE(leftArchives().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(path("install/System/started")));
    EXPECT_TRUE(QFileInfo::exists(path("app/Error Logs/screenShot.bmp")));
}

TEST_F(CrashDialogTest, ClosingWithoutMailLogsTheErrorAndLeavesAnArchiveOfWhatWasChosen)
{
    fWriteValue(userRoot, preferencesKey, SupportMail::supportAddressValue, "S", "support@example.org");
    writeFile("app/Pellowyn.oqs", "[Defaults]\n");
    struct Case {
        bool screen;
        bool supportingFiles;
        std::vector<std::string> members;
    };
    const Case cases[] = {
        {true, true, {"Pellowyn.oqs", "screenShot.bmp", "OQError.log"}},
        {true, false, {"screenShot.bmp", "OQError.log"}},
        {false, true, {"Pellowyn.oqs", "OQError.log"}},
        {false, false, {"OQError.log"}},
    };
    const QString whatDoing = "Pressed Next\r\non step 3 ";
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "screen " << c.screen << ", supporting files " << c.supportingFiles);
        const auto dialog = open();
        const QSignalSpy closing(dialog.get(), &FrmErrorHand::hostCloseRequested);
        choose(*dialog, c.screen, c.supportingFiles);
        type(*dialog, whatDoing);
        click(*dialog, "butClose");

        ASSERT_EQ(prompts.messages.size(), 1u);
        const Message message = prompts.messages.front();
        prompts.messages.clear();
        EXPECT_EQ(message.kind, Message::Kind::Information);
        EXPECT_EQ(message.title, "Information");
        const QString archive = pathIn(message.text);
        EXPECT_EQ(message.text, "Please email the file '" + archive +
                                    "' to support@example.org.\r\nIt will help us to more easily correct the "
                                    "problem that caused this error");
        EXPECT_EQ(QFileInfo(archive).absolutePath(), path("install/Error Logs"));
        EXPECT_TRUE(ownersAlone(archive));
        EXPECT_EQ(namesIn(readZip(archive)), c.members);
        QFile::remove(archive);
        EXPECT_FALSE(QFileInfo::exists(path("app/Error Logs/screenShot.bmp")));
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(closing.count(), 1);
    }

    // One entry for each close, each closed by the description and the dashes on one line.
    const QString log = QString::fromUtf8(contentsOf(path("install/Error Logs/OQError.log")));
    const QStringList entries = log.split(dashes + "\r\n");
    ASSERT_EQ(entries.size(), 5);
    EXPECT_EQ(entries.last(), QString());
    const QString expected = "Module         : frmTest\r\n"
                             "Procedure      : void quorlin::FrmTest::butOK_Click()\r\n"
                             "Number         : 0\r\n"
                             "Description    : Nothing to build.\r\n"
                             "Last DLL Error : 2\r\n"
                             "Source         : CubeBuilder\r\n"
                             "Description    : " +
                             whatDoing;
    for (const QString& entry : entries.mid(0, 4)) {
        EXPECT_TRUE(entry.startsWith("Date & Time    : ")) << entry.toStdString();
        EXPECT_TRUE(entry.endsWith(expected)) << entry.toStdString();
        EXPECT_EQ(entry.count("\r\n"), 9 + 1) << "nine lines and the description's own line break";
    }
    EXPECT_TRUE(ownersAlone(path("install/Error Logs/OQError.log")));
}

TEST_F(CrashDialogTest, AMailedReportCarriesTheNoteAndTheChosenFiles)
{
    useStandInSendmail();
    writeFile("app/Pellowyn.oqs", "[Defaults]\n");
    struct Case {
        bool attach;
        std::vector<std::string> members;
    };
    for (const Case& c : {Case{true, {"Pellowyn.oqs", "screenShot.bmp"}}, Case{false, {}}}) {
        SCOPED_TRACE(c.attach ? "both attached" : "nothing attached");
        const auto dialog = open();
        choose(*dialog, c.attach, c.attach);
        type(*dialog, "Pressed Next on step 3");
        click(*dialog, "butEMail");

        ASSERT_EQ(prompts.messages.size(), 1u);
        EXPECT_EQ(prompts.messages.front().kind, Message::Kind::Information);
        EXPECT_EQ(prompts.messages.front().title, "Thank you");
        EXPECT_EQ(prompts.messages.front().text, "The error log has been successfully sent");
        prompts.messages.clear();

        const ReceivedMail mail = receivedMail(path("mail"));
        EXPECT_EQ(mail.arguments, "-t\n-i\n");
        EXPECT_EQ(mail.headers.value("To"), "support@example.org");
        EXPECT_EQ(mail.headers.value("Subject"), "Pellowyn Quorlin Error");
        EXPECT_EQ(mail.headers.value("MIME-Version"), "1.0");
        EXPECT_TRUE(mail.headers.value("Content-Type").startsWith("multipart/mixed; boundary=\""));
        EXPECT_TRUE(
            mail.note.startsWith(" \r\nDescription:\r\nPressed Next on step 3\r\n\r\nDate & Time    : "))
            << mail.note.toStdString();
        EXPECT_TRUE(mail.note.endsWith("Module         : frmTest\r\n"
                                       "Procedure      : void quorlin::FrmTest::butOK_Click()\r\n"
                                       "Number         : 0\r\n"
                                       "Description    : Nothing to build.\r\n"
                                       "Last DLL Error : 2\r\n"
                                       "Source         : CubeBuilder\r\n"))
            << mail.note.toStdString();
        EXPECT_TRUE(mail.attachmentHeaders.contains("Content-Type: application/zip; name=\"" +
                                                    mail.attachmentName.toLatin1() + "\""));
        EXPECT_TRUE(mail.attachmentName.startsWith("oqt") && mail.attachmentName.endsWith(".zip"));
        EXPECT_EQ(namesIn(membersOf(mail.attachment)), c.members);
        EXPECT_FALSE(QFileInfo::exists(QDir::temp().filePath(mail.attachmentName)))
            << "the archive is removed";
        EXPECT_FALSE(QFileInfo::exists(path("app/Error Logs/screenShot.bmp")));
        EXPECT_TRUE(dialog->isVisible());

        // Once a report is mailed, closing only logs and restarts.
        const QSignalSpy closing(dialog.get(), &FrmErrorHand::hostCloseRequested);
        click(*dialog, "butClose");
        EXPECT_TRUE(prompts.messages.empty());
        EXPECT_TRUE(leftArchives().isEmpty());
        EXPECT_EQ(closing.count(), 1);
    }
    EXPECT_EQ(contentsOf(path("install/Error Logs/OQError.log")).count(dashes.toLatin1() + "\r\n"), 2);
}

TEST_F(CrashDialogTest, AFailedMailIsReportedAndClosingStillLeavesAnArchive)
{
    useStandInSendmail(75);
    const auto dialog = open();
    type(*dialog, "Pressed Finish");
    click(*dialog, "butEMail");
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages.front().kind, Message::Kind::Information);
    EXPECT_EQ(prompts.messages.front().title, "Error");
    EXPECT_EQ(prompts.messages.front().text, "The error log failed to be sent due to a mail error");
    prompts.messages.clear();
    const ReceivedMail mail = receivedMail(path("mail"));
    EXPECT_FALSE(QFileInfo::exists(QDir::temp().filePath(mail.attachmentName))) << "the archive is removed";

    click(*dialog, "butClose");
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_TRUE(prompts.messages.front().text.startsWith("Please email the file '"));
    ASSERT_EQ(leftArchives().size(), 1);
    // The picture went with the mail that failed; the log is there.
    EXPECT_EQ(namesIn(readZip(path("install/Error Logs/" + leftArchives().front()))),
              std::vector<std::string>{"OQError.log"});
}

TEST_F(CrashDialogTest, ClosingStartsTheRestartProgramInItsFolderWithTheHostsEnvironment)
{
    useStandInRestartProgram();
    qputenv("QUORLIN_TEST_INHERITED", "kept");
    int hostClosed = 0;
    context.setCloseHost([&] { ++hostClosed; });
    ErrorPath(context, "global").run([] { throw std::runtime_error("x"); });
    ASSERT_NE(context.crashDialog(), nullptr);
    type(*context.crashDialog(), "Pressed Next");
    click(*context.crashDialog(), "butClose");

    EXPECT_EQ(hostClosed, 1);
    EXPECT_EQ(context.crashDialog(), nullptr);
    ASSERT_TRUE(waitForFile("install/System/started"));
    const QStringList lines = QString::fromUtf8(contentsOf(path("install/System/started"))).split('\n');
    EXPECT_EQ(QFileInfo(lines.value(0).mid(7)).canonicalFilePath(),
              QFileInfo(path("install/System")).canonicalFilePath());
    EXPECT_EQ(lines.value(1), "count=0");
    QProcessEnvironment environment;
    for (const QString& line : lines.mid(2))
        if (line.contains('='))
            environment.insert(line.section('=', 0, 0), line.section('=', 1));
    EXPECT_EQ(environment.value("QUORLIN_TEST_INHERITED"), "kept");
    const std::optional<RestartRequest> request = RestartRequest::from(environment);
    ASSERT_TRUE(request.has_value());
    const RestartRequest host = RestartRequest::ofThisProcess();
    EXPECT_EQ(request->hostPid, host.hostPid);
    EXPECT_EQ(request->program, host.program);
    EXPECT_EQ(request->arguments, host.arguments);
    EXPECT_EQ(request->folder, host.folder);
    qunsetenv("QUORLIN_TEST_INHERITED");
}

TEST_F(CrashDialogTest, FoldersThatCannotBeWrittenArePassedOverAndTheLogIsWrittenWhereItCan)
{
    useStandInRestartProgram();
    {
        SCOPED_TRACE("no picture folder");
        writeFile("app/Error Logs", "a file in the folder's place");
        const auto dialog = open();
        type(*dialog, "Pressed Next");
        click(*dialog, "butClose");
        ASSERT_EQ(prompts.messages.size(), 1u);
        EXPECT_EQ(namesIn(readZip(pathIn(prompts.takeTexts().front()))),
                  std::vector<std::string>{"OQError.log"});
        EXPECT_TRUE(QFileInfo::exists(path("install/Error Logs/OQError.log")));
        ASSERT_TRUE(waitForFile("install/System/started"));
        QFile::remove(path("install/System/started"));
    }
    {
        SCOPED_TRACE("no log folder");
        QDir(path("install/Error Logs")).removeRecursively();
        writeFile("install/Error Logs", "a file in the folder's place");
        QFile::remove(path("app/Error Logs"));
        const auto dialog = open();
        const QSignalSpy closing(dialog.get(), &FrmErrorHand::hostCloseRequested);
        type(*dialog, "Pressed Next");
        click(*dialog, "butClose");
        const QStringList texts = prompts.takeTexts();
        ASSERT_EQ(texts.size(), 2);
        EXPECT_TRUE(texts[0].startsWith("The error could not be written to the error log."))
            << texts[0].toStdString();
        // The archive stays where it was made, and the message says so.
        const QString archive = pathIn(texts[1]);
        EXPECT_EQ(QFileInfo(archive).absolutePath(), QFileInfo(QDir::tempPath()).absoluteFilePath());
        EXPECT_EQ(namesIn(readZip(archive)), std::vector<std::string>{"screenShot.bmp"});
        QFile::remove(archive);
        EXPECT_EQ(closing.count(), 1);
        EXPECT_TRUE(waitForFile("install/System/started"));
    }
}

} // namespace
} // namespace quorlin

/*
 * Builds the crash dialog and carries out its two buttons. Control runs from the constructor
 * through buildControls() to load(), and after that from button clicks. Both click handlers first
 * insist on a description, then read the crash paths afresh and pack the report files into an
 * archive. They are linked by m_reportSent: a mail that went out sets it, and closing then skips
 * the archive for the user. Errors from packing, mailing and logging are caught where they occur,
 * so a failed step does not keep the user from closing.
 */
#include "foundation/FrmErrorHand.h"

#include "foundation/CrashFiles.h"
#include "foundation/Files.h"
#include "foundation/ReportArchive.h"
#include "foundation/RestartProgram.h"
#include "foundation/RestartRequest.h"
#include "foundation/SupportMail.h"
#include "foundation/UpdateLock.h"
#include "platform/system/Error.h"
#include "platform/system/PrivateFile.h"
#include "platform/system/Prompts.h"
#include "platform/system/ScreenCapture.h"
#include "platform/system/ZipWriter.h"

#include <QApplication>
#include <QCheckBox>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyle>
#include <QVBoxLayout>

#include <initializer_list>
#include <optional>

namespace quorlin {
namespace {

/// The picture sets the dialog's width, and the labels wrap within it.
const QSize pictureSize(440, 275);

QLabel* label(const char* name, const QString& text, QWidget* parent)
{
    auto* control = new QLabel(text, parent);
    control->setObjectName(name);
    control->setWordWrap(true);
    return control;
}

QLabel* artwork(const char* name, QStyle::StandardPixmap icon, QWidget* parent)
{
    auto* control = new QLabel(parent);
    control->setObjectName(name);
    control->setPixmap(parent->style()->standardIcon(icon).pixmap(32, 32));
    return control;
}

QCheckBox* checkBox(const char* name, const QString& text, QWidget* parent)
{
    auto* control = new QCheckBox(text, parent);
    control->setObjectName(name);
    // Ticked from the start, so the attachment goes along unless the user takes the tick away.
    control->setChecked(true);
    return control;
}

QPushButton* button(const char* name, const QString& text, QWidget* parent)
{
    auto* control = new QPushButton(text, parent);
    control->setObjectName(name);
    // Qt makes buttons in a dialog auto-default, which lets Enter press the one that has the
    // focus. With that off, Enter stays with the default button that load() chooses.
    control->setAutoDefault(false);
    return control;
}

} // namespace

FrmErrorHand::FrmErrorHand(Prompts& prompts, QWidget* parent) : QDialog(parent), m_prompts(prompts)
{
    setObjectName("frmErrorHand");
    setWindowTitle("Unexpected Error");
    // The controls must exist before load(), which fills Image1 and switches the mail controls.
    // The error's details are still empty at this point; block() reads them at the click.
    buildControls();
    load();
}

FrmErrorHand::~FrmErrorHand() = default;

// The order of creation is also the order in which Tab visits the controls, since no other tab
// order is set. The dialog is the parent of them all and deletes them.
void FrmErrorHand::buildControls()
{
    Label1 = label("Label1",
                   "An unexpected application error has occurred. In order to correct the error, we need to "
                   "restart Excel.",
                   this);
    Image1 = label("Image1", QString(), this);
    Image1->setFixedSize(pictureSize);
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setFrameShape(QFrame::StyledPanel);
    lblWhatDoing = label(
        "lblWhatDoing", "Please enter a description of what you where doing at the time of the error.", this);
    edtWhatDoing = new QPlainTextEdit(this);
    edtWhatDoing->setObjectName("edtWhatDoing");
    // Tab moves on to the check boxes instead of being typed into the description.
    edtWhatDoing->setTabChangesFocus(true);
    edtWhatDoing->setFixedHeight(90);
    // What the user is asked for first.
    edtWhatDoing->setFocus();
    chkAttachScreen = checkBox("chkAttachScreen", "Attach screen image", this);
    chkEmailStore = checkBox("chkEmailStore", "Attach supporting files", this);
    lblInfo =
        label("lblInfo",
              "Attaching supporting files will enable us to more easily reproduce and correct this error. "
              "These files do not contain any of the data you have stored in your cubes.",
              this);
    butEMail = button("butEMail", "E-Mail Error Report to Pellowyn", this);
    butClose = button("butClose", "Close Excel", this);
    Label2 = label("Label2",
                   "You will be given the opportunity to save any open workbooks before the restart.", this);
    Image2 = artwork("Image2", QStyle::SP_MessageBoxCritical, this);
    Image3 = artwork("Image3", QStyle::SP_DriveNetIcon, this);
    layOutControls();
    connect(butEMail, &QPushButton::clicked, this, &FrmErrorHand::butEMail_Click);
    connect(butClose, &QPushButton::clicked, this, &FrmErrorHand::butClose_Click);
}

void FrmErrorHand::layOutControls()
{
    auto* heading = new QHBoxLayout;
    heading->addWidget(Image2, 0, Qt::AlignTop);
    heading->addWidget(Label1, 1);
    auto* mail = new QHBoxLayout;
    mail->addWidget(Image3);
    mail->addWidget(butEMail, 1);
    mail->addWidget(butClose, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(heading);
    layout->addWidget(Image1, 0, Qt::AlignHCenter);
    layout->addWidget(lblWhatDoing);
    layout->addWidget(edtWhatDoing);
    layout->addWidget(chkAttachScreen);
    layout->addWidget(chkEmailStore);
    layout->addWidget(lblInfo);
    layout->addLayout(mail);
    layout->addWidget(Label2);
    // Wrapped labels need more height than a free layout would give them.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

/// The screen is taken before anything of the dialog shows on it.
void FrmErrorHand::load()
{
    {
        // The inner block ends the wait cursor before the remaining steps run. Override cursors
        // form a stack, so the guard must take off exactly the one set here, even if an exception
        // leaves the block.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const auto restoreCursor = qScopeGuard(&QApplication::restoreOverrideCursor);
        m_screenPicture = captureScreen();
        // Image1 gets a reduced copy, while the file keeps the full picture. A screen of 1920 by
        // 1080 is shown at 440 by 247, because the width reaches its limit first.
        if (!m_screenPicture.isNull())
            Image1->setPixmap(QPixmap::fromImage(m_screenPicture)
                                  .scaled(pictureSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        keepScreenPicture(CrashFiles::fromSettings());
    }
    releaseUpdateLock();
    butEMail->setDefault(true);
    // Only the success of this sign-on is kept, to switch the controls; butEMail_Click() signs on
    // again for the mail itself.
    enableEmail(SupportMail::signOn().has_value());
    m_reportSent = false;
}

/// Without a picture of its own the report must not carry one left from an earlier error.
void FrmErrorHand::keepScreenPicture(const CrashFiles& files)
{
    QDir().mkpath(files.pictureFolder());
    // A picture that cannot be saved or removed is only logged, so that the dialog still opens.
    try {
        if (m_screenPicture.isNull())
            QFile::remove(files.screenShot());
        else
            saveBitmap(m_screenPicture, files.screenShot());
    } catch (const Error& error) {
        qWarning().noquote() << error.description();
    }
}

// The description and butClose are left out, so closing works without mail. Switched-off check
// boxes keep their ticks, and leaveArchive() still goes by them: without mail, both attachments
// are asked for.
void FrmErrorHand::enableEmail(bool flag)
{
    for (QWidget* control :
         std::initializer_list<QWidget*>{chkEmailStore, lblInfo, chkAttachScreen, Image3, butEMail})
        control->setEnabled(flag);
}

void FrmErrorHand::keyPressEvent(QKeyEvent* event)
{
    // QDialog would take Escape as a rejection and close. Enter typed in the description does not
    // arrive here, because the text box uses it for a new line.
    if (event->key() == Qt::Key_Escape)
        event->ignore();
    else
        QDialog::keyPressEvent(event);
}

bool FrmErrorHand::describedWhatDoing()
{
    // Blanks and line breaks alone do not count as a description.
    if (!whatDoing().trimmed().isEmpty())
        return true;
    m_prompts.show({Message::Kind::Plain, QString(),
                    "Please enter a brief description of what you were doing prior to this fatal error"});
    return false;
}

/// As typed, with each line break written as the report's own, CR LF.
QString FrmErrorHand::whatDoing() const
{
    // The text box separates lines with a bare LF, so "a", LF, "b" becomes four characters here.
    return edtWhatDoing->toPlainText().replace('\n', "\r\n");
}

QString FrmErrorHand::block() const
{
    // The stamp is made anew at each call, so a mailed report and the later log entry may differ
    // in their time.
    return reportBlock(m_details, ReportStamp::now());
}

void FrmErrorHand::butEMail_Click()
{
    if (!describedWhatDoing())
        return;
    const CrashFiles files = CrashFiles::fromSettings();
    const std::optional<SupportMail> mail = SupportMail::signOn();
    if (!mail)
        return;
    QString archive;
    try {
        archive = newArchivePath();
        writeZipArchive(archive,
                        reportFiles(files, chkEmailStore->isChecked(), chkAttachScreen->isChecked()));
    } catch (const Error& error) {
        // Leaves before the picture file is removed, so another click can still pack it.
        m_prompts.error(
            QString("The error report could not be packed for mailing. %1").arg(error.description()));
        return;
    }
    QFile::remove(files.screenShot());
    // Set up once the archive is complete, this removes it after the send whether that succeeds or
    // fails. It refers to the local path, which outlives it because it is declared earlier.
    const auto removeArchive = qScopeGuard([&] { QFile::remove(archive); });
    try {
        mail->send(mailText(whatDoing(), block()), archive);
    } catch (const Error& error) {
        qWarning().noquote() << error.description();
        m_prompts.inform("The error log failed to be sent due to a mail error", "Error");
        return;
    }
    // Reached only when send() has thrown no Error. The dialog stays open, and the user still has
    // to close the host.
    m_reportSent = true;
    m_prompts.inform("The error log has been successfully sent", "Thank you");
}

// The order matters: the log entry is written before leaveArchive() packs the log, and the archive
// is finished before the restart program is started. A failure in any of these is reported or
// logged, and the close goes on.
void FrmErrorHand::butClose_Click()
{
    if (!describedWhatDoing())
        return;
    const CrashFiles files = CrashFiles::fromSettings();
    writeLogEntry(files);
    if (!m_reportSent)
        leaveArchive(files);
    if (!startRestartProgram(files.restartProgram(), RestartRequest::ofThisProcess()))
        qWarning().noquote() << "The restart program" << files.restartProgram() << "did not start.";
    QCoreApplication::processEvents();
    // The dialog is hidden before the signal goes out, so directly connected slots run with it
    // already closed. An exec() that shows it returns only after this handler has ended.
    done(QDialog::Accepted);
    emit hostCloseRequested();
}

void FrmErrorHand::writeLogEntry(const CrashFiles& files)
{
    QDir().mkpath(files.logFolder());
    try {
        appendPrivateFile(files.log(), logEntry(block(), whatDoing()).toUtf8());
    } catch (const Error& error) {
        m_prompts.error(
            QString("The error could not be written to the error log. %1").arg(error.description()));
    }
}

/// Nothing was mailed: the report is packed with the log, for the user to send.
void FrmErrorHand::leaveArchive(const CrashFiles& files)
{
    QString archive;
    try {
        archive = newArchivePath();
        QStringList members = reportFiles(files, chkEmailStore->isChecked(), chkAttachScreen->isChecked());
        // The log can be absent when writeLogEntry() failed; the report is then packed without it.
        if (fileExists(files.log()))
            members << files.log();
        writeZipArchive(archive, members);
    } catch (const Error& error) {
        m_prompts.error(QString("The error report could not be packed. %1").arg(error.description()));
        return;
    }
    // The path changes only when the move succeeds. After a failure it still names the place where
    // the archive was written, and the message below shows that one.
    try {
        archive = moveIntoFolder(archive, files.logFolder());
    } catch (const Error& error) {
        // The user is told where it is instead.
        qWarning().noquote() << error.description();
    }
    // Unlike the mailed archive, this one is kept, because the user has yet to send it.
    QFile::remove(files.screenShot());
    m_prompts.inform("Please email the file '" + QDir::toNativeSeparators(archive) + "' to " +
                         SupportMail::supportAddress() + ".\r\n" +
                         "It will help us to more easily correct the problem that caused this error",
                     "Information");
}

} // namespace quorlin

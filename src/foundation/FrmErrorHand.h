#pragma once

#include "foundation/CrashReport.h"

#include <QDialog>
#include <QImage>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace quorlin {

class Prompts;
struct CrashFiles;

/// The crash-report dialog that the error path shows after an unexpected error (see ErrorPath). It opens
/// with a picture of the whole screen, holds the error's details, asks what the user was doing, and offers
/// two ways on: mail a report to support, and close the host, which appends the error to the log, leaves an
/// archive for the user to send when nothing was mailed, and starts the restart program that brings the
/// host back. Its files and settings are those of CrashFiles and SupportMail.
///
/// It has no error path of its own: a step that fails is reported or passed over, and the others go on.
class FrmErrorHand : public QDialog {
    Q_OBJECT

public:
    /// Loads the dialog: takes the screen picture and keeps it in the application folder's "Error Logs",
    /// and finds out whether reports can be mailed. Messages go to `prompts`.
    explicit FrmErrorHand(Prompts& prompts, QWidget* parent = nullptr);
    ~FrmErrorHand() override;

    /// The six properties that the error path fills before it shows the dialog.
    void setDetails(const ErrorDetails& details) { m_details = details; }
    const ErrorDetails& details() const { return m_details; }

signals:
    /// The user closed the host from the dialog: the restart program has started and the dialog has
    /// closed, and the host should end now.
    void hostCloseRequested();

protected:
    /// Escape does not close the report by accident.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildControls();
    void layOutControls();
    void load();
    void keepScreenPicture(const CrashFiles& files);
    void enableEmail(bool flag);
    /// Asks for a description when there is none yet, and answers whether there is one.
    bool describedWhatDoing();
    QString whatDoing() const;
    QString block() const;

    void butEMail_Click();
    void butClose_Click();
    void writeLogEntry(const CrashFiles& files);
    void leaveArchive(const CrashFiles& files);

    Prompts& m_prompts;
    ErrorDetails m_details;
    QImage m_screenPicture;
    /// A report has been mailed: closing the host leaves no archive.
    bool m_reportSent = false;

    QLabel* Label1;
    QLabel* Image1;
    QLabel* lblWhatDoing;
    QPlainTextEdit* edtWhatDoing;
    QCheckBox* chkAttachScreen;
    QCheckBox* chkEmailStore;
    QLabel* lblInfo;
    QPushButton* butEMail;
    QPushButton* butClose;
    QLabel* Label2;
    QLabel* Image2;
    QLabel* Image3;
};

} // namespace quorlin

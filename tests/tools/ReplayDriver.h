#pragma once

#include "ReplayCase.h"
#include "ReplayPrompts.h"
#include "foundation/CrashReport.h"
#include "foundation/ErrorContext.h"
#include "foundation/SharedState.h"
#include "platform/sheet/Application.h"

#include <QJsonObject>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

class QAbstractButton;
class QDialog;
class QLineEdit;
class QListWidget;
class QTreeWidget;

namespace quorlin {

class Dimension;
class FrmWorksheets;
class HVDimEditCtrl;
class HVVantricCtrl;
class Member;
class Workbook;

/// Plays a case through the wizard as a user would: it clicks the controls of the pages and dialogs, found
/// by name, selects cells in the workbook, and drags members in the member editors. The world around the
/// wizard is the host's: settings in a file of the application folder, which also holds the application
/// file, the spreadsheet with the report open, and a window holding the control.
///
/// Each step throws Error when the wizard cannot be driven on (a control is missing or disabled, a page
/// or dialog does not appear, Next stays on its page); what the wizard finds along the way is no failure.
class ReplayDriver {
public:
    /// Points the settings at the folder, which is made when missing; nothing opens yet.
    ReplayDriver(const ReplayCase& replayCase, const QString& folder);
    ~ReplayDriver();
    ReplayDriver(const ReplayDriver&) = delete;
    ReplayDriver& operator=(const ReplayDriver&) = delete;

    /// Opens the workbook and starts the wizard on its first page.
    void open();
    /// From the first page to the category page in report mode, capturing the measures, the periods and
    /// each category; then records the report range of every report sheet on the data page.
    void define();
    /// The data check of each sheet to verify, on the data page.
    QJsonObject verifyData();
    /// "Examine Report for Rules" over the report sheets, on the rules page.
    QJsonObject examine();
    /// The calculation check of each sheet to verify, on the rules page's Verification tab.
    QJsonObject verifyCalculations();
    /// Finish on the save page with the case's name, sheets and option. With `switchOffRefused`, a build
    /// that names a calculation at fault has it switched off on the rules page and is tried again.
    QJsonObject build();
    /// What the built cube answers for the report sheets' figures.
    QJsonObject values();

    const std::vector<Message>& messages() const { return m_prompts.messages; }
    /// The details of each crash report seen so far.
    const std::vector<ErrorDetails>& crashes() const { return m_crashes; }

private:
    // Driving controls.
    void click(QAbstractButton& button);
    void setChecked(QAbstractButton& box, bool checked);
    void type(QLineEdit& box, const QString& text);
    void chooseEntries(QListWidget& list, const QStringList& texts, const QString& what);
    /// Lets queued work and deferred deletions run, and notes a crash report that appeared.
    void settle();
    /// " The last message: " and the text of the last message box, for a failure that may have shown one.
    QString lastMessage() const;
    /// Throws the failure, naming the last crash report when there was one.
    [[noreturn]] void fail(const QString& what) const;

    // Pages.
    QWidget& page(int number) const;
    /// Next, or Back, until page `number` shows.
    void goTo(int number);
    void showTab(int index);

    // Capturing members.
    void capture(QAbstractButton& selectButton, const MemberCaptureCase& capture, const QString& what);
    FrmWorksheets& shownPicker(const QString& what) const;
    QDialog& shownRangeDialog(const QString& what) const;
    void select(const QString& sheetName, const QString& address);
    void dragOntoParents(HVDimEditCtrl& editor, const MemberCaptureCase& capture, const QString& what);
    void dropOnto(HVDimEditCtrl& editor, Member& parent, const std::vector<Member*>& children);
    void defineCategory(const CategoryCase& category);

    // The data page and the rules page's Verification tab.
    void pickSheet(QTreeWidget& list, const QString& sheetName, const QString& what);
    void pickDataSheet(const QString& sheetName);

    /// The build once, from the save page; true when the cube was built.
    bool buildOnce();
    /// Clears the check mark of the calculated cell of that name in the rule list; false when the list
    /// has no such rule.
    bool switchOff(const QString& calculation);

    const ReplayCase& m_case;
    QString m_folder;
    ReplayPrompts m_prompts;
    SharedState m_state;
    ErrorContext m_errors{m_state, m_prompts};
    Application m_spreadsheet;
    Workbook* m_report = nullptr;
    QWidget m_window;
    std::unique_ptr<HVVantricCtrl> m_control;
    /// How the wizard ended; nothing while it runs.
    std::optional<bool> m_result;
    std::vector<ErrorDetails> m_crashes;
};

} // namespace quorlin

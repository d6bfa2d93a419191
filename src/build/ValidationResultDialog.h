#pragma once

#include "foundation/ErrorPath.h"
// Complete, for the pointers that the dialogs hold.
#include "platform/sheet/Workbook.h"
#include "platform/sheet/Worksheet.h"

#include <QDialog>
#include <QMetaObject>
#include <QPointer>
#include <QString>

class QLabel;

namespace quorlin {

class Range;
class WizardCallbacks;
class Worksheet;
struct SharedState;

/// What the result dialogs of the two checks share: the data verification dialog and the calculation
/// validation dialog open modeless beside the marked copy of the report once a check has found something,
/// follow the spreadsheet's selection on it, and hand control back to the wizard when they close.
///
/// The opener sets `theControl`, `theSheetName` (the report sheet, as `validationSheetName`) and
/// `theWorkbook` (the report's own workbook), sets the percentage and calls showModeless. Every closing
/// (the close box, Escape, the error path) calls `theControl->restoreForm` once and lets go of it and of the
/// spreadsheet's events; the dialog deletes itself once it has closed and no handler of its own is running
/// (Reload and Revalidate let events run, and the user may close the dialog meanwhile), so its owner holds
/// it by QPointer. Each handler runs under the error path of the dialog's module, which closes the dialog;
/// the state's error context must exist for as long as the dialog does.
///
/// The report's workbook may be closed while the dialog is open: from then on the labels are read from the
/// sheet clicked, and Reload and Revalidate look for the report sheet in the active workbook, saying so
/// when it is not there.
class ValidationResultDialog : public QDialog {
    Q_OBJECT

public:
    /// Whom to call back; held until the dialog closes.
    WizardCallbacks* theControl = nullptr;
    /// The report sheet that was checked.
    QString theSheetName;
    /// The report's own workbook, whose labels give a selected cell its coordinates.
    QPointer<Workbook> theWorkbook;

    /// The caption "Correct %" beside the share, which each dialog lays out.
    QLabel* lblCorrect = nullptr;
    /// The share of correct cells as the check words it (" 97.50%").
    QLabel* lblPerc = nullptr;
    void setPercentageText(const QString& text);

    /// Every selection change in any workbook; `Target` null stands for no selection. Connected by
    /// followSpreadsheetSelection; each dialog runs it under its error path.
    virtual void xlEvents_SheetSelectionChange(Worksheet* Sh, const Range& Target) = 0;

    /// Escape closes the dialog, as the close box does.
    void reject() override;

    /// The dialog has closed, by the user or by an error, for good: it deletes itself once no handler of its
    /// own runs, and an opener shows a new one rather than this one.
    bool isClosed() const { return m_closed; }

protected:
    ValidationResultDialog(SharedState& state, const QString& moduleName, QWidget* parent);

    /// Connects the spreadsheet's selection events to `xlEvents_SheetSelectionChange`, once; an error when
    /// there is no spreadsheet. Connected when the dialog loads rather than on each activation, so that an
    /// activation that an error report makes skip its work does not leave the dialog deaf to the selection.
    void followSpreadsheetSelection();
    /// The dialog's own state to let go of when it closes.
    virtual void forget() {}

    /// The dialog's Close button: closes the copy when it is the active sheet, hands back to the wizard
    /// (and has it draw the rule list again with `redrawRules`) and closes.
    void closeWithCopy(bool redrawRules);
    /// A build, load or check runs, this dialog's own Reload or Revalidate among them, and lets events
    /// run: a press of Reload or Revalidate now is ignored before it touches the copy or the cube.
    bool wizardAtWork() const;

    /// Held by every handler for as long as it runs: a dialog closed meanwhile is deleted only once the
    /// outermost handler has returned.
    class HandlerScope {
    public:
        explicit HandlerScope(ValidationResultDialog& dialog);
        ~HandlerScope();
        HandlerScope(const HandlerScope&) = delete;
        HandlerScope& operator=(const HandlerScope&) = delete;

    private:
        ValidationResultDialog& m_dialog;
    };

    /// The workbook whose active sheet holds the labels of a cell clicked on the copy: the report's own
    /// while it is open and shows the report sheet, else none, which reads them from the sheet clicked (the
    /// copy is laid out as the report).
    Workbook* labelWorkbook() const;
    /// The sheet that Reload and Revalidate check again: the report sheet in its own workbook while that is
    /// open, else the active workbook's sheet of that name (the report opened anew); null when neither is.
    Worksheet* checkedSheet() const;

    /// Coming back from being minimised is no activation.
    void showEvent(QShowEvent* event) override;
    /// The dialog is shown, or shown anew.
    virtual void Form_Activate() = 0;
    void closeEvent(QCloseEvent* event) override;

    SharedState& m_state;
    ErrorPath m_errorPath;

private:
    void release();

    QMetaObject::Connection m_xlEvents;
    bool m_closed = false;
    int m_runningHandlers = 0;
};

} // namespace quorlin

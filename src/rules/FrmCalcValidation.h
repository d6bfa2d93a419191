#pragma once

#include "foundation/Coordinates.h"
#include "foundation/ErrorPath.h"
#include "platform/sheet/Range.h"
// Complete, for the pointers that the dialog holds.
#include "platform/sheet/Workbook.h"
#include "platform/sheet/Worksheet.h"

#include <QDialog>
#include <QMetaObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace quorlin {

class CalculatedCell;
class Prompts;
class WizardCallbacks;
struct SharedState;

/// The calculation validation dialog: once a calculation check has marked its copy of the report, the
/// control opens it modeless beside the copy. It follows the spreadsheet's selection: for a single cell of
/// the report range that carries a validation comment it shows the comment and the cell's coordinates, and
/// offers Edit Rule for the calculated cell that covers the cell. Revalidate builds the cube's local cube
/// file again from the fact table as it stands, has the control build it and check the report sheet once
/// more, and keeps following the selection on the new copy.
///
/// The opener sets `theControl`, `theSheetName` (the report sheet, as `validationSheetName`),
/// `theWorkbook` (the report's own workbook) and `editRule`, sets the percentage with setPercentageText
/// and calls showModeless. Close closes the copy and has the rule list drawn again; the close box leaves
/// the copy open and the list as it is. Either way `theControl->restoreForm` is called once and the
/// dialog deletes itself (its owner holds it by QPointer).
///
/// Selection events are ignored while `wizardBusy` is set. The coordinate lookup of a selected cell
/// selects the cell with its labels, which raises a selection of several cells inside the handler; that
/// one clears the coordinates and stops before the outer handler sets them. Every handler runs under the
/// error path of module "frmCalcValidation", which closes the dialog; the state's error context must exist
/// for as long as the dialog does.
class FrmCalcValidation : public QDialog {
    Q_OBJECT

public:
    /// `prompts` tells the user when Revalidate's own build fails.
    FrmCalcValidation(SharedState& state, Prompts& prompts, QWidget* parent = nullptr);
    ~FrmCalcValidation() override;

    /// Whom to call back; held until the dialog closes.
    WizardCallbacks* theControl = nullptr;
    /// The report sheet that was checked.
    QString theSheetName;
    /// The report's own workbook, whose labels give a selected cell its coordinates.
    QPointer<Workbook> theWorkbook;
    /// Edits the calculated cell in the calculation editor, modal: returns once the editor has closed. It
    /// edits the cell in place, which stays in the cube. Edit Rule fails on the error path without it.
    std::function<void(CalculatedCell&)> editRule;

    /// The share of correct cells as the validation words it (" 97.50%").
    void setPercentageText(const QString& text);

    /// Shows the dialog, following the selection from the first showing on.
    void showModeless();

    QGroupBox* Frame1 = nullptr;
    QLabel* lblSelCellInfoLabel = nullptr;
    QPlainTextEdit* txtSelCellInfo = nullptr;
    QPushButton* butEditRule = nullptr;
    QPushButton* butReload = nullptr;
    QPushButton* butClose = nullptr;
    QLabel* lblCorrect = nullptr;
    QLabel* lblPerc = nullptr;
    QLabel* Label1 = nullptr;

    /// Every selection change in any workbook. `Target` null stands for no selection.
    void xlEvents_SheetSelectionChange(Worksheet* Sh, const Range& Target);
    void butEditRule_Click();
    void butReload_Click();
    void butClose_Click();

    /// Escape closes the dialog, as the close box does.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    /// Every closing, the close box and the error path included.
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Activate();
    /// The body of the selection handler, run inside the error path of its caller.
    void followSelection(const Range& Target);
    /// Whether the single cell lies in the report range recorded for the checked sheet.
    bool inReportRange(const Range& Target) const;
    /// The enabled calculated cell that covers the cell of `coordinates`; null when none does.
    CalculatedCell* coveringCell(const CellCoordinates& coordinates) const;
    /// The body of Revalidate, once the copy is closed and the report sheet active.
    void rebuildAndCheck();
    /// Lets go of the control, the coordinates and the spreadsheet's events.
    void release();

    SharedState& m_state;
    Prompts& m_prompts;
    ErrorPath m_errorPath;
    QMetaObject::Connection m_xlEvents;
    bool m_closed = false;

    /// The coordinates of the last selected cell that carried a comment, which Edit Rule edits the
    /// calculation of; nothing from the start of every selection handler until then.
    std::optional<CellCoordinates> cellCoords;
};

} // namespace quorlin

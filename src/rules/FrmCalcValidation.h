#pragma once

#include "build/ValidationResultDialog.h"
#include "foundation/Coordinates.h"
#include "platform/sheet/Range.h"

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
/// more, and keeps following the selection on the new copy; pressed while a build, load or check runs,
/// it does nothing.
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
class FrmCalcValidation : public ValidationResultDialog {
    Q_OBJECT

public:
    /// `prompts` tells the user when Revalidate's own build fails.
    FrmCalcValidation(SharedState& state, Prompts& prompts, QWidget* parent = nullptr);
    ~FrmCalcValidation() override;

    /// Edits the calculated cell in the calculation editor, modal: returns once the editor has closed. It
    /// edits the cell in place, which stays in the cube. Edit Rule fails on the error path without it.
    std::function<void(CalculatedCell&)> editRule;

    /// Shows the dialog, following the selection from the first showing on.
    void showModeless();

    QGroupBox* Frame1 = nullptr;
    QLabel* lblSelCellInfoLabel = nullptr;
    QPlainTextEdit* txtSelCellInfo = nullptr;
    QPushButton* butEditRule = nullptr;
    QPushButton* butReload = nullptr;
    QPushButton* butClose = nullptr;
    QLabel* Label1 = nullptr;

    void xlEvents_SheetSelectionChange(Worksheet* Sh, const Range& Target) override;
    void butEditRule_Click();
    void butReload_Click();
    void butClose_Click();

protected:
    void Form_Activate() override;
    void forget() override;

private:
    /// The body of the selection handler, run inside the error path of its caller.
    void followSelection(const Range& Target);
    /// Whether the single cell lies in the report range recorded for the checked sheet.
    bool inReportRange(const Range& Target) const;
    /// The enabled calculated cell that covers the cell of `coordinates`; null when none does.
    CalculatedCell* coveringCell(const CellCoordinates& coordinates) const;
    /// The body of Revalidate, once the copy is closed and the report sheet active.
    void rebuildAndCheck();
    Prompts& m_prompts;

    /// The coordinates of the last selected cell that carried a comment, which Edit Rule edits the
    /// calculation of; nothing from the start of every selection handler until then.
    std::optional<CellCoordinates> cellCoords;
};

} // namespace quorlin

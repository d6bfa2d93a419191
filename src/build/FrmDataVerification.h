#pragma once

#include "build/ValidationResultDialog.h"
#include "foundation/Coordinates.h"
#include "platform/sheet/Range.h"

#include <optional>

class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace quorlin {

class HVDimEditCtrl;
class Member;
class WizardCallbacks;
struct SharedState;

/// The data verification dialog: once a data check has marked its copy of the report, the control opens
/// it modeless beside the copy. It follows the spreadsheet's selection: for a single report cell whose
/// labels give every coordinate it shows the cube's value from the cell's validation comment and the
/// cell's coordinates, and lets the user pick another member of a dimension. Each pick is a coordinate
/// correction, kept in the shared state by the cell's absolute address ("$C$7") and used by the next load
/// and validation in place of the labels. The Reload tab lists the corrected cells, undoes one on double
/// click, and loads and checks the sheet again; pressed while a build, load or check runs, Reload does
/// nothing.
///
/// The opener sets `theControl`, `theSheetName` (the report sheet, as `validationSheetName`) and
/// `theWorkbook` (the report's own workbook), sets the percentage with setPercentageText and calls
/// showModeless. The first showing runs the selection handler for the active cell, which does nothing
/// while `validationRunning` is still set by the run that opened it: the dialog opens with no cell shown.
/// Close closes the copy; the close box leaves it open. Either way `theControl->restoreForm` is called
/// once and the dialog deletes itself (its owner holds it by QPointer).
///
/// While `validationRunning` is set, selection events and member picks are ignored; the selection handler
/// sets it itself for as long as it fills the Review tab, so that its own highlighting and the member
/// editor being filled are ignored too. Every handler runs under the error path of module
/// "frmDataVerification", which closes the dialog; the state's error context must exist for as long as
/// the dialog does.
class FrmDataVerification : public ValidationResultDialog {
    Q_OBJECT

public:
    explicit FrmDataVerification(SharedState& state, QWidget* parent = nullptr);
    ~FrmDataVerification() override;

    /// Shows the dialog: the first time it loads it, following the selection from then on.
    void showModeless();

    QTabWidget* SSTab1 = nullptr;
    QPushButton* butCloseForm = nullptr;

    // General
    QGroupBox* Frame1 = nullptr;
    QPlainTextEdit* Text2 = nullptr;
    QPlainTextEdit* Text3 = nullptr;
    QLabel* Label4 = nullptr;

    // Review
    QLabel* Label3 = nullptr;
    QLabel* lblCubeValue = nullptr;
    QLabel* lblCurrentCoords = nullptr;
    QLabel* Label1 = nullptr;
    QComboBox* lstDimensions = nullptr;
    QListWidget* lstMembers = nullptr;
    HVDimEditCtrl* HVDimEditCtrl1 = nullptr;
    QLabel* Label5 = nullptr;

    // Reload
    QLabel* Label2 = nullptr;
    QListWidget* lstCorrections = nullptr;
    QLabel* Label6 = nullptr;
    QPushButton* butReload = nullptr;

    void xlEvents_SheetSelectionChange(Worksheet* Sh, const Range& Target) override;
    void SSTab1_Click(int PreviousTab);
    void lstDimensions_Click();
    void HVDimEditCtrl1_selectedMember(Member* theMember);
    void lstCorrections_DblClick();
    void butReload_Click();
    void butCloseForm_Click();

protected:
    void Form_Activate() override;
    void forget() override;

private:
    QWidget* makeGeneralTab();
    QWidget* makeReviewTab();
    QWidget* makeReloadTab();

    void Form_Load();
    /// The body of the selection handler, run inside the error path of its caller.
    void followSelection(const Range& Target);
    void enableReview(bool isEnabled);
    void updateCorrectList();
    void activatePickCoord();
    void savePickCoord();
    /// One line of lstMembers for each coordinate whose dimension and member the cube still holds.
    void fillMemberLines();
    bool m_loaded = false;
    int m_shownTab = 0;

    /// The last selected report cell with a comment, whose coordinates `cellCoords` then holds; null
    /// whenever `cellCoords` holds another cell's, so that a correction is only ever kept under the address
    /// of the cell it belongs to.
    Range selectedCell;
    /// The coordinates that the Review tab shows and edits; nothing when there are none.
    std::optional<CellCoordinates> cellCoords;
    /// A member was picked since coordinates were last loaded into the Review tab.
    bool coordsChanged = false;
    /// The dialog is loading: the Review tab is not brought forward.
    bool isLoading = false;
};

} // namespace quorlin

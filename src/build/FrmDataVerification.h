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
/// click, and loads and checks the sheet again.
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
class FrmDataVerification : public QDialog {
    Q_OBJECT

public:
    explicit FrmDataVerification(SharedState& state, QWidget* parent = nullptr);
    ~FrmDataVerification() override;

    /// Whom to call back; held until the dialog closes.
    WizardCallbacks* theControl = nullptr;
    /// The report sheet that was checked.
    QString theSheetName;
    /// The report's own workbook, whose labels give a selected cell its coordinates.
    QPointer<Workbook> theWorkbook;

    /// The share of correct cells as the validation words it (" 97.50%").
    void setPercentageText(const QString& text);

    /// Shows the dialog: the first time it loads it, following the selection from then on.
    void showModeless();

    QTabWidget* SSTab1 = nullptr;
    QPushButton* butCloseForm = nullptr;

    // General
    QGroupBox* Frame1 = nullptr;
    QPlainTextEdit* Text2 = nullptr;
    QPlainTextEdit* Text3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* lblCorrect = nullptr;
    QLabel* lblPerc = nullptr;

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

    /// Every selection change in any workbook. `Target` null stands for no selection.
    void xlEvents_SheetSelectionChange(Worksheet* Sh, const Range& Target);
    void SSTab1_Click(int PreviousTab);
    void lstDimensions_Click();
    void HVDimEditCtrl1_selectedMember(Member* theMember);
    void lstCorrections_DblClick();
    void butReload_Click();
    void butCloseForm_Click();

    /// Escape closes the dialog, as the close box does.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    /// Every closing, the close box and the error path included.
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* makeGeneralTab();
    QWidget* makeReviewTab();
    QWidget* makeReloadTab();

    void Form_Load();
    void Form_Activate();
    /// The body of the selection handler, run inside the error path of its caller.
    void followSelection(const Range& Target);
    void enableReview(bool isEnabled);
    void updateCorrectList();
    void activatePickCoord();
    void savePickCoord();
    /// One line of lstMembers for each coordinate whose dimension and member the cube still holds.
    void fillMemberLines();
    /// Lets go of the control, the coordinates and the spreadsheet's events.
    void release();

    SharedState& m_state;
    ErrorPath m_errorPath;
    QMetaObject::Connection m_xlEvents;
    bool m_loaded = false;
    bool m_closed = false;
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

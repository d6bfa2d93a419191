/*
 * Lets the user click through the checked copy of a report, see the cube's value for a cell, pick
 * other members for it and reload the data with those picks. A selection on the sheet or a change
 * of tab leads to `followSelection`, which sets `selectedCell` and `cellCoords` and fills the
 * Review tab from them. A pick in the member editor changes `cellCoords`, and `savePickCoord`
 * copies them into the shared state under the cell's address, where the Reload tab lists them. The
 * state's `validationRunning` flag keeps events raised by the dialog's own work from being taken
 * for the user's.
 */
#include "build/FrmDataVerification.h"

#include "build/CorrectedCoordinates.h"
#include "build/ValidationComment.h"
#include "build/ValidationSheet.h"
#include "foundation/AddressString.h"
#include "foundation/CoordinateLookup.h"
#include "foundation/FlagScope.h"
#include "foundation/NamedWidget.h"
#include "foundation/RangeContainment.h"
#include "foundation/SharedState.h"
#include "foundation/WaitCursor.h"
#include "foundation/WizardCallbacks.h"
#include "platform/controls/HVDimEditCtrl.h"
#include "platform/cube/Cube.h"
#include "platform/sheet/Application.h"
#include "platform/sheet/Workbook.h"
#include "platform/sheet/Worksheet.h"
#include "platform/system/Error.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QShowEvent>
#include <QTabWidget>
#include <QTextDocument>
#include <QVBoxLayout>

#include <utility>

namespace quorlin {
namespace {

const char* const moduleName = "frmDataVerification";

// The values are the positions at which the constructor adds the tabs; `SSTab1_Click` and
// `followSelection` compare and set indexes by them, so the two orders must change together.
enum Tab { generalTab = 0, reviewTab = 1, reloadTab = 2 };

/// A text box that shows `lines` lines of text and grows no further.
QPlainTextEdit* readOnlyText(const QString& text, const char* name, int lines)
{
    auto* box = named<QPlainTextEdit>(name, text);
    box->setReadOnly(true);
    box->setFrameShape(QFrame::NoFrame);
    const int margins = int(2 * box->document()->documentMargin()) + box->contentsMargins().top() +
                        box->contentsMargins().bottom();
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Half a line is added to the asked number, in whole-number arithmetic: 3 lines at a spacing
    // of 16 give 7 * 16 / 2 = 56 pixels, which is 3.5 lines, plus the margins.
    box->setFixedHeight((2 * lines + 1) * box->fontMetrics().lineSpacing() / 2 + margins);
    return box;
}

/// The position of the coordinate of the dimension named so, compared as written; -1 when there is none.
int coordinateOf(const CellCoordinates& coordinates, const QString& dimension)
{
    const std::vector<DataCell>& cells = coordinates.cells();
    for (std::size_t at = 0; at < cells.size(); ++at)
        if (cells[at].dimension == dimension)
            return int(at);
    return -1;
}

} // namespace

FrmDataVerification::FrmDataVerification(SharedState& state, QWidget* parent)
    : ValidationResultDialog(state, moduleName, parent)
{
    setObjectName("frmDataVerification");
    setWindowTitle("Data Verification");

    // The tabs are built before anything is connected, because the connections use controls that
    // the `make...Tab` methods create. Adding the first tab to an empty tab widget also emits
    // `currentChanged`, which would otherwise reach `SSTab1_Click` before the dialog has loaded.
    SSTab1 = named<QTabWidget>("SSTab1");
    SSTab1->addTab(makeGeneralTab(), "General");
    SSTab1->addTab(makeReviewTab(), "Review");
    SSTab1->addTab(makeReloadTab(), "Reload");
    butCloseForm = named<QPushButton>("butCloseForm", "Close");

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(butCloseForm);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SSTab1, 1);
    layout->addLayout(buttons);

    // The tab control tells which tab was left, as the handler wants it.
    connect(SSTab1, &QTabWidget::currentChanged, this,
            [this](int index) { SSTab1_Click(std::exchange(m_shownTab, index)); });
    // `activated` comes only from a choice by the user, so filling the list or setting its index
    // in code does not run the handler; `activatePickCoord` calls it directly for that reason.
    connect(lstDimensions, &QComboBox::activated, this, &FrmDataVerification::lstDimensions_Click);
    connect(HVDimEditCtrl1, &HVDimEditCtrl::selectedMember, this,
            &FrmDataVerification::HVDimEditCtrl1_selectedMember);
    connect(lstCorrections, &QListWidget::itemDoubleClicked, this,
            &FrmDataVerification::lstCorrections_DblClick);
    connect(butReload, &QPushButton::clicked, this, &FrmDataVerification::butReload_Click);
    connect(butCloseForm, &QPushButton::clicked, this, &FrmDataVerification::butCloseForm_Click);
}

FrmDataVerification::~FrmDataVerification() = default;

QWidget* FrmDataVerification::makeGeneralTab()
{
    Frame1 = named<QGroupBox>("Frame1", "Key");
    Text2 = readOnlyText(
        "The following key explains the results from comparing the values between the report and the cube.",
        "Text2", 3);
    Text3 = readOnlyText("Green   = Values are the same\n"
                         "Orange = Values are different\n"
                         "Red       = Cube contains no value\n"
                         "White    = Cells not in report range, ignored\n",
                         "Text3", 4);
    auto* key = new QVBoxLayout(Frame1);
    key->addWidget(Text2);
    key->addWidget(Text3);
    key->addStretch();

    Label4 = named<QLabel>("Label4", "Compare the cell colours in the worksheet with the key on the right\n"
                                     "Move your mouse over cells to view cube values.\n"
                                     "Click on a cell to review details and modify data coordinates.\n"
                                     "Click on the 'Reload' tab to reload data");
    Label4->setWordWrap(true);

    // `lblCorrect` and `lblPerc` are only placed here, not created, so they must exist before the
    // constructor builds this tab.
    auto* percentage = new QHBoxLayout;
    percentage->addWidget(lblCorrect);
    percentage->addWidget(lblPerc, 1);
    auto* left = new QVBoxLayout;
    left->addWidget(Label4);
    left->addStretch();
    left->addLayout(percentage);
    auto* tab = new QWidget;
    auto* layout = new QHBoxLayout(tab);
    layout->addLayout(left, 1);
    layout->addWidget(Frame1, 1);
    return tab;
}

QWidget* FrmDataVerification::makeReviewTab()
{
    Label3 = named<QLabel>("Label3", "Current Cube Data Value");
    lblCubeValue = named<QLabel>("lblCubeValue");
    lblCubeValue->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lblCurrentCoords = named<QLabel>("lblCurrentCoords", "Current Data Coordinates for ");
    Label1 = named<QLabel>("Label1", "Dimensions");
    lstDimensions = named<QComboBox>("lstDimensions");
    lstMembers = named<QListWidget>("lstMembers");
    HVDimEditCtrl1 = named<HVDimEditCtrl>("HVDimEditCtrl1");
    Label5 = named<QLabel>(
        "Label5", "To modify data coordinates, select the dimension and its member in the windows to the "
                  "right");
    Label5->setWordWrap(true);

    auto* details = new QGridLayout;
    details->addWidget(Label3, 0, 0);
    details->addWidget(lblCubeValue, 0, 1);
    details->addWidget(lblCurrentCoords, 1, 0, 1, 2);
    details->addWidget(lstMembers, 2, 0, 1, 2);
    details->addWidget(Label1, 3, 0);
    details->addWidget(lstDimensions, 3, 1);
    details->addWidget(Label5, 4, 0, 1, 2);
    details->setColumnStretch(1, 1);
    details->setRowStretch(2, 1);
    auto* tab = new QWidget;
    auto* layout = new QHBoxLayout(tab);
    layout->addLayout(details, 1);
    layout->addWidget(HVDimEditCtrl1, 1);
    return tab;
}

QWidget* FrmDataVerification::makeReloadTab()
{
    Label2 = named<QLabel>("Label2", "Modified Cells");
    lstCorrections = named<QListWidget>("lstCorrections");
    Label6 = named<QLabel>("Label6", "Double click on cell reference to the left to undo change");
    Label6->setWordWrap(true);
    butReload = named<QPushButton>("butReload", "Reload Data");

    auto* list = new QVBoxLayout;
    list->addWidget(Label2);
    list->addWidget(lstCorrections, 1);
    auto* side = new QVBoxLayout;
    side->addWidget(Label6);
    side->addStretch();
    side->addWidget(butReload);
    auto* tab = new QWidget;
    auto* layout = new QHBoxLayout(tab);
    layout->addLayout(list, 1);
    layout->addLayout(side, 1);
    return tab;
}

void FrmDataVerification::showModeless()
{
    // Loading happens once, before the first show; later calls only show the window again, with
    // the cell and corrections it had.
    if (!m_loaded) {
        m_loaded = true;
        Form_Load();
        // An error while loading has closed the dialog for good.
        if (isClosed())
            return;
    }
    show();
}

void FrmDataVerification::Form_Load()
{
    const HandlerScope running(*this);
    m_errorPath.run([&] {
        // While this is set, `followSelection` does not turn to the Review tab, so the dialog
        // opens on General. The rollback restores the flag when a step throws, too.
        const QScopedValueRollback loading(isLoading, true);
        followSpreadsheetSelection();
        updateCorrectList();
        activatePickCoord();
        QCoreApplication::processEvents();
        // When a validation opens the dialog it is still running, and this shows no cell.
        followSelection(m_state.excelApp->activeCell());
    });
}

void FrmDataVerification::Form_Activate()
{
    // The window is on top from the start, by its flags.
    skipActivationAfterError(m_state);
}

void FrmDataVerification::xlEvents_SheetSelectionChange(Worksheet*, const Range& Target)
{
    const HandlerScope running(*this);
    m_errorPath.run([&] { followSelection(Target); });
}

void FrmDataVerification::followSelection(const Range& Target)
{
    // Returns before anything is cleared, so selection events during a validation leave the shown
    // cell and its coordinates as they were.
    if (m_state.validationRunning)
        return;
    // Both are emptied before any check, so that each early return or error below leaves no
    // selected cell for which `savePickCoord` could store a pick.
    cellCoords.reset();
    selectedCell = Range();
    if (Target.isNull() || Target.count() != 1) {
        enableReview(false);
        return;
    }
    if (!m_state.theCube)
        throw Error(moduleName, "There is no cube.");
    // The labels of the sheet that was clicked, which is the copy of the report.
    cellCoords = getCoordsForCellFast(m_state, m_state.validationSheetName, Target);
    // `selectedCell` is still null here, so the incomplete coordinates that stay in `cellCoords`
    // cannot become a correction.
    if (!cellCoords->isComplete()) {
        enableReview(false);
        return;
    }

    // Our own highlighting below raises selection events, and filling the member editor may raise picks.
    const FlagScope running(m_state.validationRunning);
    // A sheet for which the cube keeps no report range gives a null `inReport`.
    const std::optional<DataRange> reportRange = m_state.theCube->reportRange(m_state.validationSheetName);
    const Range inReport = reportRange ? stringToRange(m_state, reportRange->address) : Range();
    if (!inRange(Target, inReport)) {
        enableReview(false);
    } else if (const Comment* comment = Target.comment(); !comment) {
        // A cell that the validation did not compare. It does not become the selected cell, so a pick now
        // has no cell to be kept for.
        lblCubeValue->setText("Data Value Correct");
        enableReview(true);
    } else {
        // Must be set before `activatePickCoord`, which looks for an earlier correction under this
        // cell's address.
        selectedCell = Target;
        lblCurrentCoords->setText("Selected Cell Information (" + Target.address() + ")");
        const std::optional<ValidationComment> outcome = parseValidationComment(comment->text);
        // A comment that cannot be parsed and one that records a missing cube value show the same
        // text.
        lblCubeValue->setText(outcome && outcome->outcome != ValidationComment::Outcome::NoValue
                                  ? outcome->cubeText
                                  : QStringLiteral("Unknown Data Value"));
        // The report's own labels, which also shows the user, by selecting them, where they lie.
        cellCoords = getCoordsForCellFast(m_state, theSheetName, Target, true, labelWorkbook());
        // Runs while `validationRunning` is set, so when it puts the cell's member into the
        // editor, a pick raised by that is ignored instead of being saved as a correction.
        activatePickCoord();
        enableReview(true);
    }
    // Leaving General makes `SSTab1_Click` call `followSelection` again. `validationRunning` is
    // still set at this point, so that inner call returns at once; if the flag were let go
    // earlier, the same cell would be worked through twice.
    if (!isLoading)
        SSTab1->setCurrentIndex(reviewTab);
}

void FrmDataVerification::enableReview(bool isEnabled)
{
    // The member editor is switched through its own edit setting, while the other controls are
    // disabled as widgets. Their contents are not cleared, so they go on showing the last cell,
    // greyed.
    HVDimEditCtrl1->setEditEnabled(isEnabled);
    for (QWidget* control : std::initializer_list<QWidget*>{lstDimensions, Label1, lblCubeValue, Label3,
                                                            lstMembers, lblCurrentCoords})
        control->setEnabled(isEnabled);
}

void FrmDataVerification::updateCorrectList()
{
    // The selection is kept by row, not by address. With A1, B2, C3 listed and the first row
    // selected, correcting A1 again gives B2, C3, A1, and the first row is now B2.
    const int selected = lstCorrections->currentRow();
    lstCorrections->clear();
    lstCorrections->addItems(m_state.correctedCells);
    if (selected != -1)
        lstCorrections->setCurrentRow(selected);
}

void FrmDataVerification::activatePickCoord()
{
    HVDimEditCtrl1->setFlagB(false);
    HVDimEditCtrl1->setFlagC(false);
    HVDimEditCtrl1->setPickOnly(true);
    lstDimensions->clear();
    lstMembers->clear();
    if (!m_state.theCube)
        throw Error(moduleName, "There is no cube.");
    const Cube& cube = *m_state.theCube;

    // Coordinates that `correctedCoordinates` finds for the address take the place of those read
    // from the labels, so a cell clicked again shows the members picked for it. When it finds
    // none, `cellCoords` stays as it was.
    if (!selectedCell.isNull()) {
        if (std::optional<CellCoordinates> corrected =
                correctedCoordinates(m_state, selectedCell.address(), cellCoords.value_or(CellCoordinates())))
            cellCoords = std::move(corrected);
    }
    // Without coordinates, as when the form loads, every dimension of the cube is offered; the
    // index runs from 1 up to and including the count.
    if (!cellCoords) {
        for (int index = 1; index <= cube.dimensionCount(); ++index)
            if (const Dimension* dimension = cube.dimension(index))
                lstDimensions->addItem(dimension->name());
    } else {
        // A coordinate whose dimension the cube does not know is left out, so a position in the
        // list need not be the position in `cellCoords`. That is why the handlers search by name
        // through `coordinateOf`.
        for (const DataCell& coordinate : cellCoords->cells())
            if (const Dimension* dimension = cube.dimensionByName(coordinate.dimension))
                lstDimensions->addItem(dimension->name());
        fillMemberLines();
    }
    // The list selects its first entry by itself; a single one stays unselected.
    lstDimensions->setCurrentIndex(-1);
    // With a single dimension nothing is selected and the member editor is not set here; the user
    // has to choose the entry.
    if (lstDimensions->count() > 1) {
        lstDimensions->setCurrentIndex(0);
        lstDimensions_Click();
    }
    // What is shown now was read, not picked, so leaving the Review tab stores nothing until the
    // user picks a member.
    coordsChanged = false;
}

void FrmDataVerification::fillMemberLines()
{
    lstMembers->clear();
    if (!cellCoords || !m_state.theCube)
        return;
    // A line appears only for a coordinate whose dimension and member are both found in the cube,
    // so there may be fewer lines than coordinates.
    for (const DataCell& coordinate : cellCoords->cells()) {
        const Dimension* dimension = m_state.theCube->dimensionByName(coordinate.dimension);
        if (const Member* member = dimension ? dimension->memberByPath(coordinate.member) : nullptr)
            lstMembers->addItem(dimension->name() + " = " + member->fullPathI());
    }
}

void FrmDataVerification::lstDimensions_Click()
{
    const HandlerScope running(*this);
    m_errorPath.run([&] {
        Dimension* dimension =
            m_state.theCube ? m_state.theCube->dimensionByName(lstDimensions->currentText()) : nullptr;
        if (!dimension)
            return;
        // The editor gets the dimension even when no cell is being reviewed, so its members can be
        // browsed; the current member is set only when `cellCoords` has a coordinate for that
        // dimension.
        HVDimEditCtrl1->setDimension(dimension);
        if (!cellCoords)
            return;
        const int at = coordinateOf(*cellCoords, dimension->name());
        if (at < 0)
            return;
        HVDimEditCtrl1->setCurrentMember(
            dimension->memberByPath(cellCoords->cells()[std::size_t(at)].member));
    });
}

void FrmDataVerification::HVDimEditCtrl1_selectedMember(Member* theMember)
{
    const HandlerScope running(*this);
    m_errorPath.run([&] {
        // Without a selected cell the coordinates shown belong to no cell that a pick could correct.
        if (m_state.validationRunning || !cellCoords || selectedCell.isNull() || !theMember)
            return;
        const Dimension* dimension = theMember->dimension();
        const int at = dimension ? coordinateOf(*cellCoords, dimension->name()) : -1;
        if (at < 0)
            return;
        // Set before `savePickCoord` is called below, which returns without storing anything while
        // this is false.
        coordsChanged = true;
        DataCell& coordinate = cellCoords->cells()[std::size_t(at)];
        // The path has the form that `memberByPath` looks up in `fillMemberLines` and
        // `lstDimensions_Click`; the caption is replaced with it so that both name the same
        // member.
        coordinate.member = theMember->fullPathI();
        coordinate.memberCaption = theMember->caption();
        fillMemberLines();
        savePickCoord();
    });
}

void FrmDataVerification::savePickCoord()
{
    // Called after each pick and on leaving the Review tab; it stores only when a member was
    // picked since the coordinates were last filled in and a cell is selected.
    if (!coordsChanged || selectedCell.isNull() || !cellCoords)
        return;
    const QString address = selectedCell.address();
    if (!m_state.correctedCoords)
        m_state.correctedCoords.emplace();
    // The cell's whole set of coordinates is stored, not just the changed dimension, so a second
    // pick for another dimension of the cell replaces the entry with one that holds both.
    m_state.correctedCoords->insert_or_assign(address, *cellCoords);
    // A cell corrected again moves to the end.
    m_state.correctedCells.removeAll(address);
    m_state.correctedCells.append(address);
    updateCorrectList();
}

void FrmDataVerification::SSTab1_Click(int PreviousTab)
{
    const HandlerScope running(*this);
    m_errorPath.run([&] {
        // Only the tab that was left decides. Leaving General takes up the cell that is active in
        // the spreadsheet, leaving Review stores a pending pick, and leaving Reload does nothing.
        if (PreviousTab == generalTab) {
            if (!m_state.excelApp)
                throw Error(moduleName, "The spreadsheet is not available.");
            followSelection(m_state.excelApp->activeCell());
        } else if (PreviousTab == reviewTab) {
            savePickCoord();
        }
    });
}

void FrmDataVerification::lstCorrections_DblClick()
{
    const HandlerScope running(*this);
    m_errorPath.run([&] {
        const int row = lstCorrections->currentRow();
        if (row < 0)
            return;
        // The copy keeps its marks, and the fact table its figures, until the data is reloaded.
        const QString address = lstCorrections->item(row)->text();
        // A correction lives in two places, the coordinates by address and the ordered list of
        // addresses. Both must lose it, or the list would show a cell without coordinates, or a
        // hidden correction would remain.
        if (m_state.correctedCoords)
            m_state.correctedCoords->erase(address);
        m_state.correctedCells.removeAll(address);
        // `takeItem` hands the item over to the caller, so it is deleted here. The address was
        // copied out of it beforehand, and the other rows need no refill.
        delete lstCorrections->takeItem(row);
    });
}

void FrmDataVerification::butReload_Click()
{
    // Tested before the handler's scope and error path begin, so a refused click changes nothing.
    if (wizardAtWork())
        return;
    const HandlerScope running(*this);
    m_errorPath.run([&] {
        const WaitCursor wait(m_state.excelApp);
        // The order matters: the old copy is closed first, then the report's sheet is brought to
        // the front, because the load works on the active workbook.
        closeActiveValidationCopy(m_state.excelApp);
        // The control loads the active workbook's sheet of that name, and says so when there is none: the
        // report's own workbook may have been closed since the check.
        if (Worksheet* report = checkedSheet())
            report->activate();
        // Without a control, or when the reload reports false, no new copy is made; the old one
        // has been closed by then.
        if (!theControl || !theControl->reloadData(m_state.validationSheetName))
            return;
        // The user may have closed the dialog while the sheet loaded.
        if (isClosed())
            return;
        // The call needs somewhere to put its counts; this handler does not read them.
        long badErrors = 0;
        long goodErrors = 0;
        // This dialog stays open and follows the selection on the new copy.
        theControl->createValidationSheet(m_state.validationSheetName, true, true, badErrors, goodErrors);
    });
}

void FrmDataVerification::butCloseForm_Click()
{
    const HandlerScope running(*this);
    m_errorPath.run([&] { closeWithCopy(false); });
}

void FrmDataVerification::forget()
{
    // Drops the cell and its coordinates together, so that a later pick finds nothing to correct.
    // Corrections already stored in the shared state are not touched.
    cellCoords.reset();
    selectedCell = Range();
}

} // namespace quorlin

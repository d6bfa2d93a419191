/*
 * Offers the sheets of the active workbook and writes the user's choice straight onto one
 * dimension. showModeless fills the list once through Form_Load; the handlers that change the
 * dimension look it up afresh through dimension(), so new values of `selectedDim` or `aDim` count
 * from the next action on. A selection in the spreadsheet first records a range and then joins the
 * path of the OK button. The owner is told of OK or Cancel only while `theControl` is set, and
 * closeEvent clears it together with the event connection.
 */
#include "dialogs/FrmWorksheets.h"

#include "dialogs/WorksheetChoice.h"
#include "foundation/AddressString.h"
#include "foundation/DialogPositions.h"
#include "foundation/SharedState.h"
#include "foundation/WizardCallbacks.h"
#include "platform/cube/Cube.h"
#include "platform/sheet/Application.h"
#include "platform/sheet/Workbook.h"
#include "platform/sheet/Worksheet.h"
#include "platform/system/Error.h"
#include "platform/system/Prompts.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace quorlin {

namespace {

// Looked up on each call and not kept, so it follows whichever workbook is active at that moment.
// It throws when there is none, so callers can use the reference unchecked.
Workbook& activeWorkbook(const SharedState& state)
{
    Workbook* workbook = state.excelApp ? state.excelApp->activeWorkbook() : nullptr;
    if (!workbook)
        throw Error("frmGetExcelSheets", "No workbook is open.");
    return *workbook;
}

} // namespace

FrmWorksheets::FrmWorksheets(SharedState& state, Prompts& prompts, QWidget* parent)
    : QDialog(parent),
      m_state(state),
      m_prompts(prompts),
      m_errorPath(*state.errors, "frmGetExcelSheets", Closer::dialog(*this))
{
    setObjectName("frmWorksheets");
    setWindowTitle("Select Members ...");
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_DeleteOnClose);

    Frame1 = new QGroupBox;
    Frame1->setObjectName("Frame1");
    Label1 = new QLabel("Select worksheet to use");
    Label1->setObjectName("Label1");
    lstSheets = new QListWidget;
    lstSheets->setObjectName("lstSheets");
    lstSheets->setSelectionMode(QAbstractItemView::MultiSelection);
    Label1->setBuddy(lstSheets);
    chkSheetName = new QCheckBox("Use selected worksheet names as list");
    chkSheetName->setObjectName("chkSheetName");
    butSelectAll = new QPushButton("Select All");
    butSelectAll->setObjectName("butSelectAll");
    butUnselectAll = new QPushButton("Unselect All");
    butUnselectAll->setObjectName("butUnselectAll");
    butWSOk = new QPushButton("OK");
    butWSOk->setObjectName("butWSOk");
    butWSOk->setDefault(true);
    butWSCancel = new QPushButton("Cancel");
    butWSCancel->setObjectName("butWSCancel");

    auto* selecting = new QHBoxLayout;
    selecting->addWidget(butSelectAll);
    selecting->addWidget(butUnselectAll);
    selecting->addStretch();
    auto* frame = new QVBoxLayout(Frame1);
    frame->addWidget(Label1);
    frame->addWidget(lstSheets, 1);
    frame->addWidget(chkSheetName);
    frame->addLayout(selecting);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(butWSOk);
    buttons->addWidget(butWSCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame1, 1);
    layout->addLayout(buttons);

    // Each call links just one pair, so the pairs are given in order to form a chain. The widgets
    // must share a window by now, which the layouts above have seen to.
    setTabOrder(lstSheets, chkSheetName);
    setTabOrder(chkSheetName, butSelectAll);
    setTabOrder(butSelectAll, butUnselectAll);
    setTabOrder(butUnselectAll, butWSOk);
    setTabOrder(butWSOk, butWSCancel);
    lstSheets->setFocus();

    connect(butSelectAll, &QPushButton::clicked, this, &FrmWorksheets::butSelectAll_Click);
    connect(butUnselectAll, &QPushButton::clicked, this, &FrmWorksheets::butUnselectAll_Click);
    // toggled also fires when code changes the box, unlike clicked, which is why the handler has
    // to test m_isLoading.
    connect(chkSheetName, &QCheckBox::toggled, this, &FrmWorksheets::chkSheetName_Click);
    connect(butWSOk, &QPushButton::clicked, this, &FrmWorksheets::butWSOk_Click);
    connect(butWSCancel, &QPushButton::clicked, this, &FrmWorksheets::butWSCancel_Click);
}

void FrmWorksheets::setXlApp(Application* xlApp)
{
    if (xlApp == m_xlApp)
        return;
    // Dropping the old connection first keeps one selection from being handled twice.
    disconnect(m_selectionEvents);
    m_xlApp = xlApp;
    if (m_xlApp) {
        m_selectionEvents = connect(m_xlApp, &Application::sheetSelectionChange, this,
                                    &FrmWorksheets::xlApp_SheetSelectionChange);
    }
}

void FrmWorksheets::showModeless()
{
    if (m_loaded) {
        show();
        return;
    }
    m_loaded = true;
    Form_Load();
}

void FrmWorksheets::Form_Load()
{
    m_errorPath.run([&] {
        lstSheets->clear();
        // Must be set before setChecked below, which calls chkSheetName_Click at once; the handler
        // would otherwise write the setting back to the dimension in the middle of the fill.
        m_isLoading = true;
        restoreFormPos(FormTypes::ftWorksheets, *this);
        bool namesUsedElsewhere = false;
        // Any other number leaves the list empty and the box enabled, where dimension() might
        // throw.
        if (selectedDim >= 1 && selectedDim <= 3) {
            const Dimension& dim = dimension();
            chkSheetName->setChecked(dim.useSheetNames());
            for (const SheetEntry& entry : listedSheets(activeWorkbook(m_state), dim.sheets())) {
                // The constructor puts the item into the list, and that has to come first:
                // setSelected has no effect on an item outside a list.
                auto* item = new QListWidgetItem(entry.name, lstSheets);
                item->setSelected(entry.selected);
            }
            // Without a cube there are no other dimensions to compare with, so the box stays
            // enabled.
            namesUsedElsewhere = m_state.theCube && sheetNamesUsedElsewhere(*m_state.theCube, dim);
        }
        chkSheetName->setEnabled(!namesUsedElsewhere);
        m_isLoading = false;
    });
    // Also when an error cut the load short.
    m_isLoading = false;
}

void FrmWorksheets::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Coming back from being minimised is no activation.
    if (!event->spontaneous())
        Form_Activate();
}

void FrmWorksheets::Form_Activate()
{
    if (skipActivationAfterError(m_state))
        return;
    m_errorPath.run([&] { raise(); });
}

// Relies on the list's MultiSelection mode; with single selection each row would replace the one
// before and only the last would stay selected.
void FrmWorksheets::selectAll(bool selected)
{
    for (int row = 0; row < lstSheets->count(); ++row)
        lstSheets->item(row)->setSelected(selected);
}

void FrmWorksheets::butSelectAll_Click()
{
    m_errorPath.run([&] { selectAll(true); });
}

void FrmWorksheets::butUnselectAll_Click()
{
    m_errorPath.run([&] { selectAll(false); });
}

void FrmWorksheets::chkSheetName_Click()
{
    if (m_isLoading)
        return;
    m_errorPath.run([&] {
        const bool useNames = chkSheetName->isChecked();
        // Ticking the box with five sheets listed and none selected selects row 0, so that OK has
        // a name to work with. An empty list has no row 0 and is passed over.
        if (useNames && lstSheets->selectedItems().isEmpty() && lstSheets->count() > 0)
            lstSheets->item(0)->setSelected(true);
        // Stays as set even when the picker is cancelled.
        dimension().setUseSheetNames(useNames);
    });
}

void FrmWorksheets::butWSOk_Click()
{
    m_errorPath.run([&] {
        // Collected by row and not by click: with rows Jan, Feb and Mar, clicking Mar and then Jan
        // gives Jan, Mar. The first name, here Jan, is the sheet that is looked up and activated
        // below.
        QStringList names;
        for (int row = 0; row < lstSheets->count(); ++row) {
            if (lstSheets->item(row)->isSelected())
                names << lstSheets->item(row)->text();
        }
        if (names.isEmpty()) {
            m_prompts.error("Please select a sheet worksheet to select members from");
            return;
        }
        if (!sheetFound(names.first())) {
            m_prompts.error(names.first() +
                            " cannot be found.  Please open the correct workbook and try again");
            return;
        }
        // The result of sheet() is used unchecked, which rests on sheetFound having just confirmed
        // this name.
        activeWorkbook(m_state).sheet(names.first())->activate();
        // Stored before the callback, so whatever restoreDimension opens finds the new sheets on
        // the dimension.
        dimension().setSheets(names);
        saveFormPos(FormTypes::ftWorksheets, *this);
        if (theControl)
            theControl->restoreDimension();
        // Sheet names used as members need no cell range, so there is no range dialog to wait for
        // and the picker closes itself.
        if (chkSheetName->isChecked())
            close();
    });
}

bool FrmWorksheets::sheetFound(const QString& sheetName)
{
    return m_errorPath.run([&] {
        if (hasSheetNamed(activeWorkbook(m_state), sheetName))
            return true;
        m_prompts.error(sheetName + " could not be found.  Please press cancel and try again");
        return false;
    });
}

void FrmWorksheets::butWSCancel_Click()
{
    m_errorPath.run([&] {
        saveFormPos(FormTypes::ftWorksheets, *this);
        // Has to come before close(), because closeEvent clears `theControl` and the owner would
        // then never be called.
        if (theControl)
            theControl->restoreForm();
        theControl = nullptr;
        setXlApp(nullptr);
        close();
    });
}

// close() alone would neither save the place nor call restoreForm, so Escape takes the whole
// Cancel path.
void FrmWorksheets::reject()
{
    butWSCancel_Click();
}

void FrmWorksheets::xlApp_SheetSelectionChange(Worksheet* Sh, const Range& Target)
{
    // Hidden behind a range dialog, the picker must leave that dialog's recorded range alone.
    if (!isVisible())
        return;
    m_errorPath.run([&] {
        // A refused selection changes nothing on the dimension and leaves the picker open for
        // another try.
        if (!isMemberSelection(Target)) {
            m_prompts.error(
                "Only selections with either a single row, or a single column are supported at this "
                "time");
            return;
        }
        // Recorded before OK runs, since OK calls the owner back and the range must be in place by
        // then. It stays recorded when OK stops because no sheet is selected in the list.
        dimension().setSheetRange({Sh->name(), rangeToString(Target)});
        butWSOk_Click();
    });
}

void FrmWorksheets::closeEvent(QCloseEvent* event)
{
    // After Cancel both are already null and setXlApp returns at once, so doing it again does no
    // harm.
    theControl = nullptr;
    setXlApp(nullptr);
    // Not the dialog's own handling, which would take the close box for Escape.
    QWidget::closeEvent(event);
}

// Works from the cube as it is at the time of the call. A null result becomes an exception, which
// ends the handler through its error path.
Dimension& FrmWorksheets::dimension() const
{
    Dimension* dim = capturedDimension(m_state.theCube.get(), selectedDim, aDim);
    if (!dim)
        throw Error("frmGetExcelSheets", "The dimension to capture members for does not exist.");
    return *dim;
}

} // namespace quorlin

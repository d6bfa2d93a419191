/*
 * Shows the active sheet's report range, follows the user's selection and hands the final address
 * to an owner. showModeless loads the dialog once, and each activation then displays and selects
 * the report range. `theControl` doubles as the mark that an address is still owed: OK and
 * closeEvent both empty it before they call restoreData, so the first of them delivers and the
 * other finds null.
 */
#include "dialogs/FrmDataRange.h"

#include "foundation/AddressString.h"
#include "foundation/DialogPositions.h"
#include "foundation/ReportRange.h"
#include "foundation/SharedState.h"
#include "foundation/WaitCursor.h"
#include "foundation/WizardCallbacks.h"
#include "platform/cube/Cube.h"
#include "platform/sheet/Application.h"
#include "platform/sheet/Worksheet.h"
#include "platform/system/Error.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <utility>

namespace quorlin {

// A missing sheet or cube is an error, not an empty result. A recorded range wins even when its
// address is empty; the default is asked for only when there is no record at all.
std::optional<DataRange> shownReportRange(SharedState& state)
{
    const Worksheet* sheet = state.excelApp ? state.excelApp->activeSheet() : nullptr;
    if (!sheet)
        throw Error("frmGetDataRange", "No worksheet is active.");
    if (!state.theCube)
        throw Error("frmGetDataRange", "There is no cube.");
    if (std::optional<DataRange> recorded = state.theCube->reportRange(sheet->name()))
        return recorded;
    return makeDataRangeForSheet(state, sheet->name());
}

FrmDataRange::FrmDataRange(SharedState& state, QWidget* parent)
    : QDialog(parent), m_state(state), m_errorPath(*state.errors, "frmGetDataRange", Closer::dialog(*this))
{
    setObjectName("frmDataRange");
    setWindowTitle("Select Report Range...");
    setWindowFlag(Qt::WindowStaysOnTopHint);
    // Acts on close(), not on hide(), so a dialog that butOK_Click has hidden lives on until
    // something closes it.
    setAttribute(Qt::WA_DeleteOnClose);

    lblRange = new QLabel;
    lblRange->setObjectName("lblRange");
    lblRange->setWordWrap(true);
    lblRange->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Room for "Selected Range : " and a few areas before the text wraps.
    lblRange->setMinimumWidth(fontMetrics().horizontalAdvance("Selected Range : $AB$1000:$XFD$1048576"));
    butOK = new QPushButton("OK");
    butOK->setObjectName("butOK");
    butOK->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(butOK);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblRange, 1);
    layout->addLayout(buttons);

    connect(butOK, &QPushButton::clicked, this, &FrmDataRange::butOK_Click);
}

// The old connection is cut before a new one is made, so at most one sheet feeds the label. Null
// only disconnects.
void FrmDataRange::setXlSheet(Worksheet* xlSheet)
{
    if (xlSheet == m_xlSheet)
        return;
    disconnect(m_selectionEvents);
    m_xlSheet = xlSheet;
    if (m_xlSheet) {
        m_selectionEvents =
            connect(m_xlSheet, &Worksheet::selectionChange, this, &FrmDataRange::xlSheet_SelectionChange);
    }
}

void FrmDataRange::showModeless()
{
    if (m_loaded) {
        show();
        return;
    }
    // Set before loading, so a second call takes the plain show() path whatever became of the
    // load.
    m_loaded = true;
    Form_Load();
}

void FrmDataRange::Form_Load()
{
    // The window is on top from the start, by its flags.
    m_errorPath.run([&] { restoreFormPos(FormTypes::ftDataRange, *this); });
}

void FrmDataRange::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Coming back from being minimised is no activation.
    if (!event->spontaneous())
        Form_Activate();
}

void FrmDataRange::Form_Activate()
{
    if (skipActivationAfterError(m_state))
        return;
    m_errorPath.run([&] {
        const WaitCursor wait(m_state.excelApp);
        const std::optional<DataRange> range = shownReportRange(m_state);
        if (!range)
            return;
        lblRange->setText(range->address);
        // An empty address still goes to the label, but there are no cells to select, so the
        // spreadsheet's selection is left alone.
        if (!range->address.isEmpty())
            stringToRange(m_state, range->address).select();
    });
}

void FrmDataRange::xlSheet_SelectionChange(const Range&)
{
    // The application's selection, which is what OK hands back.
    m_errorPath.run([&] { lblRange->setText("Selected Range : " + selectedAddress()); });
}

void FrmDataRange::butOK_Click()
{
    m_errorPath.run([&] {
        hide();
        // The address is read and the sheet released before restoreData runs, because that call
        // closes this dialog. Nothing of the dialog is used after it.
        const QString address = selectedAddress();
        setXlSheet(nullptr);
        WizardCallbacks* owner = std::exchange(theControl, nullptr);
        if (owner)
            owner->restoreData(address);
    });
}

// Goes through close() so that closeEvent runs and Escape, too, hands the selection back and
// remembers the place.
void FrmDataRange::reject()
{
    close();
}

void FrmDataRange::closeEvent(QCloseEvent* event)
{
    m_errorPath.run([&] {
        // Released before the call: restoreData closes this dialog again, and must find no owner then.
        if (WizardCallbacks* owner = std::exchange(theControl, nullptr))
            owner->restoreData(selectedAddress());
        setXlSheet(nullptr);
        saveFormPos(FormTypes::ftDataRange, *this);
    });
    // Not the dialog's own handling, which would take the close box for Escape.
    QWidget::closeEvent(event);
}

// Reads the live selection of the application, which can lie on another sheet than `xlSheet`.
// Throws when there is no application to ask.
QString FrmDataRange::selectedAddress() const
{
    if (!m_state.excelApp)
        throw Error("frmGetDataRange", "The spreadsheet is not available.");
    return rangeToString(m_state.excelApp->selection());
}

} // namespace quorlin

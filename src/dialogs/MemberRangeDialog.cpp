/*
 * Records a spreadsheet selection as a dimension's member range and has the recorded ranges turned
 * into members. Selections come in through the application's signal, or are picked up as the
 * window loads or activates, and meet in handleSelection, which stores them in the dimension. The
 * build buttons therefore take no range from the window: makeMembersWith passes the dimension to
 * buildMembers, hides the window and calls the wizard back. Slots that reach the dimension run
 * inside m_errorPath, because dimension() and activateSheet throw when their target is missing.
 */
#include "dialogs/MemberRangeDialog.h"

#include "dialogs/MemberBuilding.h"
#include "foundation/AddressString.h"
#include "foundation/DialogPositions.h"
#include "foundation/ErrorContext.h"
#include "foundation/NamedWidget.h"
#include "foundation/RangeSpan.h"
#include "foundation/SharedState.h"
#include "platform/cube/Cube.h"
#include "platform/sheet/Application.h"
#include "platform/sheet/Workbook.h"
#include "platform/system/Error.h"
#include "platform/system/Prompts.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace quorlin {
namespace {

const QString selectionMessage =
    QStringLiteral("Only selections with either a single row, or a single column are supported at this time");

} // namespace

// m_kind has to be initialised before m_errorPath, which takes its module name from it. The
// widgets that a single-sheet kind lacks stay null, so later code tests m_lstSelectedWS or
// m_kind.multiSheet before using them.
MemberRangeDialog::MemberRangeDialog(MemberRangeKind kind, ErrorContext& errors, Prompts& prompts,
                                     QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint),
      m_kind(memberRangeKind(kind)),
      m_errors(errors),
      m_prompts(prompts),
      m_errorPath(errors, m_kind.moduleName, Closer::dialog(*this))
{
    setObjectName(m_kind.objectName);
    setWindowTitle(m_kind.caption);
    setModal(false);

    auto* frame = named<QGroupBox>("Frame1");
    auto* grid = new QGridLayout(frame);
    // Counts the grid rows as they are filled. A multi-sheet kind puts the list in row 1, the
    // range box in row 3 and the check box in row 5; a single-sheet kind has the box in row 1 and
    // gives the stretch to the empty row 3.
    int row = 0;
    if (m_kind.multiSheet) {
        m_label1 = named<QLabel>("Label1", "Select worksheet");
        m_lstSelectedWS = named<QListWidget>("lstSelectedWS");
        m_lstSelectedWS->setSelectionMode(QAbstractItemView::SingleSelection);
        m_label1->setBuddy(m_lstSelectedWS);
        grid->addWidget(m_label1, row++, 0);
        grid->addWidget(m_lstSelectedWS, row, 0);
        grid->setRowStretch(row++, 1);
    }
    m_label2 = named<QLabel>("Label2", "Selected member range");
    m_txtRangeSelected = named<QLineEdit>("txtRangeSelected");
    m_txtRangeSelected->setReadOnly(true);
    // QLineEdit has no signal for a double click, so eventFilter watches the box's events.
    m_txtRangeSelected->installEventFilter(this);
    m_label2->setBuddy(m_txtRangeSelected);
    m_label3 = named<QLabel>("Label3", "Double click on range to clear");
    grid->addWidget(m_label2, row++, 0);
    grid->addWidget(m_txtRangeSelected, row++, 0);
    grid->addWidget(m_label3, row++, 0);
    if (m_kind.multiSheet) {
        m_chkRangeWS = named<QCheckBox>("chkRangeWS", "Use same range for all worksheets");
        grid->addWidget(m_chkRangeWS, row++, 0);
    } else {
        // Without a list, the frame's spare height goes below the box and not into it.
        grid->setRowStretch(row, 1);
    }

    m_butNewList = named<QPushButton>("butNewList", "New list");
    m_butAddList = named<QPushButton>("butAddList", "Add to list");
    m_butCancel = named<QPushButton>("butCancel", "Cancel");
    m_butNewList->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_butNewList);
    buttons->addWidget(m_butAddList);
    buttons->addStretch(1);
    buttons->addWidget(m_butCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame, 1);
    layout->addLayout(buttons);

    if (m_lstSelectedWS) {
        setTabOrder(m_lstSelectedWS, m_txtRangeSelected);
        setTabOrder(m_txtRangeSelected, m_chkRangeWS);
        setTabOrder(m_chkRangeWS, m_butNewList);
    } else {
        setTabOrder(m_txtRangeSelected, m_butNewList);
    }
    setTabOrder(m_butNewList, m_butAddList);
    setTabOrder(m_butAddList, m_butCancel);

    // The signal follows the current row, not the mouse, so it also fires when activateForm
    // refills the list.
    if (m_lstSelectedWS) {
        connect(m_lstSelectedWS, &QListWidget::currentRowChanged, this,
                [this] { m_errorPath.run([&] { selectedSheetChanged(); }); });
    }
    connect(m_butNewList, &QPushButton::clicked, this, [this] { buildButton(MemberList::New); });
    connect(m_butAddList, &QPushButton::clicked, this, [this] { buildButton(MemberList::Add); });
    connect(m_butCancel, &QPushButton::clicked, this, [this] { cancel(); });
}

MemberRangeDialog::~MemberRangeDialog() = default;

// Drops the earlier connection first, so that setting an application twice does not handle each
// selection twice. Null just stops the listening.
void MemberRangeDialog::setApplication(Application* xlApp)
{
    disconnect(m_selectionConnection);
    m_xlApp = xlApp;
    if (!xlApp)
        return;
    m_selectionConnection = connect(xlApp, &Application::sheetSelectionChange, this,
                                    [this](Worksheet* sheet, const Range& target) {
                                        // A hidden dialog is not in the user's hands: it leaves the
                                        // selection to whoever shows.
                                        if (!isVisible())
                                            return;
                                        m_errorPath.run([&] { handleSelection(sheet, target); });
                                    });
}

void MemberRangeDialog::showForm()
{
    m_errorPath.run([&] {
        // Taken before anything can show the window. A hidden window is activated by the showEvent
        // that show() causes; one that was showing gets no such event and needs the direct
        // formActivate call.
        const bool wasShowing = isVisible();
        load();
        activateForm();
        if (!isVisible())
            show();
        else if (wasShowing)
            formActivate();
    });
}

void MemberRangeDialog::makeMembers()
{
    m_errorPath.run([&] { makeMembersWith(MemberList::Add); });
}

void MemberRangeDialog::load()
{
    // Only closeEvent clears the flag. A window that was merely hidden after a build comes back
    // where it is, and a multi-sheet one does not take the current selection again.
    if (m_loaded)
        return;
    m_loaded = true;
    restoreFormPos(m_kind.formType, *this);
    m_butNewList->setDefault(true);
    m_butNewList->setFocus();
    // A multi-sheet dialog takes the selection that is current as it opens once; a single-sheet one at
    // every activation.
    if (m_kind.multiSheet)
        handleCurrentSelection();
}

void MemberRangeDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Only a show by the program activates: a window coming back from minimised, or focus coming back
    // from the workbook, would take the selection again and repeat its message.
    if (!event->spontaneous())
        m_errorPath.run([&] { formActivate(); });
}

// A multi-sheet window is only raised here. A single-sheet one also records whatever is selected
// now, so each activation can change the stored range.
void MemberRangeDialog::formActivate()
{
    if (skipActivationAfterError(m_errors.state()))
        return;
    raise();
    if (!m_kind.multiSheet)
        handleCurrentSelection();
}

void MemberRangeDialog::activateForm()
{
    if (m_kind.multiSheet) {
        m_lstSelectedWS->clear();
        m_lstSelectedWS->addItems(dimension().sheets());
        // Making row 0 current runs selectedSheetChanged at once, which activates that sheet in
        // the workbook and writes the box. The box text set below has to come after it, or it
        // would be overwritten.
        if (m_lstSelectedWS->count() > 0)
            m_lstSelectedWS->setCurrentRow(0);
        // Keeps the text before the first line break: "North!A2:A9\r\nSouth!B1:B4" shows as
        // "North!A2:A9". A text without a break stays whole.
        m_txtRangeSelected->setText(dimension().rangeText().section("\r\n", 0, 0));
    }
    if (buttonsNeedDimensionName(m_kind))
        updateButtons();
}

// Runs only from activateForm, so a name given while the window is showing enables the buttons at
// the next showForm.
void MemberRangeDialog::updateButtons()
{
    const bool named = !dimension().name().isEmpty();
    m_butNewList->setEnabled(named);
    m_butAddList->setEnabled(named);
}

void MemberRangeDialog::handleCurrentSelection()
{
    // Without an application or an active sheet there is no selection to take, and the window
    // opens without a message.
    if (!m_xlApp || !m_xlApp->activeSheet())
        return;
    handleSelection(m_xlApp->activeSheet(), m_xlApp->selection());
}

void MemberRangeDialog::handleSelection(Worksheet* sheet, const Range& target)
{
    // One of the two counts must be 1: A2:A9, B1:F1 and the single cell A1 pass, while A1:B2 is
    // refused. A refused selection leaves the stored range and the box as they were.
    if (rangeColCount(target) != 1 && rangeRowCount(target) != 1) {
        m_prompts.error(selectionMessage);
        return;
    }
    // The range is stored under the sheet the selection was made on, which need not be the one
    // picked in the list.
    const DataRange range{sheet->name(), rangeToString(target)};
    dimension().setSheetRange(range);
    switch (boxOnSelection(m_kind)) {
    case BoxOnSelection::Unchanged:
        break;
    case BoxOnSelection::Address:
        m_txtRangeSelected->setText(range.address);
        break;
    case BoxOnSelection::AllRanges:
        m_txtRangeSelected->setText(dimension().rangeText());
        break;
    }
}

void MemberRangeDialog::selectedSheetChanged()
{
    const QListWidgetItem* item = m_lstSelectedWS->currentItem();
    if (!item)
        return;
    // A stored range shows here as its address alone, without the sheet name;
    // forgetRangeOnDoubleClick then has to find the sheet through the list. A sheet without a
    // range empties the box but is still activated, ready for selecting.
    const auto own = dimension().sheetRangeFor(item->text());
    m_txtRangeSelected->setText(own ? own->address : QString());
    activateSheet(own ? own->sheetName : item->text());
}

bool MemberRangeDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_txtRangeSelected && event->type() == QEvent::MouseButtonDblClick)
        m_errorPath.run([&] { forgetRangeOnDoubleClick(); });
    // The double click is not swallowed here: the base class decides whether it goes on to the
    // box.
    return QDialog::eventFilter(watched, event);
}

void MemberRangeDialog::forgetRangeOnDoubleClick()
{
    const QString text = m_txtRangeSelected->text();
    // The box may hold "North!A2:A9", where the bang at index 5 yields "North", or a bare address,
    // where indexOf gives -1 and the listed sheet counts. When a single-sheet box lists several
    // ranges, the first bang picks the first one. The multi-sheet measures kind goes by the list
    // alone.
    const qsizetype bang = text.indexOf('!');
    const QString listed = m_lstSelectedWS && m_lstSelectedWS->currentItem()
                               ? m_lstSelectedWS->currentItem()->text()
                               : QString();
    QString sheetName;
    if (m_kind.multiSheet && isMeasures(m_kind))
        sheetName = listed;
    else if (bang >= 0)
        sheetName = text.left(bang);
    else
        sheetName = listed;
    // An empty box of a single-sheet dialog names no sheet: there is nothing to forget.
    if (sheetName.isEmpty())
        return;
    // Removal comes before the refill, which reads the dimension again. In a multi-sheet dialog
    // the refill also moves the list back to its first sheet.
    dimension().removeSheetRange(sheetName);
    activateForm();
    // The box of a single-sheet dialog lists what stays recorded, not the range just forgotten.
    if (!m_kind.multiSheet)
        m_txtRangeSelected->setText(dimension().rangeText());
}

void MemberRangeDialog::buildButton(MemberList list)
{
    m_errorPath.run([&] {
        // The call-back may close or delete this dialog; what runs after it is copied first.
        const std::function<void()> unloadPicker = m_unloadPicker;
        makeMembersWith(list);
        if (unloadPicker)
            unloadPicker();
    });
}

void MemberRangeDialog::makeMembersWith(MemberList list)
{
    // Copied because closing the window clears m_control through dropInputs, and restoreForm runs
    // before the second call-back is made. With no control set, the window is just hidden.
    WizardCallbacks* control = m_control;
    if (buildMembers(m_errors.state(), dimension(), list, m_prompts) == BuildOutcome::NoRange)
        return;
    // Only a window that has been placed has a place worth remembering.
    if (m_loaded)
        saveFormPos(m_kind.formType, *this);
    // Hiding, unlike closing, keeps the inputs and m_loaded; the selection handler ignores
    // selections from here on because the window is no longer visible.
    hide();
    if (control) {
        control->restoreForm();
        (control->*m_kind.restoreKind)();
    }
}

void MemberRangeDialog::cancel()
{
    m_errorPath.run([&] {
        const std::function<void()> unloadPicker = m_unloadPicker;
        if (m_control)
            m_control->restoreForm();
        // The wizard has been called by now, so the inputs can go. The place must be saved before
        // close(), since closeEvent clears m_loaded; its second dropInputs finds nothing left to
        // do.
        dropInputs();
        if (m_loaded)
            saveFormPos(m_kind.formType, *this);
        close();
        if (unloadPicker)
            unloadPicker();
    });
}

// QDialog calls this for Escape. cancel() ends in close(), so closeEvent must not lead back here.
void MemberRangeDialog::reject()
{
    cancel();
}

void MemberRangeDialog::closeEvent(QCloseEvent* event)
{
    // Not QDialog's: it would take the close box for Cancel.
    dropInputs();
    // Makes the next showForm load afresh: it restores the saved place and, in a multi-sheet
    // dialog, takes the current selection. Closing by the close box saves no place.
    m_loaded = false;
    event->accept();
}

// m_aDim and m_unloadPicker stay set, so a category kind keeps its last dimension until
// setDimension replaces it. Calling this twice does no harm.
void MemberRangeDialog::dropInputs()
{
    m_control = nullptr;
    setApplication(nullptr);
}

// Looks the dimension up on each call, so a replaced cube is noticed. The measures and time kinds
// ignore m_aDim. Callers need no null check, as a missing dimension or cube throws.
Dimension& MemberRangeDialog::dimension() const
{
    Dimension* found = m_aDim;
    if (m_kind.dimensionType != DimensionType::Category) {
        const Cube* cube = m_errors.state().theCube.get();
        found = !cube ? nullptr : isMeasures(m_kind) ? cube->measuresDimension() : cube->timeDimension();
    }
    if (!found)
        throw Error(m_kind.moduleName, "There is no dimension to capture members for.");
    return *found;
}

// A missing application, workbook or sheet all end in the same error, which names the sheet.
void MemberRangeDialog::activateSheet(const QString& name) const
{
    Workbook* workbook = m_xlApp ? m_xlApp->activeWorkbook() : nullptr;
    Worksheet* sheet = workbook ? workbook->sheet(name) : nullptr;
    if (!sheet)
        throw Error(m_kind.moduleName, QString("The worksheet %1 is not open.").arg(name));
    sheet->activate();
}

} // namespace quorlin

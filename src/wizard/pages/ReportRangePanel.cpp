/*
 * Runs the panel that two pages share for picking a report sheet, settling its range and checking
 * it; a constant for each page supplies names, topics, messages and switches. Picking a sheet
 * activates it and puts its recorded or default range in the box, and the box's change signal
 * stores new text in the cube, so the cube and not the panel remembers the range of each sheet.
 * Verifying takes the picked sheet and the text of the box as its input. The button, list and box
 * handlers first offer the action as a hot tip and stop there if it was one.
 */
#include "wizard/pages/ReportRangePanel.h"

#include "build/ReportCells.h"
#include "foundation/AddressString.h"
#include "foundation/FlagScope.h"
#include "foundation/ReportRange.h"
#include "foundation/SharedState.h"
#include "foundation/WaitCursor.h"
#include "platform/cube/Cube.h"
#include "platform/sheet/Application.h"
#include "platform/sheet/Workbook.h"
#include "platform/sheet/Worksheet.h"
#include "platform/system/Prompts.h"
#include "wizard/CubeWork.h"
#include "wizard/WizardContext.h"
#include "wizard/pages/PageWidgets.h"
#include "wizard/pages/SheetLists.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace quorlin {

namespace {

// Holds an entry's verdict as a number beside its icon, because symbolAt could not read it back
// from the icon.
constexpr int symbolRole = Qt::UserRole + 1;

// With dataCheck on, verify asks for an open workbook before it looks at the picked entry, and the
// list is not limited to worksheets.
const ReportRangePanelKind dataPageKind{
    .listName = "lstDataLoadSheets",
    .listTopic = 1601,
    .verifyName = "butLoadData",
    .verifyCaption = "Verify Data Coordinates",
    .verifyTopic = 1602,
    .labelName = "lblRepRange",
    .boxName = "edtDataRange",
    .boxTopic = 1603,
    .selectName = "butSelDataRange",
    .selectTopic = 1604,
    .resetName = "butResetRange",
    .resetTopic = 1605,
    .noSheetMessage = "You must have a workbook open to select a range",
    .dataCheck = true,
    .noPickMessage = "You must have a workbook open to verify data",
    .badRangeMessage = "Please select the range that contains your complete report for data loading.",
    .keyOrder = {ResultSymbol::definiteErrors, ResultSymbol::possibleErrors, ResultSymbol::noErrors,
                 ResultSymbol::notChecked},
    .worksheetsOnly = false,
};

// With dataCheck off, verify goes straight to the test for a picked entry. The key lists the
// symbols in the reverse of the data page's order.
const ReportRangePanelKind rulesPageKind{
    .listName = "lstCalcVerifySheets",
    .listTopic = 1710,
    .verifyName = "butVerifyCalcs",
    .verifyCaption = "Verify Calculations",
    .verifyTopic = 1711,
    .labelName = "lblRepRangeV",
    .boxName = "edtCalcRepRange",
    .boxTopic = 1712,
    .selectName = "butCalcRepRangeBrowse",
    .selectTopic = 1713,
    .resetName = "butCalcResetRange",
    .resetTopic = 1714,
    .noSheetMessage = "You must have a workbook open to select a range for calculations",
    .dataCheck = false,
    .noPickMessage = "Please select a sheet to verify the calculations on",
    .badRangeMessage =
        "Please select the range that contains your complete report for calculation verification.",
    .keyOrder = {ResultSymbol::notChecked, ResultSymbol::noErrors, ResultSymbol::possibleErrors,
                 ResultSymbol::definiteErrors},
    .worksheetsOnly = true,
};

} // namespace

// The constant lasts as long as the program, so a caller may keep the reference.
const ReportRangePanelKind& dataPagePanelKind()
{
    return dataPageKind;
}

const ReportRangePanelKind& rulesPagePanelKind()
{
    return rulesPageKind;
}

ReportRangePanel::ReportRangePanel(const ReportRangePanelKind& kind, WizardContext& context, WizardPage& page)
    : m_kind(kind), m_context(context), m_page(page)
{
    sheetList = named<QTreeWidget>(kind.listName);
    sheetList->setColumnCount(1);
    sheetList->setHeaderLabels({tr("Sheetname")});
    sheetList->setRootIsDecorated(false);
    sheetList->setSelectionMode(QAbstractItemView::SingleSelection);
    sheetList->header()->setStretchLastSection(true);
    verifyButton = named<QPushButton>(kind.verifyName, tr(kind.verifyCaption));
    key = resultKey(tr("Key"), kind.keyOrder);
    key->setObjectName("frakey");
    rangeLabel = named<QLabel>(kind.labelName, tr("Report Range :"));
    rangeBox = named<QLineEdit>(kind.boxName);
    rangeLabel->setBuddy(rangeBox);
    selectButton = named<QPushButton>(kind.selectName, tr("Select Range"));
    resetButton = named<QPushButton>(kind.resetName, tr("Reset to Default"));

    auto* sheets = new QGroupBox(tr("Worksheets"));
    auto* sheetsLayout = new QVBoxLayout(sheets);
    sheetsLayout->addWidget(sheetList, 1);
    sheetsLayout->addWidget(verifyButton, 0, Qt::AlignLeft);

    auto* rangeRow = new QHBoxLayout;
    rangeRow->addWidget(rangeLabel);
    rangeRow->addWidget(rangeBox, 1);
    rangeRow->addWidget(selectButton);
    rangeRow->addWidget(resetButton);

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(sheets, 0, 0);
    layout->addWidget(key, 0, 1, Qt::AlignTop);
    layout->addLayout(rangeRow, 1, 0, 1, 2);
    layout->setColumnStretch(0, 1);
    layout->setRowStretch(0, 1);

    connect(sheetList, &QTreeWidget::itemSelectionChanged, this, &ReportRangePanel::chooseSheet);
    connect(rangeBox, &QLineEdit::textChanged, this, &ReportRangePanel::rangeChanged);
    connect(selectButton, &QPushButton::clicked, this, &ReportRangePanel::selectRange);
    connect(resetButton, &QPushButton::clicked, this, &ReportRangePanel::resetRange);
    connect(verifyButton, &QPushButton::clicked, this, &ReportRangePanel::verify);
    // A press in a line edit emits no signal of its own, so eventFilter has to see it before the
    // box does.
    rangeBox->installEventFilter(this);
    // The sheet list answers a change of entry only; a click on the picked sheet is help all the same.
    m_page.sendTopicOnPress(*sheetList, kind.listTopic);
}

// Rebuilds the list from the sheets visible now. Earlier verdicts are dropped: each entry starts
// as not checked, and none is picked. The text in the range box is left as it was.
void ReportRangePanel::fill()
{
    if (m_context.work)
        m_context.work->showVerdictsIn(m_kind.dataCheck, *this);
    // Keeps chooseSheet, which activates sheets and rewrites the range box, from running while the
    // entries are replaced.
    const QSignalBlocker quiet(sheetList);
    sheetList->clear();
    for (const Worksheet* sheet : visibleSheets(m_context.state.excelApp, m_kind.worksheetsOnly)) {
        auto* entry = new QTreeWidgetItem(sheetList, {sheet->name()});
        entry->setData(0, symbolRole, static_cast<int>(ResultSymbol::notChecked));
        entry->setIcon(0, resultIcon(ResultSymbol::notChecked));
    }
}

// Picks an entry without the effects of a user's pick: with the signals blocked, chooseSheet does
// not run, so neither the active sheet nor the range box changes. A row outside the list, such as
// -1, leaves nothing picked.
void ReportRangePanel::pickEntry(int row)
{
    const QSignalBlocker quiet(sheetList);
    sheetList->clearSelection();
    QTreeWidgetItem* entry = sheetList->topLevelItem(row);
    if (!entry)
        return;
    sheetList->setCurrentItem(entry);
    entry->setSelected(true);
}

int ReportRangePanel::pickedRow() const
{
    const QList<QTreeWidgetItem*> picked = sheetList->selectedItems();
    return picked.isEmpty() ? -1 : sheetList->indexOfTopLevelItem(picked.first());
}

QString ReportRangePanel::pickedSheet() const
{
    const QList<QTreeWidgetItem*> picked = sheetList->selectedItems();
    return picked.isEmpty() ? QString() : picked.first()->text(0);
}

// A name that is not in the list gives row -1, for which Qt returns no entry, so the verdict is
// dropped.
void ReportRangePanel::setSymbolOf(const QString& sheetName, ResultSymbol symbol)
{
    if (QTreeWidgetItem* entry = sheetList->topLevelItem(rowOf(sheetName))) {
        entry->setData(0, symbolRole, static_cast<int>(symbol));
        entry->setIcon(0, resultIcon(symbol));
    }
}

ResultSymbol ReportRangePanel::symbolAt(int row) const
{
    const QTreeWidgetItem* entry = sheetList->topLevelItem(row);
    return entry ? static_cast<ResultSymbol>(entry->data(0, symbolRole).toInt()) : ResultSymbol::notChecked;
}

int ReportRangePanel::entryCount() const
{
    return sheetList->topLevelItemCount();
}

// The name must match exactly, including case; -1 means that there is no such entry.
int ReportRangePanel::rowOf(const QString& sheetName) const
{
    for (int row = 0; row < entryCount(); ++row)
        if (sheetList->topLevelItem(row)->text(0) == sheetName)
            return row;
    return -1;
}

// Also called by resetRange to fetch the default again. Does nothing while no entry is picked.
void ReportRangePanel::chooseSheet()
{
    m_context.errorPath.run([&] {
        if (m_page.sendsHotTip(*sheetList, m_kind.listTopic))
            return;
        const QString sheetName = pickedSheet();
        if (sheetName.isEmpty())
            return;
        SharedState& state = m_context.state;
        const WaitCursor wait(state.excelApp);
        std::optional<DataRange> range = state.theCube->reportRange(sheetName);
        // The sheet may have gone since the list was filled, and the next step uses it without a
        // further test.
        if (!sheetExists(state.excelApp, sheetName))
            return;
        state.excelApp->activeWorkbook()->sheet(sheetName)->activate();
        // A range recorded in the cube wins; the default is worked out only when there is none.
        if (!range)
            range = makeDataRangeForSheet(state, sheetName);
        if (!range)
            return;
        // If this changes the text, rangeChanged runs before the next step and records a default
        // that the cube does not hold yet. The new sheet is already the picked one, so the range
        // goes to the right name.
        rangeBox->setText(range->address);
        // A typed text that is no address stays in the box for the user to mend; nothing is selected.
        if (!range->address.isEmpty() && isValidRange(state, range->address))
            stringToRange(state, range->address).select();
    });
}

// Runs for each change of the text, typed or set by code, and stores it unchecked. Typing A1:B2
// into an empty box stores A, A1, A1:, A1:B and A1:B2 in turn, so whoever reads a recorded range
// must test it first, as chooseSheet does.
void ReportRangePanel::rangeChanged()
{
    m_context.errorPath.run([&] {
        if (m_page.sendsHotTip(*rangeBox, m_kind.boxTopic))
            return;
        const QString sheetName = pickedSheet();
        if (sheetName.isEmpty())
            return;
        Cube& cube = *m_context.state.theCube;
        // Stops the echo when chooseSheet has just shown the recorded range: nothing differs, so
        // nothing is stored.
        const std::optional<DataRange> recorded = cube.reportRange(sheetName);
        if (recorded && recorded->address == rangeBox->text())
            return;
        cube.setReportRange(DataRange{sheetName, rangeBox->text()});
    });
}

// Starts from the sheet that is active in the spreadsheet, so it needs no entry picked in the
// list.
void ReportRangePanel::selectRange()
{
    m_context.errorPath.run([&] {
        if (m_page.sendsHotTip(*selectButton, m_kind.selectTopic))
            return;
        Application* excel = m_context.state.excelApp;
        Worksheet* sheet = excel ? excel->activeSheet() : nullptr;
        if (!sheet) {
            m_context.prompts.error(tr(m_kind.noSheetMessage));
            return;
        }
        // The callback is optional; while it is unset, the press has no further effect.
        if (m_context.showDataRange)
            m_context.showDataRange(*sheet);
    });
}

void ReportRangePanel::resetRange()
{
    m_context.errorPath.run([&] {
        if (m_page.sendsHotTip(*resetButton, m_kind.resetTopic))
            return;
        const QString sheetName = pickedSheet();
        if (sheetName.isEmpty())
            return;
        // Must come before chooseSheet, which would otherwise find the recorded range and show it
        // again in place of the default.
        m_context.state.theCube->removeReportRange(sheetName);
        chooseSheet();
    });
}

// A text that differs from the one shown goes through rangeChanged and is recorded for the picked
// sheet, just as if it had been typed.
void ReportRangePanel::showCapturedAddress(const QString& address)
{
    rangeBox->setText(address);
}

// The tests run from cheap to costly, and each failure ends the run before anything is built. Most
// of them tell the user why; a busy wizard or a failed build returns without a message from here.
void ReportRangePanel::verify()
{
    m_context.errorPath.run([&] {
        if (m_page.sendsHotTip(*verifyButton, m_kind.verifyTopic))
            return;
        SharedState& state = m_context.state;
        if (state.wizardBusy)
            return;
        if (m_kind.dataCheck && !(state.excelApp && state.excelApp->activeWorkbook())) {
            m_context.prompts.error("Please make sure the correct workbook is open and try again");
            return;
        }
        const WaitCursor wait(state.excelApp);
        // Raised only after the busy test above, which would otherwise stop this very run; it
        // holds until the lambda ends, so a press that arrives during the build is ignored.
        const FlagScope busy(state.wizardBusy);
        if (pickedRow() < 0) {
            m_context.prompts.error(m_kind.noPickMessage);
            return;
        }
        const QString sheetName = pickedSheet();
        if (!activatePickedSheet(sheetName))
            return;
        CubeWork& work = *m_context.work;
        work.nameUntitledWhenBlank();
        // The box may hold a half-typed address, so its text is tested here and not when it is
        // recorded.
        if (!isValidRange(state, rangeBox->text())) {
            m_context.prompts.error(m_kind.badRangeMessage);
            return;
        }
        if (!work.buildForCheck(sheetName, m_kind.dataCheck))
            return;
        // The call needs somewhere to put its counts; they are not read here.
        long badErrors = 0;
        long goodErrors = 0;
        // It marks the verdict beside the sheet.
        work.createValidationSheet(sheetName, m_kind.dataCheck, false, badErrors, goodErrors);
    });
}

// Looks the sheet up afresh, because the list may be older than the workbook's present state.
// False means that the user has been told and the caller should stop.
bool ReportRangePanel::activatePickedSheet(const QString& sheetName)
{
    Worksheet* sheet = reportSheet(m_context.state.excelApp, sheetName);
    if (!sheet) {
        m_context.prompts.error(sheetNotFoundMessage(sheetName));
        return false;
    }
    sheet->activate();
    return true;
}

// The numbers are those the handlers pass to sendsHotTip, so both ways to a control's help lead to
// the same topic.
std::vector<WizardPage::HelpTopic> ReportRangePanel::helpTopics() const
{
    return {{sheetList, m_kind.listTopic},
            {verifyButton, m_kind.verifyTopic},
            {rangeBox, m_kind.boxTopic},
            {selectButton, m_kind.selectTopic},
            {resetButton, m_kind.resetTopic}};
}

bool ReportRangePanel::eventFilter(QObject* watched, QEvent* event)
{
    // A click in the box does nothing but answer hot tips.
    if (watched == rangeBox && event->type() == QEvent::MouseButtonPress && inHotTipMode(*rangeBox)) {
        m_context.errorPath.run([&] { m_page.sendsHotTip(*rangeBox, m_kind.boxTopic); });
        // Swallows the press, so that asking for help does not also move the text cursor in the
        // box.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace quorlin

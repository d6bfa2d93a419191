/*
 * Builds the page of calculation rules and carries out its commands. The constructor makes four
 * tabs and, outside the layout, a progress panel that lies over them; `prepare` fills the sheet
 * lists, and `leave` writes the check marks to the cells. The rule list and the calculation tree
 * are filled from the cube when their tab is shown. `butExamine_Click` locks the page, has the
 * report examined and redraws the rule list, but the page stays locked until
 * `butCloseProgress_Click`. Commands with a help topic first ask `sendsHotTip` and stop when it
 * returns true.
 */
#include "wizard/pages/RulesPage.h"

#include "foundation/SharedState.h"
#include "foundation/UpdateLock.h"
#include "platform/controls/OQAutoSaveCtrl.h"
#include "platform/cube/CalculatedCell.h"
#include "platform/cube/Cube.h"
#include "platform/sheet/Workbook.h"
#include "platform/sheet/Worksheet.h"
#include "platform/system/Prompts.h"
#include "rules/RuleExamination.h"
#include "wizard/CubeWork.h"
#include "wizard/WizardContext.h"
#include "wizard/pages/CalculationTree.h"
#include "wizard/pages/PageWidgets.h"
#include "wizard/pages/ProgressTree.h"
#include "wizard/pages/ReportRangePanel.h"
#include "wizard/pages/RuleList.h"
#include "wizard/pages/SheetLists.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <utility>

namespace quorlin {

namespace {

/// An arrow pointing up or down, for the buttons that move a rule.
QIcon arrowIcon(bool up)
{
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(40, 70, 130));
    // Painter coordinates grow downwards, so the tip at y = 2 points up and the one at y = 14
    // points down. The shaft below fills the five pixels the head leaves on its flat side: 9 to 14
    // for up, 2 to 7 for down.
    const QPolygonF head = up ? QPolygonF{QPointF(8, 2), QPointF(14, 9), QPointF(2, 9)}
                              : QPolygonF{QPointF(8, 14), QPointF(14, 7), QPointF(2, 7)};
    painter.drawPolygon(head);
    painter.drawRect(up ? QRectF(6, 9, 4, 5) : QRectF(6, 2, 4, 5));
    return QIcon(picture);
}

QPushButton* pictureButton(const char* name, bool up, const QString& toolTip)
{
    auto* button = named<QPushButton>(name);
    button->setIcon(arrowIcon(up));
    button->setToolTip(toolTip);
    return button;
}

QGroupBox* framed(const QString& title, QWidget* content)
{
    // The frame is made without a parent; the caller puts it into a layout, which gives it one.
    // The content becomes the frame's child in the same way.
    auto* frame = new QGroupBox(title);
    auto* layout = new QVBoxLayout(frame);
    layout->addWidget(content);
    return frame;
}

} // namespace

RulesPage::RulesPage(WizardContext& context, QWidget* parent)
    : WizardPage(7, context, parent), m_examined(std::make_unique<RuleCollections>())
{
    SSTab1 = named<QTabWidget>("SSTab1");
    SSTab1->addTab(buildGeneralTab(), tr("General"));
    SSTab1->addTab(buildRulesTab(), tr("Rules in Report"));
    SSTab1->addTab(buildAllRulesTab(), tr("All Rules"));
    SSTab1->addTab(buildVerificationTab(), tr("Verification"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(headingLabel(tr("Cube Calculation Rules")));
    layout->addWidget(
        wrappedLabel(tr("On this step, you define the calculation rules you want in your cube.")));
    layout->addWidget(SSTab1, 1);
    // Comes after the tabs, whose widgets the panel's progress callback and placement use.
    buildProgressPanel();
    // Connected only now, because a tab widget already reports a change of its current tab when
    // the first tab is added. `shown` holds the tab last reported: going from 0 to 2 and then to 1
    // passes 0 first and 2 next as the previous tab.
    connect(SSTab1, &QTabWidget::currentChanged, this,
            [this, shown = 0](int index) mutable { SSTab1_Click(std::exchange(shown, index)); });
}

// Defined here, where `RuleCollections` and `ProgressTree` are complete types: the header only
// declares them, and the unique pointers need the full types to delete them.
RulesPage::~RulesPage() = default;

const RuleCollections& RulesPage::examinedRules() const
{
    // The reference stays valid across examinations, which assign to the same object, but its
    // contents change with each one.
    return *m_examined;
}

QWidget* RulesPage::buildGeneralTab()
{
    auto* tab = new QWidget;
    auto* guidelines = new QGroupBox(tr("Guidelines"));
    auto* lines = new QVBoxLayout(guidelines);
    lines->addWidget(wrappedLabel(
        tr("If you do not require any calculation rules, click on the 'Next' button to create the cube.")));
    lines->addWidget(wrappedLabel(
        tr("If you want to use your calculations in Excel, click on the 'Rules in Report' tab.")));
    lines->addWidget(wrappedLabel(tr("If you want to review all the rules and optionally define your own "
                                     "calculation rules, click on the 'All Rules' tab.")));
    lines->addWidget(
        wrappedLabel(tr("Once you have defined all your rules, click on the 'Verification' tab to "
                        "check that your calculations rules deliver the desired results.")));
    auto* layout = new QVBoxLayout(tab);
    layout->addWidget(
        wrappedLabel(tr("You use this step in the Cube Wizard to define the calculation rules you require.\n"
                        "The wizard can dynamically generate calculation rules based on the Excel "
                        "calculations in your report.\n"
                        "You can also add your own calculations.")));
    layout->addWidget(guidelines);
    layout->addStretch();
    return tab;
}

QWidget* RulesPage::buildRulesTab()
{
    lstCalcSheets = named<QListWidget>("lstCalcSheets");
    // In this mode each click switches one sheet on or off and leaves the others as they are.
    lstCalcSheets->setSelectionMode(QAbstractItemView::MultiSelection);
    lstRules = named<QListWidget>("lstRules");
    lstCalcCellNames = named<QListWidget>("lstCalcCellNames");
    lstCalcCellNames->hide();
    butExamine = named<QPushButton>("butExamine", tr("Examine Report for Rules"));
    butCopyToClip = named<QPushButton>("butCopyToClip", tr("Copy Rules To Clipboard"));
    butSelectAll = named<QPushButton>("butSelectAll", tr("Select All"));
    butSelectNone = named<QPushButton>("butSelectNone", tr("Select None"));
    butRuleUp = pictureButton("butRuleUp", true, tr("Move the rule up"));
    butRuleDown = pictureButton("butRuleDown", false, tr("Move the rule down"));

    auto* moves = new QVBoxLayout;
    moves->addStretch();
    moves->addWidget(butRuleUp);
    moves->addWidget(butRuleDown);
    moves->addStretch();
    auto* rules = new QGroupBox(tr("Calculation Rules"));
    auto* rulesLayout = new QGridLayout(rules);
    rulesLayout->addWidget(lstRules, 0, 0);
    rulesLayout->addLayout(moves, 0, 1);
    auto* ruleButtons = new QHBoxLayout;
    ruleButtons->addWidget(butSelectAll);
    ruleButtons->addWidget(butSelectNone);
    ruleButtons->addStretch();
    ruleButtons->addWidget(butCopyToClip);
    rulesLayout->addLayout(ruleButtons, 1, 0, 1, 2);

    auto* sheets = new QVBoxLayout;
    sheets->addWidget(framed(tr("Worksheets"), lstCalcSheets), 1);
    sheets->addWidget(butExamine);

    auto* tab = new QWidget;
    auto* layout = new QGridLayout(tab);
    layout->addLayout(sheets, 0, 0);
    layout->addWidget(rules, 0, 1);
    // The hidden list is in the layout so that the tab becomes its parent; while hidden it takes
    // up no room.
    layout->addWidget(lstCalcCellNames, 1, 0);
    layout->addWidget(
        wrappedLabel(tr("Select the worksheets you want to include in the search for calculations "
                        "in your Excel report.\n"
                        "Click on the 'Examine Report for Rules' button to start the search")),
        2, 0, 1, 2);
    layout->setColumnStretch(0, 1);
    layout->setColumnStretch(1, 2);
    layout->setRowStretch(0, 1);

    // `RuleList` keeps references to these four widgets and connects to them at once, so they must
    // exist by now. The page is its parent and deletes it.
    ruleList = new RuleList(m_context, *this, *lstRules, *lstCalcCellNames, *butRuleUp, *butRuleDown);
    connect(butExamine, &QPushButton::clicked, this, &RulesPage::butExamine_Click);
    connect(lstCalcSheets, &QListWidget::itemClicked, this,
            [this] { m_context.errorPath.run([&] { sendsHotTip(*lstCalcSheets, 1708); }); });
    connect(butCopyToClip, &QPushButton::clicked, this, &RulesPage::butCopyToClip_Click);
    connect(butSelectAll, &QPushButton::clicked, this, &RulesPage::butSelectAll_Click);
    connect(butSelectNone, &QPushButton::clicked, this, &RulesPage::butSelectNone_Click);
    return tab;
}

QWidget* RulesPage::buildAllRulesTab()
{
    // The callback looks up `trvCube` when it is called, not when it is made, so it works although
    // the member is assigned only after the tree's constructor returns.
    trvCube = new CalculationTree(m_context, [this] { return sendsHotTip(*trvCube, 1709); });
    auto* tab = new QWidget;
    auto* layout = new QVBoxLayout(tab);
    layout->addWidget(framed(tr("Calculation Rules"), trvCube), 1);
    layout->addWidget(wrappedLabel(tr("Expand the tree to view all members and associated rules.\n"
                                      "Right click on a member name to edit existing or add new rules.")));
    return tab;
}

QWidget* RulesPage::buildVerificationTab()
{
    verification = new ReportRangePanel(rulesPagePanelKind(), m_context, *this);
    auto* tab = new QWidget;
    auto* layout = new QVBoxLayout(tab);
    layout->addWidget(verification, 1);
    layout->addWidget(wrappedLabel(tr("Review your report range by clicking on the 'Select Range' button.\n"
                                      "Select the relevant worksheet and click on the 'Verify Calculations' "
                                      "button to verify your calculation rules.")));
    return tab;
}

void RulesPage::buildProgressPanel()
{
    // A direct child of the page and not of the tabs, so that the Close button still works while
    // the tab widget is disabled.
    fraProgress = named<QFrame>("fraProgress", this);
    fraProgress->setFrameShape(QFrame::StyledPanel);
    fraProgress->setAutoFillBackground(true);
    trvProgress = named<QTreeWidget>("trvProgress");
    trvProgress->setHeaderHidden(true);
    // Every progress line is one line of text: the rows need not be measured one by one at each repaint.
    trvProgress->setUniformRowHeights(true);
    // The sheet list's current entry follows the examination from one chosen sheet to the next.
    m_progress = std::make_unique<ProgressTree>(*trvProgress, [this](int chosenIndex) {
        // `chosenIndex` counts selected rows only. With rows 1, 3 and 4 selected, index 1 passes
        // over row 1 and stops at row 3; `chosen` goes up only on selected rows, because the test
        // before it fails on the others.
        for (int row = 0, chosen = 0; row < lstCalcSheets->count(); ++row) {
            if (lstCalcSheets->item(row)->isSelected() && chosen++ == chosenIndex) {
                // `NoUpdate` moves the current entry without touching the selection, on which the
                // counting above depends.
                lstCalcSheets->setCurrentRow(row, QItemSelectionModel::NoUpdate);
                return;
            }
        }
    });
    butCloseProgress = named<QPushButton>("butCloseProgress", tr("Close"));
    auto* layout = new QVBoxLayout(fraProgress);
    layout->addWidget(trvProgress, 1);
    layout->addWidget(butCloseProgress, 0, Qt::AlignRight);
    fraProgress->hide();
    connect(butCloseProgress, &QPushButton::clicked, this, &RulesPage::butCloseProgress_Click);
}

void RulesPage::resizeEvent(QResizeEvent* event)
{
    WizardPage::resizeEvent(event);
    placeProgressPanel();
}

void RulesPage::placeProgressPanel()
{
    // The panel lies over the tabs, outside the page's layout. Its size is fixed, so that a line added
    // to its tree relays out the panel alone rather than the whole page with its wrapped labels.
    fraProgress->setFixedSize(SSTab1->size());
    // Panel and tabs are both children of the page, so the position needs no conversion.
    fraProgress->move(SSTab1->pos());
}

void RulesPage::prepare()
{
    m_context.errorPath.run([&] {
        // Must come first: the lists below are filled from the active workbook, which may still be
        // the copy that a check left active.
        if (m_context.work)
            m_context.work->activateReportWorkbook();
        int firstSelected = listSheetsWithReportRanges(*lstCalcSheets, m_context.state, true);
        // A negative value means that no sheet was selected; the first one then serves as the
        // starting point for both lists.
        if (firstSelected < 0)
            firstSelected = 0;
        // `NoUpdate` keeps the selection just made for the rule search; a plain change of the
        // current row could alter it.
        if (lstCalcSheets->count() > 0)
            lstCalcSheets->setCurrentRow(firstSelected, QItemSelectionModel::NoUpdate);

        verification->fill();
        if (verification->entryCount() > 0) {
            // Uses the same row as the other list: if the second sheet is the first with a report
            // range, row 1 is picked here too. Picking by code does not run `chooseSheet`, hence
            // the separate call that activates the sheet and shows its range.
            verification->pickEntry(firstSelected);
            verification->chooseSheet();
        }
        // When the page is entered again with another tab still in front, no tab change is
        // signalled, so the handler is called by hand to refresh that tab. Its argument is not
        // read.
        if (SSTab1->currentIndex() != 0)
            SSTab1_Click(0);
    });
}

bool RulesPage::leave()
{
    m_context.errorPath.run([&] {
        const Cube& cube = *m_context.state.theCube;
        for (int i = lstRules->count() - 1; i >= 0; --i) {
            const QListWidgetItem* name = lstCalcCellNames->item(i);
            // An entry without a name or a cell is passed over here, whereas `lstRules_ItemCheck`
            // raises an error for it.
            CalculatedCell* cell = name ? cube.calculatedCellByName(name->text()) : nullptr;
            if (cell)
                cell->setEnabled(lstRules->item(i)->checkState() == Qt::Checked);
        }
    });
    return true;
}

std::vector<WizardPage::HelpTopic> RulesPage::helpTopics() const
{
    // The numbers are the ones the click handlers here, in `RuleList` and in the tree's callback
    // pass to `sendsHotTip`, so a change must be made in both places.
    std::vector<HelpTopic> topics{{lstRules, 1701},      {butRuleUp, 1702},     {butRuleDown, 1703},
                                  {butExamine, 1704},    {butSelectAll, 1705},  {butSelectNone, 1706},
                                  {butCopyToClip, 1707}, {lstCalcSheets, 1708}, {trvCube, 1709}};
    for (const HelpTopic& topic : verification->helpTopics())
        topics.push_back(topic);
    return topics;
}

void RulesPage::butCopyToClip_Click()
{
    m_context.errorPath.run([&] {
        if (sendsHotTip(*butCopyToClip, 1707))
            return;
        QString rules;
        // Takes every rule, checked or not, and ends each with a line break, the last one too; an
        // empty list puts an empty text on the clipboard.
        for (int i = 0; i < lstRules->count(); ++i)
            rules += lstRules->item(i)->text() + QStringLiteral("\r\n");
        QGuiApplication::clipboard()->setText(rules);
    });
}

void RulesPage::butSelectAll_Click()
{
    m_context.errorPath.run([&] {
        if (sendsHotTip(*butSelectAll, 1705))
            return;
        checkAll(Qt::Checked);
    });
}

void RulesPage::butSelectNone_Click()
{
    m_context.errorPath.run([&] {
        if (sendsHotTip(*butSelectNone, 1706))
            return;
        checkAll(Qt::Unchecked);
    });
}

void RulesPage::checkAll(Qt::CheckState state)
{
    // Each mark that really changes signals `RuleList`, which writes it to its cell at once, so no
    // cell is touched here directly.
    for (int i = 0; i < lstRules->count(); ++i)
        lstRules->item(i)->setCheckState(state);
    if (lstRules->count() > 0)
        lstRules->setCurrentRow(0);
    m_context.fields.cubeChangesMade = true;
}

void RulesPage::redrawCalcList(const QString& toSelect)
{
    trvCube->redrawCalcList(toSelect);
}

std::vector<QWidget*> RulesPage::lockedByExamination() const
{
    // Locking and unlocking both use this list, so a control added here is also enabled again by
    // Close. The progress panel must stay out of it, as its button is the way back.
    const CommandButtons& buttons = m_context.buttons;
    return {butExamine,     butSelectAll,   butSelectNone, butCopyToClip, butRuleUp,
            butRuleDown,    buttons.frame,  SSTab1,        buttons.back,  buttons.next,
            buttons.finish, buttons.cancel, lstCalcSheets, lstRules};
}

void RulesPage::butExamine_Click()
{
    m_context.errorPath.run([&] {
        // Asked before the autosave guard exists, so a click that only shows help does not touch
        // the autosave.
        if (sendsHotTip(*butExamine, 1704))
            return;
        SharedState& state = m_context.state;
        // On every way out, after an error box too, the autosave runs again.
        const auto saveAgain = qScopeGuard([&] { m_context.autoSave.startSaving(); });
        // Checked before anything is locked or cleared: after a refusal the page is still usable
        // and the old rule list still stands, with no panel to close.
        const QString refusal = examinationRefusal(state);
        if (!refusal.isEmpty()) {
            m_context.prompts.error(refusal);
            return;
        }
        for (QWidget* control : lockedByExamination())
            control->setEnabled(false);
        m_context.autoSave.stopSaving();
        placeProgressPanel();
        fraProgress->show();
        fraProgress->raise();

        QStringList chosen;
        // The names are gathered from top to bottom, so the index of a sheet in `chosen` is the
        // count of selected rows by which the progress callback finds it again.
        for (int i = 0; i < lstCalcSheets->count(); ++i)
            if (lstCalcSheets->item(i)->isSelected())
                chosen << lstCalcSheets->item(i)->text();
        // Emptied before the examination replaces the calculated cells, so that no entry names a
        // cell that is gone while it runs.
        lstRules->clear();
        lstCalcCellNames->clear();
        *m_examined = RuleCollections();
        if (examineReport(state, chosen, *m_progress, *m_examined))
            m_context.fields.cubeChangesMade = true;
        // Redrawn whatever the examination returned, so that the list shows the rules the cube
        // holds now.
        ruleList->redrawSheetRules();
    });
}

void RulesPage::SSTab1_Click(int /*PreviousTab*/)
{
    m_context.errorPath.run([&] {
        // Lets the tab just chosen paint before it is filled. The index is read afterwards, so if
        // one of these events changes the tab again, the one then in front is refreshed.
        QCoreApplication::processEvents();
        // The numbers follow the order in which the constructor adds the tabs: 1 is the rule list,
        // 2 the calculation tree. The other two need no refresh.
        if (SSTab1->currentIndex() == 1)
            ruleList->redrawSheetRules();
        else if (SSTab1->currentIndex() == 2)
            redrawCalcList();
    });
}

void RulesPage::redrawSheetRules()
{
    // Puts the redraw under the error path for callers that are not inside a handler;
    // `butExamine_Click` and `SSTab1_Click` already are and call the list directly.
    m_context.errorPath.run([&] { ruleList->redrawSheetRules(); });
}

void RulesPage::butCloseProgress_Click()
{
    m_context.errorPath.run([&] {
        for (QWidget* control : lockedByExamination())
            control->setEnabled(true);
        fraProgress->hide();
        releaseUpdateLock();
    });
}

} // namespace quorlin

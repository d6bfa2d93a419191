/*
 * Runs two wizard pages, one for measures and one for time periods, from a single class driven by
 * a table of differences. Each page binds a member editor to its dimension and lists the levels of
 * that dimension's first hierarchy by name. Picking a list entry looks the level up again by its
 * text and hands it to the property editor, and the level menu commands later act on that same
 * level. Most handlers run inside the context's error path, while preparing and leaving the page
 * do not. After a level is added or deleted, the list is rebuilt through the tab handler.
 */
#include "wizard/pages/DimensionPage.h"

#include "foundation/AddressString.h"
#include "foundation/SharedState.h"
#include "foundation/WaitCursor.h"
#include "platform/controls/FreeformEdits.h"
#include "platform/controls/HVDimEditCtrl.h"
#include "platform/controls/HVPropertyEditCtrl.h"
#include "platform/cube/Cube.h"
#include "platform/sheet/Application.h"
#include "platform/sheet/Worksheet.h"
#include "platform/system/Error.h"
#include "platform/system/Prompts.h"
#include "wizard/DimensionManagement.h"
#include "wizard/MemberCapture.h"
#include "wizard/WizardContext.h"
#include "wizard/pages/PageDialogs.h"
#include "wizard/pages/PageWidgets.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace quorlin {

namespace {

// Index of the levels tab. It holds only while the constructor adds the member tab first (index 0)
// and the levels tab second (index 1).
constexpr int levelTab = 1;
/// The time page's level list and level description box; the measures page's have no topics of their
/// own.
constexpr int timeLevelListTopic = 1404;
constexpr int timeLevelDescTopic = 1405;

// The initializers must stay in the order in which DimensionPageKind declares its fields;
// designated initializers in C++ may not be reordered.
const DimensionPageKind measuresKind{
    .number = 3,
    .captureKind = 1,
    .captureTopic = 1303,
    .descTopic = 1302,
    .dimensionType = DimensionType::Measures,
    .dimensionName = "Measures",
    .hierarchyName = "Measures",
    .levelName = "Measures",
    .emptyMessage = "Please enter some Measures",
    .heading = "What Measures do you need?",
    .text = "This step allows you to define all your measures.  Either key them in directly, or select them "
            "from an Excel Report",
    .tabName = "tabMeasures",
    .memberTabCaption = "Measures",
    .memberTabHelp = "Right click in the window to the left for options.\n"
                     "Select your measures from an Excel report by clicking on the button below.",
    .buttonName = "butGetMeasures",
    .descFrameName = "fraMeasureDesc",
    .descBoxName = "edtMeasureDesc",
    .editorName = "HVDimEditMeasures",
    .levelListName = "lstMeasuresLevels",
    .levelListLabelName = "lblMeasLevs",
    .levelListLabel = "Measures Levels",
    .levelDescBoxName = "edtMeasureLevelDesc",
    .levelDescLabelName = "lblMeasLevDesc",
    .propertyEditorName = "HVPropertyEditCtrl1",
    .propertiesLabelName = "lblMeasLevProperties",
    .levelTabHelp = "",
};

// When the cube has no time dimension, these names produce a dimension "Periods" with a hierarchy
// "Periods" and a level "Period".
const DimensionPageKind timeKind{
    .number = 4,
    .captureKind = 2,
    .captureTopic = 1403,
    .descTopic = 1402,
    .dimensionType = DimensionType::Time,
    .dimensionName = "Periods",
    .hierarchyName = "Periods",
    .levelName = "Period",
    .emptyMessage = "Please enter some time periods",
    .heading = "What level of periodicity do you require?",
    .text = "This step allows you to specify the members of your Time Dimension",
    .tabName = "tabTime",
    .memberTabCaption = "Time Dimension",
    .memberTabHelp = "Right click in the window to the left for options or select time periods from Excel.\n"
                     "Drag and Drop Members to create a hierarchy.\n"
                     "Click on icon in toolbar to define collective names.",
    .buttonName = "butGetTime",
    .descFrameName = "fraTimeDesc",
    .descBoxName = "edtTimeDesc",
    .editorName = "HVDimEditTime",
    .levelListName = "lstTimeLevels",
    .levelListLabelName = "lbltimeLevs",
    .levelListLabel = "Time Levels",
    .levelDescBoxName = "edtTimeLevelDesc",
    .levelDescLabelName = "lblTimeLevDesc",
    .propertyEditorName = "HVPropertyEditCtrlTime",
    .propertiesLabelName = "lblTimeLevProperties",
    .levelTabHelp = "Right click in the window above for options.\n"
                    "Select the appropriate level above and add properties using the button on the right.\n"
                    "Key property values directly into cells.",
};

} // namespace

// Returns a table with static lifetime. The page keeps a reference to it, not a copy, so a table
// built as a temporary would leave the page dangling.
const DimensionPageKind& measuresPageKind()
{
    return measuresKind;
}

const DimensionPageKind& timePageKind()
{
    return timeKind;
}

DimensionPage::DimensionPage(const DimensionPageKind& kind, WizardContext& context,
                             std::function<bool()> freeFormChosen, QWidget* parent)
    : WizardPage(kind.number, context, parent),
      showNamePrompt([](NamePrompt& prompt) { prompt.exec(); }),
      showCollectiveNames([](FrmCollectiveNames& dialog) { dialog.exec(); }),
      m_kind(kind),
      m_freeFormChosen(std::move(freeFormChosen))
{
    heading = headingLabel(tr(kind.heading));

    tabs = named<QTabWidget>(kind.tabName);
    // The order counts: it fixes the tab indexes, and buildMenu installs its event filter on the
    // level list that buildLevelTab creates.
    buildMemberTab();
    buildLevelTab();
    if (!isMeasures())
        buildMenu();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(wrappedLabel(tr(kind.text)));
    layout->addWidget(tabs, 1);

    // Connected after both tabs exist, because adding the first tab to an empty QTabWidget already
    // changes its current index and would call the handler during construction.
    connect(tabs, &QTabWidget::currentChanged, this, [this] { tab_Click(); });
}

void DimensionPage::buildMemberTab()
{
    auto* tab = new QWidget;
    butGet = named<QPushButton>(m_kind.buttonName, tr("Select From Excel"));
    fraDesc = named<QGroupBox>(m_kind.descFrameName, tr("Description"));
    edtDesc = named<QLineEdit>(m_kind.descBoxName);
    // The filter turns key releases into edtDesc_KeyUp. Since only keys trigger the write, filling
    // the box from code with setText does not write back into a member.
    edtDesc->installEventFilter(this);
    sendTopicOnPress(*edtDesc, m_kind.descTopic);
    (new QVBoxLayout(fraDesc))->addWidget(edtDesc);
    editor = named<HVDimEditCtrl>(m_kind.editorName);
    editor->setPrompts(&m_context.prompts);

    auto* side = new QVBoxLayout;
    side->addWidget(wrappedLabel(tr(m_kind.memberTabHelp)));
    side->addWidget(butGet);
    side->addWidget(fraDesc);
    side->addStretch(1);
    auto* row = new QHBoxLayout(tab);
    row->addWidget(editor, 1);
    row->addLayout(side);
    tabs->addTab(tab, tr(m_kind.memberTabCaption));

    connect(butGet, &QPushButton::clicked, this, [this] { butGet_Click(); });
    connect(editor, &HVDimEditCtrl::memberAdded, this,
            [this](Member* member) { HVDimEdit_memberAdded(member); });
    connect(editor, &HVDimEditCtrl::selectedMember, this,
            [this](Member* member) { HVDimEdit_selectedMember(member); });
    connect(editor, &HVDimEditCtrl::zoomClicked, this, [this] { HVDimEdit_zoomClicked(); });
    if (!isMeasures())
        connect(editor, &HVDimEditCtrl::levelClicked, this, [this] { HVDimEdit_levelClicked(); });
}

void DimensionPage::buildLevelTab()
{
    auto* tab = new QWidget;
    lstLevels = named<QListWidget>(m_kind.levelListName);
    lstLevels->setSelectionMode(QAbstractItemView::SingleSelection);
    edtLevelDesc = named<QLineEdit>(m_kind.levelDescBoxName);
    edtLevelDesc->installEventFilter(this);
    if (!isMeasures())
        sendTopicOnPress(*edtLevelDesc, timeLevelDescTopic);
    lblLevelDesc = named<QLabel>(m_kind.levelDescLabelName, tr("Description"));
    propertyEditor = named<HVPropertyEditCtrl>(m_kind.propertyEditorName);
    propertyEditor->setPrompts(&m_context.prompts);
    lblLevelProperties = named<QLabel>(m_kind.propertiesLabelName, tr("Properties"));

    auto* grid = new QGridLayout(tab);
    grid->addWidget(named<QLabel>(m_kind.levelListLabelName, tr(m_kind.levelListLabel)), 0, 0);
    // The list spans rows 1 to 3 of the left column, beside the description box, the properties
    // label and the property editor. Row 3 takes the spare height, so the property editor grows
    // with the page.
    grid->addWidget(lstLevels, 1, 0, 3, 1);
    grid->addWidget(lblLevelDesc, 0, 1);
    grid->addWidget(edtLevelDesc, 1, 1);
    grid->addWidget(lblLevelProperties, 2, 1);
    grid->addWidget(propertyEditor, 3, 1);
    grid->setRowStretch(3, 1);
    grid->setColumnStretch(1, 1);
    if (*m_kind.levelTabHelp)
        grid->addWidget(wrappedLabel(tr(m_kind.levelTabHelp)), 4, 0, 1, 2);
    tabs->addTab(tab, tr("Advanced "));

    connect(lstLevels, &QListWidget::itemClicked, this, [this] { lstLevels_Click(); });
}

void DimensionPage::buildMenu()
{
    mnuTime = named<QMenu>("mnuTime", tr("Time"), this);
    mnuTimeAddLevel = mnuTime->addAction(tr("Add Level"), this, [this] { mnuTimeAddLevel_Click(); });
    mnuTimeAddLevel->setObjectName("mnuTimeAddLevel");
    mnuTimeDeleteLevel = mnuTime->addAction(tr("Delete Level"), this, [this] { mnuTimeDeleteLevel_Click(); });
    mnuTimeDeleteLevel->setObjectName("mnuTimeDeleteLevel");
    mnuTimeRenameLevel = mnuTime->addAction(tr("Rename Level"), this, [this] { mnuTimeRenameLevel_Click(); });
    mnuTimeRenameLevel->setObjectName("mnuTimeRenameLevel");
    // Mouse presses in a list widget arrive at its viewport, not at the list itself. Only the time
    // page gets this filter, so on the measures page the list handles its own presses.
    lstLevels->viewport()->installEventFilter(this);
}

Dimension* DimensionPage::dimension() const
{
    const Cube* cube = m_context.state.theCube.get();
    if (!cube)
        return nullptr;
    return isMeasures() ? cube->measuresDimension() : cube->timeDimension();
}

// Works outside the error path, so the Error thrown when there is no cube reaches the caller. In
// free-form mode the measures page returns before the lookup, and so creates no measures dimension
// in the cube.
void DimensionPage::prepare()
{
    if (isMeasures()) {
        // Its levels are not the user's to edit: the tab goes before anything else can fail.
        tabs->setTabVisible(levelTab, false);
        if (m_freeFormChosen && m_freeFormChosen())
            return;
    }
    Dimension& dim = findOrCreateDimension();
    reselectRecordedRange(dim);
    editor->setPickOnly(false);
    editor->setFlagB(false);
    editor->setFlagC(false);
    if (isMeasures()) {
        editor->setDimension(&dim);
        editor->setLevelsEnabled(false);
    } else {
        editor->setFlagA(true);
    }
    // Levels can be opened only once there is a member: with 0 members the tab is disabled, with 1
    // or more it is enabled. HVDimEdit_memberAdded enables it later, when the first member
    // arrives.
    tabs->setTabEnabled(levelTab, dim.memberCount() >= 1);
    if (!isMeasures())
        editor->setDimension(&dim);
}

// A missing dimension counts the same as an empty one: both show the page's message and return
// false. One member is enough to go on.
bool DimensionPage::leave()
{
    const Dimension* dim = dimension();
    if (dim && dim->memberCount() > 0)
        return true;
    m_context.prompts.error(tr(m_kind.emptyMessage));
    return false;
}

std::vector<WizardPage::HelpTopic> DimensionPage::helpTopics() const
{
    std::vector<HelpTopic> topics{{edtDesc, m_kind.descTopic}, {butGet, m_kind.captureTopic}};
    if (!isMeasures()) {
        topics.emplace_back(lstLevels, timeLevelListTopic);
        topics.emplace_back(edtLevelDesc, timeLevelDescTopic);
    }
    return topics;
}

// The returned object is the one the cube holds, so later handlers find the same dimension through
// dimension(). Creation happens only when that lookup gives null, which keeps repeated preparation
// from adding a second one.
Dimension& DimensionPage::findOrCreateDimension()
{
    if (Dimension* existing = dimension())
        return *existing;
    Cube* cube = m_context.state.theCube.get();
    if (!cube)
        throw Error(QStringLiteral("HVVantricCtrl"), QStringLiteral("There is no cube to define."));
    return *addDimensionWithLevel(*cube, m_kind.dimensionName, m_kind.dimensionType, m_kind.hierarchyName,
                                  m_kind.levelName);
}

// A convenience that gives up quietly at each missing piece: no Excel, no active sheet, no range
// recorded for that sheet's name, or an address that does not resolve to a range.
void DimensionPage::reselectRecordedRange(const Dimension& dim)
{
    const Application* excel = m_context.state.excelApp;
    const Worksheet* sheet = excel ? excel->activeSheet() : nullptr;
    if (!sheet)
        return;
    const auto recorded = dim.sheetRangeFor(sheet->name());
    if (!recorded)
        return;
    if (const Range range = stringToRange(m_context.state, recorded->address))
        range.select();
}

void DimensionPage::showCapturedMembers(Dimension* dim)
{
    // A null dimension is passed on to the editor as well, but the levels tab then keeps whatever
    // state it had.
    editor->setDimension(dim);
    if (dim)
        tabs->setTabEnabled(levelTab, dim->memberCount() > 0);
}

void DimensionPage::butGet_Click()
{
    m_context.errorPath.run([&] {
        // In hot-tip mode the click is spent on the help topic and no capture starts.
        if (sendsHotTip(*butGet, m_kind.captureTopic))
            return;
        if (!m_context.capture)
            throw Error(QStringLiteral("HVVantricCtrl"), QStringLiteral("Members cannot be captured here."));
        m_context.capture->start(m_kind.captureKind);
    });
}

void DimensionPage::tab_Click()
{
    m_context.errorPath.run([&] {
        // The handler also runs when the user returns to the member tab, where there is no list to
        // refill.
        if (tabs->currentIndex() != levelTab)
            return;
        const Dimension* dim = dimension();
        // Without a dimension the list is left as it is. The time page still runs the click
        // handler, which lets it answer a hot tip or empty the property editor.
        if (!dim) {
            if (!isMeasures())
                lstLevels_Click();
            return;
        }
        lstLevels->clear();
        // Levels count from 1 and list rows from 0, so level i lands on row i - 1: "Year",
        // "Quarter" and "Month" become rows 0, 1 and 2. Only the name is stored, and selectedLevel
        // uses it to find the level again.
        if (const Hierarchy* hierarchy = dim->hierarchy(1)) {
            for (int i = 1; i <= hierarchy->levelCount(); ++i)
                lstLevels->addItem(hierarchy->level(i)->name());
        }
        if (lstLevels->count() > 0) {
            // Setting the row selects the entry but does not emit itemClicked, so the handler is
            // called by hand to fill the boxes beside the list.
            lstLevels->setCurrentRow(0);
            lstLevels_Click();
        }
    });
}

void DimensionPage::lstLevels_Click()
{
    m_context.errorPath.run([&] {
        if (isMeasures()) {
            if (Level* level = selectedLevel())
                showLevel(*level);
            return;
        }
        if (sendsHotTip(*lstLevels, timeLevelListTopic))
            return;
        const WaitCursor wait(m_context.state.excelApp);
        // An empty list clears the property editor, so it does not go on showing a level that is
        // no longer listed.
        if (lstLevels->count() == 0) {
            propertyEditor->setLevel(nullptr);
        } else if (Level* level = selectedLevel()) {
            // Entries without a selection show nothing new.
            showLevel(*level);
        }
    });
}

void DimensionPage::lstLevels_MouseDown(Qt::MouseButton button, const QPoint& at)
{
    m_context.errorPath.run([&] {
        // The menu is null on the measures page. In hot-tip mode the press is ignored here so that
        // the list's ordinary click can send the topic.
        if (!mnuTime || inHotTipMode(*lstLevels))
            return;
        QListWidgetItem* item = lstLevels->itemAt(at);
        if (button == Qt::RightButton) {
            // The entry under the pointer is selected and shown before the menu opens, because
            // Delete and Rename take their level from the property editor and would otherwise act
            // on the one shown before.
            Level* level = item ? levelNamed(item->text()) : nullptr;
            if (item) {
                lstLevels->setCurrentItem(item);
                if (level)
                    showLevel(*level);
                propertyEditor->setEditEnabled(true);
            } else {
                // A right click on the empty area keeps the current selection, but turns off
                // property editing and leaves Add Level as the only enabled command.
                propertyEditor->setEditEnabled(false);
            }
            mnuTimeAddLevel->setEnabled(true);
            mnuTimeDeleteLevel->setEnabled(item != nullptr);
            mnuTimeRenameLevel->setEnabled(item != nullptr);
            // The position is relative to the viewport, while a popup needs screen coordinates.
            // popup returns at once, so the chosen command runs later and relies on the state set
            // above.
            mnuTime->popup(lstLevels->viewport()->mapToGlobal(at));
        } else if (button == Qt::LeftButton && item) {
            lstLevels->setCurrentItem(item);
            lstLevels_Click();
        }
    });
}

void DimensionPage::edtDesc_KeyUp()
{
    m_context.errorPath.run([&] {
        // The member is updated after each key release, so there is no separate save step. With no
        // current member the typed text goes nowhere.
        if (Member* member = editor->currentMember())
            member->setDescription(edtDesc->text());
    });
}

void DimensionPage::edtLevelDesc_KeyUp()
{
    m_context.errorPath.run([&] {
        if (Level* level = selectedLevel())
            level->setDescription(edtLevelDesc->text());
    });
}

void DimensionPage::HVDimEdit_memberAdded(Member*)
{
    m_context.errorPath.run([&] {
        // A member was just added, so the condition that prepare checks for this tab is now met
        // without counting again. The description box is emptied so that the previous member's
        // text is not left in it.
        tabs->setTabEnabled(levelTab, true);
        edtDesc->clear();
    });
}

void DimensionPage::HVDimEdit_selectedMember(Member* theMember)
{
    m_context.errorPath.run([&] {
        // When no member is given, the title and the text stay those of the last one shown.
        if (!theMember)
            return;
        fraDesc->setTitle(theMember->caption() + tr(" Description"));
        edtDesc->setText(theMember->description());
    });
}

void DimensionPage::HVDimEdit_zoomClicked()
{
    m_context.errorPath.run([&] { zoomEditor(*editor, m_context); });
}

void DimensionPage::HVDimEdit_levelClicked()
{
    m_context.errorPath.run([&] {
        openCollectiveNames(CollectiveNamesKind::Time, m_collectiveNames, *editor, m_context, *this,
                            showCollectiveNames);
    });
}

// Turns a missing cube, dimension or hierarchy into one Error, so the caller gets a valid
// reference and needs no null checks.
Hierarchy& DimensionPage::timeHierarchy() const
{
    const Dimension* dim = m_context.state.theCube ? m_context.state.theCube->timeDimension() : nullptr;
    Hierarchy* hierarchy = dim ? dim->hierarchy(1) : nullptr;
    if (!hierarchy)
        throw Error(QStringLiteral("HVVantricCtrl"), QStringLiteral("The time dimension has no hierarchy."));
    return *hierarchy;
}

void DimensionPage::mnuTimeAddLevel_Click()
{
    m_context.errorPath.run([&] {
        const auto prompt =
            preparedNamePrompt(NameKind::Level, m_context, *this, "Add New Level", "Add Level", {});
        Hierarchy& hierarchy = timeHierarchy();
        PromptAsker asker(*prompt, showNamePrompt);
        // The list is rebuilt only when addLevel reports success. The rebuild selects the first
        // entry, which need not be the new level.
        if (addLevel(hierarchy, asker, m_context.prompts))
            tab_Click();
    });
}

void DimensionPage::mnuTimeDeleteLevel_Click()
{
    m_context.errorPath.run([&] {
        // The level comes from the property editor, not from the list selection; the right click
        // that opened the menu has made the two agree.
        Level* level = propertyEditor->level();
        if (!level)
            throw Error(QStringLiteral("HVVantricCtrl"), QStringLiteral("No level is selected."));
        if (deleteLevel(*level, m_context.prompts)) {
            // The editor must not keep the level that is gone, nor the editor its members.
            propertyEditor->setLevel(nullptr);
            // Rebuilding the list also binds the property editor to the first remaining level. The
            // member editor is then given the dimension again, so that it reloads after the
            // deletion.
            tab_Click();
            editor->setDimension(dimension());
        }
        // Runs after a refused deletion too, and shows the selected level again.
        lstLevels_Click();
    });
}

void DimensionPage::mnuTimeRenameLevel_Click()
{
    m_context.errorPath.run([&] {
        const QList<QListWidgetItem*> selected = lstLevels->selectedItems();
        Level* level = propertyEditor->level();
        if (!selected.isEmpty() && level) {
            const auto prompt = preparedNamePrompt(NameKind::Level, m_context, *this, "Rename Level",
                                                   "Rename Level", level->name());
            PromptAsker asker(*prompt, showNamePrompt);
            // The entry's text is the key by which levelNamed finds the level, so it must follow
            // the new name. An entry still reading "Month" after a rename to "Mth" would find
            // nothing.
            if (renameLevel(*level, asker, m_context.prompts))
                selected.first()->setText(level->name());
        }
        // Shows the level again so that the captions follow: "Month Description" becomes "Mth
        // Description".
        lstLevels_Click();
    });
}

// Key releases are only observed and still go on to the base class. Presses on the level list are
// consumed, so the list does not select or click a second time.
bool DimensionPage::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyRelease) {
        if (watched == edtDesc)
            edtDesc_KeyUp();
        else if (watched == edtLevelDesc)
            edtLevelDesc_KeyUp();
    } else if (event->type() == QEvent::MouseButtonPress && watched == lstLevels->viewport() &&
               !inHotTipMode(*lstLevels)) {
        const auto* press = static_cast<QMouseEvent*>(event);
        lstLevels_MouseDown(press->button(), press->position().toPoint());
        // The handler did the selecting and clicking; in hot-tip mode the list's own click sends the topic.
        return true;
    }
    return WizardPage::eventFilter(watched, event);
}

Level* DimensionPage::selectedLevel() const
{
    const QList<QListWidgetItem*> selected = lstLevels->selectedItems();
    return selected.isEmpty() ? nullptr : levelNamed(selected.first()->text());
}

// Searches the first hierarchy only, the same one that fills the list. Gives null when the
// dimension or the hierarchy is missing.
Level* DimensionPage::levelNamed(const QString& name) const
{
    const Dimension* dim = dimension();
    const Hierarchy* hierarchy = dim ? dim->hierarchy(1) : nullptr;
    return hierarchy ? hierarchy->levelByName(name) : nullptr;
}

// The one place where the property editor receives a level. It is handed a pointer, so whoever
// deletes a level must clear or replace it here first.
void DimensionPage::showLevel(Level& level)
{
    edtLevelDesc->setText(level.description());
    propertyEditor->setLevel(&level);
    lblLevelDesc->setText(level.name() + tr(" Description"));
    lblLevelProperties->setText(level.name() + tr(" Properties"));
}

} // namespace quorlin

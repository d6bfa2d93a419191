/*
 * Builds the wizard page for category dimensions and turns its mouse, key and menu events into
 * changes of the cube. Mouse presses reach the list and the tree through eventFilter, which passes
 * them to the MouseDown handlers instead of leaving the picking to Qt. The list's current entry
 * decides what the member editor shows, and the tree's current node decides which description and
 * properties are shown. Both are resolved through the cube by their text, so a rename must update
 * the text at once. Helpers that throw Error are called inside errorPath.run.
 */
#include "wizard/pages/CategoryPage.h"

#include "dialogs/FrmCollectiveNames.h"
#include "dialogs/NamePrompt.h"
#include "foundation/AddressString.h"
#include "foundation/SharedState.h"
#include "foundation/WaitCursor.h"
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

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace quorlin {

namespace {

// Item data role, on column 0 of the tree nodes, that holds the key telling a dimension node from
// a level node.
const int keyRole = Qt::UserRole;
// Index of the levels tab in tabCategory. It depends on the order of the addTab calls in the
// constructor: the dimensions tab goes in first and gets 0, this one second and gets 1.
const int advancedTab = 1;
/// The capture kind of a category dimension; the capture itself tells a single sheet from several.
const int categoryCapture = 3;

// The label has no parent yet, so the caller must put it in a layout, which gives it one. Without
// a name the object name is left unset.
QLabel* label(const QString& text, const char* name = nullptr)
{
    auto* l = new QLabel(text);
    if (name)
        l->setObjectName(name);
    return l;
}

// Reads only the first letter of the key set in tabCategory_Click: for a dimension Region with a
// level Country the keys are "DRegion" and "LRegionCountry". The rest is not read back, so a key
// that still holds the old name after a rename does not matter here.
bool isDimensionNode(const QTreeWidgetItem& node)
{
    return node.data(0, keyRole).toString().startsWith(QLatin1Char('D'));
}

} // namespace

// The two std::function members start out running the dialogs modally with exec and can be
// replaced after construction.
CategoryPage::CategoryPage(WizardContext& context, QWidget* parent)
    : WizardPage(5, context, parent),
      showNamePrompt([](NamePrompt& prompt) { prompt.exec(); }),
      showCollectiveNames([](FrmCollectiveNames& dialog) { dialog.exec(); })
{
    auto* heading = headingLabel(tr("Specify your Category Dimensions"));

    // The build functions create the widgets that the connections and event filters below use, so
    // they have to run first.
    tabCategory = new QTabWidget;
    tabCategory->setObjectName("tabCategory");
    tabCategory->addTab(buildDimensionsTab(), tr("Category Dimensions"));
    tabCategory->addTab(buildAdvancedTab(), tr("Advanced "));
    buildMenus();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(label(tr("This step allows you to define all other dimensions")));
    layout->addWidget(tabCategory, 1);

    // Connected only after both tabs are in, because QTabWidget emits currentChanged when its
    // first tab is added and the handler would then run in a half-built page.
    connect(tabCategory, &QTabWidget::currentChanged, this, [this] { tabCategory_Click(0); });
    connect(butSelCategoryDim, &QPushButton::clicked, this, &CategoryPage::butSelCategoryDim_Click);
    connect(butGetCategoryDim, &QPushButton::clicked, this, &CategoryPage::butGetCategoryDim_Click);
    connect(HVDimEditCategory, &HVDimEditCtrl::zoomClicked, this,
            &CategoryPage::HVDimEditCategory_zoomClicked);
    connect(HVDimEditCategory, &HVDimEditCtrl::levelClicked, this,
            &CategoryPage::HVDimEditCategory_levelClicked);
    connect(HVDimEditCategory, &HVDimEditCtrl::memberAdded, this,
            &CategoryPage::HVDimEditCategory_memberAdded);
    connect(HVDimEditCategory, &HVDimEditCtrl::selectedMember, this,
            &CategoryPage::HVDimEditCategory_selectedMember);
    // Item views receive their mouse events on the viewport, so the filter goes there; on the list
    // or tree itself it would not see the presses. The line edits get their key events directly.
    lstCategoryDimensions->viewport()->installEventFilter(this);
    trvCategoryDims->viewport()->installEventFilter(this);
    edtCategoryDimensionDesc->installEventFilter(this);
    edtCategoryLevelDesc->installEventFilter(this);
    sendTopicOnPress(*edtCategoryDimensionDesc, 1504);
    sendTopicOnPress(*edtCategoryLevelDesc, 1507);
}

CategoryPage::~CategoryPage() = default;

// The widgets are created without a parent. Installing the layouts on the tab makes it their
// owner, and the tab in turn belongs to tabCategory once added.
QWidget* CategoryPage::buildDimensionsTab()
{
    auto* tab = new QWidget;
    butSelCategoryDim = new QPushButton(tr("Select Members"));
    butSelCategoryDim->setObjectName("butSelCategoryDim");
    butGetCategoryDim = new QPushButton(tr("Add Dimension"));
    butGetCategoryDim->setObjectName("butGetCategoryDim");

    Frame4 = new QGroupBox(tr("Dimensions"));
    Frame4->setObjectName("Frame4");
    lstCategoryDimensions = new QListWidget;
    lstCategoryDimensions->setObjectName("lstCategoryDimensions");
    (new QVBoxLayout(Frame4))->addWidget(lstCategoryDimensions);

    Frame5 = new QGroupBox(tr("Dimension Description"));
    Frame5->setObjectName("Frame5");
    edtCategoryDimensionDesc = new QLineEdit;
    edtCategoryDimensionDesc->setObjectName("edtCategoryDimensionDesc");
    (new QVBoxLayout(Frame5))->addWidget(edtCategoryDimensionDesc);

    HVDimEditCategory = new HVDimEditCtrl;
    HVDimEditCategory->setObjectName("HVDimEditCategory");
    HVDimEditCategory->setPrompts(&m_context.prompts);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(label(tr("Right click on Dimension and Member windows for options.\n"
                                "Drag and Drop Members to create a hierarchy.\n"
                                "Click on icon in toolbar to define collective names.")),
                       1);
    buttons->addWidget(butSelCategoryDim);
    buttons->addWidget(butGetCategoryDim);

    auto* left = new QVBoxLayout;
    left->addWidget(Frame4, 1);
    left->addWidget(Frame5);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addWidget(HVDimEditCategory, 2);

    auto* layout = new QVBoxLayout(tab);
    layout->addLayout(buttons);
    layout->addLayout(columns, 1);
    return tab;
}

QWidget* CategoryPage::buildAdvancedTab()
{
    auto* tab = new QWidget;
    trvCategoryDims = new QTreeWidget;
    trvCategoryDims->setObjectName("trvCategoryDims");
    trvCategoryDims->setHeaderHidden(true);
    trvCategoryDims->setDragEnabled(false);
    lblCategoryDesc = label(tr("Description"), "lblCategoryDesc");
    edtCategoryLevelDesc = new QLineEdit;
    edtCategoryLevelDesc->setObjectName("edtCategoryLevelDesc");
    // This label and lblCategoryDesc are kept as fields because their text changes with the node
    // shown, for example to "Country Properties" and "Country Description".
    lblCategoryProperties = label(tr("Properties"), "lblCategoryProperties");
    HVPropertyEditCtrlCategory = new HVPropertyEditCtrl;
    HVPropertyEditCtrlCategory->setObjectName("HVPropertyEditCtrlCategory");
    HVPropertyEditCtrlCategory->setPrompts(&m_context.prompts);

    auto* left = new QVBoxLayout;
    left->addWidget(label(tr("Category Dimensions and Levels")));
    left->addWidget(trvCategoryDims, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(lblCategoryDesc);
    right->addWidget(edtCategoryLevelDesc);
    right->addWidget(lblCategoryProperties);
    right->addWidget(HVPropertyEditCtrlCategory, 1);
    right->addWidget(label(tr("Right click in the window above for options.\n"
                              "Select the appropriate level above and add properties using the button on the "
                              "right.\n"
                              "Key property values directly into the cells.")));
    auto* layout = new QHBoxLayout(tab);
    layout->addLayout(left, 1);
    layout->addLayout(right, 2);
    return tab;
}

// The menus are children of the page and are opened by the MouseDown handlers of the list and the
// tree. The level actions are kept as fields because each opening sets which of them are enabled.
void CategoryPage::buildMenus()
{
    mnuDimension = new QMenu(tr("Dimension"), this);
    mnuDimension->setObjectName("mnuDimension");
    mnuAddDimension = mnuDimension->addAction(tr("Add Dimension"));
    mnuAddDimension->setObjectName("mnuAddDimension");
    mnuDeleteDimension =
        mnuDimension->addAction(tr("Delete Dimension"), this, &CategoryPage::mnuDeleteDimension_Click);
    mnuDeleteDimension->setObjectName("mnuDeleteDimension");
    mnuRenameDimension =
        mnuDimension->addAction(tr("Rename Dimension"), this, &CategoryPage::mnuRenameDimension_Click);
    mnuRenameDimension->setObjectName("mnuRenameDimension");

    mnuLevel = new QMenu(tr("Level"), this);
    mnuLevel->setObjectName("mnuLevel");
    mnuLevelAddLevel = mnuLevel->addAction(tr("Add Level"), this, &CategoryPage::mnuLevelAddLevel_Click);
    mnuLevelAddLevel->setObjectName("mnuLevelAddLevel");
    mnuLevelDeleteLevel =
        mnuLevel->addAction(tr("Delete Level"), this, &CategoryPage::mnuLevelDeleteLevel_Click);
    mnuLevelDeleteLevel->setObjectName("mnuLevelDeleteLevel");
    mnuLevelRenameLevel =
        mnuLevel->addAction(tr("Rename Level"), this, &CategoryPage::mnuLevelRenameLevel_Click);
    mnuLevelRenameLevel->setObjectName("mnuLevelRenameLevel");
}

// The numbers are repeated in the sendsHotTip calls of the handlers and in the sendTopicOnPress
// calls of the constructor, so a changed topic has to be changed in all of them.
std::vector<WizardPage::HelpTopic> CategoryPage::helpTopics() const
{
    return {{lstCategoryDimensions, 1501},    {butGetCategoryDim, 1502}, {butSelCategoryDim, 1503},
            {edtCategoryDimensionDesc, 1504}, {trvCategoryDims, 1506},   {edtCategoryLevelDesc, 1507}};
}

bool CategoryPage::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // Returning true keeps the press from QListWidget, so the list does not select by itself and
    // pickEntry has to set the current item. The position is in viewport coordinates, which itemAt
    // expects.
    if (watched == lstCategoryDimensions->viewport() && type == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        lstCategoryDimensions_MouseDown(mouse->button(), mouse->position().toPoint());
        return true;
    }
    if (watched == trvCategoryDims->viewport() &&
        (type == QEvent::MouseButtonPress || type == QEvent::MouseMove)) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // Presses beside the nodes go on to the tree, which opens and closes branches there.
        if (type == QEvent::MouseButtonPress) {
            const bool onNode = trvCategoryDims->itemAt(mouse->position().toPoint());
            trvCategoryDims_MouseDown(mouse->button(), mouse->position().toPoint());
            return onNode;
        }
        // Moves are swallowed whether or not a button is held, so the tree's own drag selection
        // does not run beside trvCategoryDims_MouseMove.
        if (type == QEvent::MouseMove) {
            trvCategoryDims_MouseMove(mouse->buttons(), mouse->position().toPoint());
            return true;
        }
    }
    // A line edit changes its text on the key press, so at the release the handlers read text that
    // already holds the new character. The event is not consumed and goes on to the base class.
    if (type == QEvent::KeyRelease) {
        if (watched == edtCategoryDimensionDesc)
            edtCategoryDimensionDesc_KeyUp();
        else if (watched == edtCategoryLevelDesc)
            edtCategoryLevelDesc_KeyUp();
    }
    return WizardPage::eventFilter(watched, event);
}

void CategoryPage::prepare()
{
    m_context.errorPath.run([&] {
        m_context.buttons.finish->setEnabled(true);
        // The cube may have been replaced since the page was last shown (the template page makes a new
        // one), and the editors must not keep what it held.
        HVDimEditCategory->setDimension(nullptr);
        HVPropertyEditCtrlCategory->setLevel(nullptr);
        // Emptied before it is refilled, or a second visit to the page would list each dimension
        // twice.
        lstCategoryDimensions->clear();
        for (const Dimension* dimension : categoryDimensions(*m_context.state.theCube))
            lstCategoryDimensions->addItem(dimension->name());
        HVDimEditCategory->setPickOnly(false);
        HVDimEditCategory->setFlagB(false);
        HVDimEditCategory->setFlagC(false);
        HVDimEditCategory->setFlagA(true);
        // Without a category dimension there are no levels to show, and the editors stay on the
        // null set above.
        if (lstCategoryDimensions->count() == 0) {
            tabCategory->setTabEnabled(advancedTab, false);
            return;
        }
        // Must come before selectedDimension, which reads the entry that this selects.
        pickFirstEntry();
        const Dimension* dimension = selectedDimension();
        if (!dimension)
            return;
        selectRangeOf(*dimension);
        // Goes by the picked dimension alone: with 0 members the levels tab is closed, with 1 or
        // more it is open.
        tabCategory->setTabEnabled(advancedTab, dimension->memberCount() > 0);
    });
}

bool CategoryPage::leave()
{
    return m_context.errorPath.run([&] {
        // The measures and time dimensions make up the count of 2, so a count of 3 lets the user
        // go on. False is returned together with the error message.
        if (m_context.state.theCube->dimensionCount() == 2) {
            m_context.prompts.error("Please create at least one category dimension");
            return false;
        }
        return true;
    });
}

void CategoryPage::restoreCategory(Dimension* dimension)
{
    m_context.errorPath.run([&] {
        // Null is accepted: it empties the editor, and the list, the levels tab and the capture
        // are left as they are.
        HVDimEditCategory->setDimension(dimension);
        if (!dimension)
            return;
        // Selects the entry with exactly this name, so that selectedDimension agrees with the
        // editor afterwards. If the list has no such entry, its selection stays.
        const auto matches = lstCategoryDimensions->findItems(dimension->name(), Qt::MatchExactly);
        if (!matches.isEmpty())
            lstCategoryDimensions->setCurrentItem(matches.first());
        tabCategory->setTabEnabled(advancedTab, dimension->memberCount() > 0);
        // The capture object may be absent, in which case there is no range dialog to close.
        if (m_context.capture)
            m_context.capture->unloadRangeDialog(categoryCapture, *dimension);
        HVDimEditCategory->setDimension(dimension);
    });
}

void CategoryPage::butSelCategoryDim_Click()
{
    m_context.errorPath.run([&] {
        if (sendsHotTip(*butSelCategoryDim, 1503))
            return;
        Dimension* dimension = selectedDimension();
        if (!dimension) {
            m_context.prompts.error("Please select a dimension in the dimensions list");
            return;
        }
        // Only starts the capture; the page is brought up to date by restoreCategory when the
        // capture has ended.
        m_context.capture->start(categoryCapture, dimension);
    });
}

Dimension* CategoryPage::selectedDimension() const
{
    const auto selected = lstCategoryDimensions->selectedItems();
    if (selected.isEmpty() || !m_context.state.theCube)
        return nullptr;
    return m_context.state.theCube->dimensionByName(selected.first()->text());
}

// For callers that cannot go on without the dimension: it throws where selectedDimension would
// return null, so it has to be called inside errorPath.run.
Dimension& CategoryPage::dimensionNamed(const QString& name) const
{
    Dimension* dimension = m_context.state.theCube->dimensionByName(name);
    if (!dimension)
        throw Error("HVVantricCtrl", "There is no dimension " + name + ".");
    return *dimension;
}

// The parent node's text names the dimension and the node's own text names the level, looked up in
// hierarchy 1. Pass level nodes only, and keep both texts equal to the names in the cube, or the
// lookup throws.
Level& CategoryPage::levelOfNode(const QTreeWidgetItem& node) const
{
    const Dimension& dimension = dimensionNamed(node.parent() ? node.parent()->text(0) : QString());
    // A dimension may have no hierarchy; that ends in the same error as an unknown level name.
    Level* level = dimension.hierarchy(1) ? dimension.hierarchy(1)->levelByName(node.text(0)) : nullptr;
    if (!level)
        throw Error("HVVantricCtrl", "There is no level " + node.text(0) + " in " + dimension.name() + ".");
    return *level;
}

// Marks the dimension's cells in the worksheet if it has a range on the active sheet. Without an
// application, workbook or sheet, or with its range on another sheet, the user's selection is left
// alone.
void CategoryPage::selectRangeOf(const Dimension& dimension) const
{
    Application* excel = m_context.state.excelApp;
    if (!excel || !excel->activeWorkbook() || !excel->activeSheet())
        return;
    if (const auto range = dimension.sheetRangeFor(excel->activeSheet()->name()))
        stringToRange(m_context.state, range->address).select();
}

// Setting the row only moves the selection, as no list signal is connected, so pickEntry must be
// called to fill the editors. In an empty list item(0) is null and nothing happens.
void CategoryPage::pickFirstEntry()
{
    lstCategoryDimensions->setCurrentRow(0);
    pickEntry(lstCategoryDimensions->item(0));
}

// A null entry, as from a press below the last one, keeps the current pick and what is shown for
// it.
void CategoryPage::pickEntry(QListWidgetItem* entry)
{
    if (!entry)
        return;
    lstCategoryDimensions->setCurrentItem(entry);
    Dimension* dimension = m_context.state.theCube->dimensionByName(entry->text());
    // An entry whose text no longer names a dimension empties the member editor, so that it does
    // not go on showing the previous dimension under the new selection.
    if (!dimension) {
        HVDimEditCategory->setDimension(nullptr);
        return;
    }
    edtCategoryDimensionDesc->setText(dimension->description());
    HVDimEditCategory->setDimension(dimension);
    selectRangeOf(*dimension);
}

void CategoryPage::lstCategoryDimensions_MouseDown(Qt::MouseButton button, const QPoint& at)
{
    m_context.errorPath.run([&] {
        if (sendsHotTip(*lstCategoryDimensions, 1501))
            return;
        // Picks before the menu opens, because the menu's commands act on the list's selected
        // entry. After a right press on the third entry, Delete Dimension therefore means the
        // third dimension, whichever was selected before.
        pickEntry(lstCategoryDimensions->itemAt(at));
        if (button == Qt::RightButton)
            mnuDimension->popup(lstCategoryDimensions->viewport()->mapToGlobal(at));
    });
}

// Runs on a tab change and is also called after a level is added or deleted, to rebuild the tree.
// The argument is not used; the current tab decides, so the rebuild happens only while the levels
// tab is showing.
void CategoryPage::tabCategory_Click(int)
{
    m_context.errorPath.run([&] {
        if (tabCategory->currentIndex() != advancedTab) {
            // Back on the first tab, the editor is given its dimension again after any work done
            // on the levels.
            if (Dimension* dimension = selectedDimension())
                HVDimEditCategory->setDimension(dimension);
            return;
        }
        // Destroys all nodes, so a QTreeWidgetItem pointer taken before this call must not be used
        // after it.
        trvCategoryDims->clear();
        for (const Dimension* dimension : categoryDimensions(*m_context.state.theCube)) {
            auto* node = new QTreeWidgetItem(trvCategoryDims, {dimension->name()});
            node->setData(0, keyRole, "D" + dimension->name());
            // A dimension without a hierarchy still gets its own node, just with no children.
            if (const Hierarchy* hierarchy = dimension->hierarchy(1)) {
                // Levels are numbered from 1: with three levels, i runs over 1, 2 and 3.
                for (int i = 1; i <= hierarchy->levelCount(); ++i) {
                    const QString name = hierarchy->level(i)->name();
                    auto* child = new QTreeWidgetItem(node, {name});
                    child->setData(0, keyRole, "L" + dimension->name() + name);
                }
            }
            node->setExpanded(true);
        }
        // The iterator goes down into children before siblings. With Region holding Country and
        // City, the second node is Country, so a level is shown at once. If the first dimension
        // has no levels, the second node is the next dimension; with fewer than two nodes the
        // iterator ends and the property editor is emptied.
        QTreeWidgetItemIterator second(trvCategoryDims);
        ++second;
        if (*second) {
            trvCategoryDims->setCurrentItem(*second);
            trvCategoryDims_Click();
        } else {
            HVPropertyEditCtrlCategory->setLevel(nullptr);
        }
    });
}

void CategoryPage::showLevelNode(const QTreeWidgetItem& node)
{
    // Looked up first: if the level is not found, the error leaves before a label or editor has
    // changed.
    Level& level = levelOfNode(node);
    lblCategoryProperties->setText(level.name() + " Properties");
    lblCategoryDesc->setText(level.name() + " Description");
    edtCategoryLevelDesc->setText(level.description());
    // Needed because a dimension node shown earlier has switched editing off.
    HVPropertyEditCtrlCategory->setEditEnabled(true);
    HVPropertyEditCtrlCategory->setLevel(&level);
}

// Shows the details of the tree's current node, so callers set the current item first. With no
// current node it changes nothing.
void CategoryPage::trvCategoryDims_Click()
{
    m_context.errorPath.run([&] {
        if (sendsHotTip(*trvCategoryDims, 1506))
            return;
        // A local, so it ends on each way out of the lambda, including the early return and a
        // thrown error.
        WaitCursor wait(m_context.state.excelApp);
        const QTreeWidgetItem* node = trvCategoryDims->currentItem();
        if (!node)
            return;
        if (isDimensionNode(*node)) {
            const Dimension& dimension = dimensionNamed(node->text(0));
            edtCategoryLevelDesc->setText(dimension.description());
            lblCategoryProperties->clear();
            lblCategoryDesc->setText(dimension.name() + " Description");
            // Only disables the property editor; it still holds the level shown before. Commands
            // that read the level from it must therefore not be offered on a dimension node.
            HVPropertyEditCtrlCategory->setEditEnabled(false);
        } else {
            showLevelNode(*node);
        }
    });
}

void CategoryPage::trvCategoryDims_MouseDown(Qt::MouseButton button, const QPoint& at)
{
    m_context.errorPath.run([&] {
        if (sendsHotTip(*trvCategoryDims, 1506))
            return;
        // A press beside the nodes leaves the highlight and the current node as they were.
        QTreeWidgetItem* node = trvCategoryDims->itemAt(at);
        if (!node)
            return;
        // The drop highlight marks the node that was pressed until another one is.
        for (QTreeWidgetItemIterator it(trvCategoryDims); *it; ++it)
            (*it)->setBackground(0, {});
        node->setBackground(0, trvCategoryDims->palette().brush(QPalette::AlternateBase));
        if (button == Qt::RightButton) {
            // The menu commands work on the current node and on the level in the property editor,
            // so both are set before the menu opens.
            trvCategoryDims->setCurrentItem(node);
            const bool level = !isDimensionNode(*node);
            if (level)
                showLevelNode(*node);
            else
                lblCategoryDesc->setText(node->text(0) + " Description");
            mnuLevelAddLevel->setEnabled(true);
            // Delete and Rename take their level from the property editor, which a dimension node
            // does not update. Enabled there, they would act on a level shown earlier. Add Level
            // works from either kind of node.
            mnuLevelDeleteLevel->setEnabled(level);
            mnuLevelRenameLevel->setEnabled(level);
            mnuLevel->popup(trvCategoryDims->viewport()->mapToGlobal(at));
        } else if (button == Qt::LeftButton) {
            // eventFilter keeps presses on nodes from the tree, so the current item has to be set
            // here before the details are read from it.
            trvCategoryDims->setCurrentItem(node);
            trvCategoryDims_Click();
        }
    });
}

void CategoryPage::trvCategoryDims_MouseMove(Qt::MouseButtons buttons, const QPoint& at)
{
    // An exact comparison: with the left and right buttons held together the move is ignored.
    // Beside the nodes the current item stays and its details are shown again.
    if (buttons != Qt::LeftButton)
        return;
    // The tree's selection follows the pointer while the button is held, and the details follow it.
    if (QTreeWidgetItem* node = trvCategoryDims->itemAt(at))
        trvCategoryDims->setCurrentItem(node);
    trvCategoryDims_Click();
}

void CategoryPage::edtCategoryDimensionDesc_KeyUp()
{
    m_context.errorPath.run([&] {
        if (sendsHotTip(*edtCategoryDimensionDesc, 1504))
            return;
        // Stores the text at each key release in the member the editor has current; if it has
        // none, nothing is stored.
        if (Member* member = HVDimEditCategory->currentMember())
            member->setDescription(edtCategoryDimensionDesc->text());
    });
}

void CategoryPage::edtCategoryLevelDesc_KeyUp()
{
    m_context.errorPath.run([&] {
        if (sendsHotTip(*edtCategoryLevelDesc, 1507))
            return;
        const QTreeWidgetItem* node = trvCategoryDims->currentItem();
        if (!node)
            return;
        // The box serves both kinds of node, so the current one decides whether a dimension or a
        // level takes the text. For a dimension the box is then filled from the stored
        // description.
        if (isDimensionNode(*node)) {
            Dimension& dimension = dimensionNamed(node->text(0));
            dimension.setDescription(edtCategoryLevelDesc->text());
            edtCategoryLevelDesc->setText(dimension.description());
        } else {
            levelOfNode(*node).setDescription(edtCategoryLevelDesc->text());
        }
    });
}

void CategoryPage::HVDimEditCategory_levelClicked()
{
    m_context.errorPath.run([&] {
        // Passing showCollectiveNames on lets a replacement set on the page take effect here too.
        openCollectiveNames(CollectiveNamesKind::Category, m_collectiveNames, *HVDimEditCategory, m_context,
                            *this, showCollectiveNames);
    });
}

void CategoryPage::HVDimEditCategory_zoomClicked()
{
    m_context.errorPath.run([&] { zoomEditor(*HVDimEditCategory, m_context); });
}

void CategoryPage::HVDimEditCategory_memberAdded(Member*)
{
    // One member is enough for the levels tab, the same condition that prepare and restoreCategory
    // check with memberCount.
    m_context.errorPath.run([&] { tabCategory->setTabEnabled(advancedTab, true); });
}

// Gives the frame title and description box to the member, so the text that
// edtCategoryDimensionDesc_KeyUp saves belongs to the member named above it. theMember must not be
// null.
void CategoryPage::HVDimEditCategory_selectedMember(Member* theMember)
{
    m_context.errorPath.run([&] {
        Frame5->setTitle(theMember->caption() + " Description");
        edtCategoryDimensionDesc->setText(theMember->description());
    });
}

// Shared by the rename and add commands; forLevel picks the kind of name the prompt is prepared
// for.
std::unique_ptr<NamePrompt> CategoryPage::namePrompt(bool forLevel, const QString& caption,
                                                     const QString& info, const QString& text)
{
    return preparedNamePrompt(forLevel ? NameKind::Level : NameKind::Dimension, m_context, *this, caption,
                              info, text);
}

void CategoryPage::butGetCategoryDim_Click()
{
    m_context.errorPath.run([&] {
        if (sendsHotTip(*butGetCategoryDim, 1502))
            return;
        Cube& cube = *m_context.state.theCube;
        const QString answer = m_context.prompts.input("Please enter the dimension name", "New Dimension",
                                                       proposedDimensionName(cube));
        Dimension* dimension = addCategoryDimension(cube, answer, m_context.prompts);
        // Null means no dimension was added, so the list, the description and the editor stay as
        // they are.
        if (!dimension)
            return;
        edtCategoryDimensionDesc->clear();
        lstCategoryDimensions->addItem(dimension->name());
        // Rows count from 0, so with four entries the new one is row 3. Selecting it makes
        // selectedDimension return the dimension that the editor is given next.
        lstCategoryDimensions->setCurrentRow(lstCategoryDimensions->count() - 1);
        HVDimEditCategory->setDimension(dimension);
    });
}

void CategoryPage::mnuDeleteDimension_Click()
{
    m_context.errorPath.run([&] {
        const auto selected = lstCategoryDimensions->selectedItems();
        if (selected.isEmpty())
            return;
        Dimension& dimension = dimensionNamed(selected.first()->text());
        // If the deletion is not carried out, the entry stays. After it the dimension reference
        // must not be used again.
        if (!deleteDimension(*m_context.state.theCube, dimension, m_context.prompts))
            return;
        // Deleting a QListWidgetItem also takes it out of the list, so the count below no longer
        // includes it.
        delete selected.first();
        // The editor still has the deleted dimension and must be moved to another one, or to null
        // when the list is empty.
        if (lstCategoryDimensions->count() > 0)
            pickFirstEntry();
        else
            HVDimEditCategory->setDimension(nullptr);
    });
}

void CategoryPage::mnuRenameDimension_Click()
{
    m_context.errorPath.run([&] {
        const auto selected = lstCategoryDimensions->selectedItems();
        if (selected.isEmpty())
            return;
        Dimension& dimension = dimensionNamed(selected.first()->text());
        const auto prompt = namePrompt(false, "Rename Dimension", "Rename Dimension", dimension.name());
        // The asker works on the prompt, which is declared first and is therefore destroyed after
        // it; keep this order.
        PromptAsker asker(*prompt, showNamePrompt);
        // The entry takes the new name only after a successful rename. Later lookups go by this
        // text and would not find the dimension under the old one.
        if (renameDimension(*m_context.state.theCube, dimension, asker, m_context.prompts))
            selected.first()->setText(dimension.name());
    });
}

void CategoryPage::mnuLevelAddLevel_Click()
{
    m_context.errorPath.run([&] {
        const auto prompt = namePrompt(true, "Add New Level", "Add Level", {});
        QTreeWidgetItem* node = trvCategoryDims->currentItem();
        if (!node)
            throw Error("HVVantricCtrl", "No dimension is selected.");
        // Positions are noted rather than the node, because the rebuild below destroys it. The
        // second level of the third dimension gives position 2 and child 1; a dimension node gives
        // child -1.
        const int position = trvCategoryDims->indexOfTopLevelItem(node->parent() ? node->parent() : node);
        const int child = node->parent() ? node->parent()->indexOfChild(node) : -1;
        Hierarchy* hierarchy =
            dimensionNamed(node->parent() ? node->parent()->text(0) : node->text(0)).hierarchy(1);
        if (!hierarchy)
            throw Error("HVVantricCtrl", "The dimension has no hierarchy.");
        PromptAsker asker(*prompt, showNamePrompt);
        if (!addLevel(*hierarchy, asker, m_context.prompts))
            return;
        tabCategory_Click(0);
        // Finds the same place in the new tree. With child at -1 the dimension node itself becomes
        // current again, and if the place no longer exists the choice made by the rebuild stands.
        QTreeWidgetItem* again = trvCategoryDims->topLevelItem(position);
        if (again && child >= 0)
            again = again->child(child);
        if (again)
            trvCategoryDims->setCurrentItem(again);
    });
}

void CategoryPage::mnuLevelDeleteLevel_Click()
{
    m_context.errorPath.run([&] {
        // The level comes from the property editor, where showLevelNode put it when the node was
        // pressed.
        Level* level = HVPropertyEditCtrlCategory->level();
        if (!level)
            throw Error("HVVantricCtrl", "No level is selected.");
        if (deleteLevel(*level, m_context.prompts)) {
            // The level is gone, so the editor has to let go of it before anything else is shown.
            // The rebuild then makes the second node current, if there is one.
            HVPropertyEditCtrlCategory->setLevel(nullptr);
            delete trvCategoryDims->currentItem();
            tabCategory_Click(0);
        }
        // Also runs when the deletion was refused, and then shows the details of the unchanged
        // current node again.
        trvCategoryDims_Click();
    });
}

void CategoryPage::mnuLevelRenameLevel_Click()
{
    m_context.errorPath.run([&] {
        Level* level = HVPropertyEditCtrlCategory->level();
        if (!lstCategoryDimensions->selectedItems().isEmpty() && level) {
            const auto prompt = namePrompt(true, "Rename Level", "Rename Level", level->name());
            PromptAsker asker(*prompt, showNamePrompt);
            // The node text must change before the call below, which finds the level by that text
            // and would throw on the old name.
            if (renameLevel(*level, asker, m_context.prompts))
                if (QTreeWidgetItem* node = trvCategoryDims->currentItem())
                    node->setText(0, level->name());
        }
        // Renews the labels, which contain the level's name: after renaming City to Town they read
        // "Town Properties" and "Town Description".
        trvCategoryDims_Click();
    });
}

} // namespace quorlin

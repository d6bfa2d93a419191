/*
 * Tests the wizard's category page: the list of category dimensions, the tree of their levels, the
 * description boxes, and the adding, renaming and deleting of both. openPage starts the wizard,
 * puts a cube into the shared state and moves to the page's step, which makes the page prepare
 * itself from that cube. Name prompts are answered from a queue, other questions by the scripted
 * prompts. The tests then compare the cube, the page's controls and the recorded texts; since
 * those pile up until they are taken, a test takes the old ones before the action it measures.
 */
#include "wizard/pages/CategoryPage.h"

#include "WizardFixture.h"
#include "dialogs/FrmCollectiveNames.h"
#include "dialogs/NamePrompt.h"
#include "platform/controls/HVDimEditCtrl.h"
#include "platform/controls/HVPropertyEditCtrl.h"
#include "platform/cube/Cube.h"
#include "wizard/DimensionManagement.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include <deque>

namespace quorlin {
namespace {

/// The measures and time dimensions, then the category dimensions Region (levels All Region and Country,
/// with members North and its child Oslo) and Product (level All Product, no members).
std::unique_ptr<Cube> salesCube()
{
    auto cube = std::make_unique<Cube>("Sales");
    cube->addDimension(std::make_unique<Dimension>("Measures", DimensionType::Measures));
    cube->addDimension(std::make_unique<Dimension>("Periods", DimensionType::Time));
    Dimension* region = cube->addDimension(std::make_unique<Dimension>("Region"));
    Hierarchy* hierarchy = region->addHierarchy(std::make_unique<Hierarchy>("Default"));
    // Only the first level is added by hand. Oslo, as a child of North, brings the second one,
    // which is then given its name. Hierarchies and levels are counted from 1.
    hierarchy->addLevel(std::make_unique<Level>("All Region"))
        ->addMember(std::make_unique<Member>("North", "North"))
        ->addChild(std::make_unique<Member>("Oslo"));
    hierarchy->level(2)->setName("Country");
    cube->addDimension(std::make_unique<Dimension>("Product"))
        ->addHierarchy(std::make_unique<Hierarchy>("Default"))
        ->addLevel(std::make_unique<Level>("All Product"));
    return cube;
}

/// A name prompt as it was shown: its captions and the text it held.
struct ShownPrompt {
    QString caption;
    QString info;
    QString text;
};

class CategoryPageTest : public WizardFixture {
protected:
    // The cube must be in the shared state before the step is set, as the page reads it on
    // entering. The cast relies on step 5 being the category page.
    CategoryPage& openPage(std::unique_ptr<Cube> cube = salesCube())
    {
        HVVantricCtrl& wizard = startWizard();
        state.theCube = std::move(cube);
        wizard.setCurrentStep(5);
        auto& page = static_cast<CategoryPage&>(wizard.pageAt(5));
        // Notes what the prompt shows before answering it. Each call uses up one name; once the
        // queue is empty the new name stays empty, which the page treats as a prompt closed
        // without an answer.
        page.showNamePrompt = [this](NamePrompt& prompt) {
            shownPrompts.push_back({prompt.windowTitle(), prompt.lblInfo->text(), prompt.txtInput->text()});
            prompt.newName = names.empty() ? QString() : names.front();
            if (!names.empty())
                names.pop_front();
        };
        // Drops the texts gathered on the way to this step, so that a test sees only those of its
        // own actions.
        prompts.takeTexts();
        return page;
    }

    static QStringList listed(const CategoryPage& page)
    {
        QStringList texts;
        for (int i = 0; i < page.lstCategoryDimensions->count(); ++i)
            texts << page.lstCategoryDimensions->item(i)->text();
        return texts;
    }

    static void showTree(CategoryPage& page) { page.tabCategory->setCurrentIndex(1); }

    /// The node of that text, searched in tree order.
    static QTreeWidgetItem* node(const CategoryPage& page, const QString& text)
    {
        // The search goes through all depths, and the first hit wins. A level name used in two
        // dimensions therefore gives the node of the upper one.
        const auto found = page.trvCategoryDims->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.first();
    }

    // Sends real mouse events to the viewport, where an item view receives them. The node must
    // exist and be visible, as the point comes from its rectangle.
    static void pressOn(CategoryPage& page, const QString& text, Qt::MouseButton button)
    {
        const QRect at = page.trvCategoryDims->visualItemRect(node(page, text));
        QTest::mousePress(page.trvCategoryDims->viewport(), button, {}, at.center());
        QTest::mouseRelease(page.trvCategoryDims->viewport(), button, {}, at.center());
    }

    // For dimensions known to exist, since the result is dereferenced; tests of a missing one ask
    // the cube directly.
    Dimension& dimension(const QString& name) const { return *state.theCube->dimensionByName(name); }

    // Answers for the coming name prompts, front first; to be filled before the action that opens
    // them.
    std::deque<QString> names;
    std::vector<ShownPrompt> shownPrompts;
};

TEST_F(CategoryPageTest, PreparingListsTheCategoryDimensionsAndPicksTheFirst)
{
    auto cube = salesCube();
    // Set before the page is opened, so that the text can only reach the box through the
    // preparing.
    cube->dimensionByName("Region")->setDescription("Where we sell");
    CategoryPage& page = openPage(std::move(cube));

    EXPECT_EQ(listed(page), QStringList({"Region", "Product"}));
    EXPECT_EQ(page.lstCategoryDimensions->currentRow(), 0);
    EXPECT_EQ(page.HVDimEditCategory->dimension(), &dimension("Region"));
    EXPECT_EQ(page.edtCategoryDimensionDesc->text(), "Where we sell");
    EXPECT_TRUE(page.tabCategory->isTabEnabled(1)) << "Region has members";
    EXPECT_TRUE(control->buttons().finish->isEnabled());
    EXPECT_FALSE(page.HVDimEditCategory->pickOnly());
    EXPECT_TRUE(page.HVDimEditCategory->flagA());

    // Picking another dimension leaves the tab as it is; a right click beside the entries still offers the
    // menu.
    page.lstCategoryDimensions_MouseDown(
        Qt::LeftButton,
        page.lstCategoryDimensions->visualItemRect(page.lstCategoryDimensions->item(1)).center());
    // Product has no members, yet the levels tab stays enabled: its state was set for the first
    // dimension when the page was prepared.
    EXPECT_EQ(page.HVDimEditCategory->dimension(), &dimension("Product"));
    EXPECT_TRUE(page.tabCategory->isTabEnabled(1));
    // Five pixels above the lower edge of the list, below its two entries.
    page.lstCategoryDimensions_MouseDown(Qt::RightButton, {5, page.lstCategoryDimensions->height() - 5});
    EXPECT_TRUE(page.mnuDimension->isVisible());
    page.mnuDimension->hide();
}

TEST_F(CategoryPageTest, TheLevelsTabFollowsTheFirstDimensionsMembersAndNextNeedsACategoryDimension)
{
    auto cube = salesCube();
    // With Region gone, Product is the first dimension and decides about the levels tab.
    cube->removeDimension(cube->dimensionByName("Region"));
    CategoryPage& page = openPage(std::move(cube));
    EXPECT_FALSE(page.tabCategory->isTabEnabled(1)) << "Product has no members";
    control->butNext_Click();
    EXPECT_EQ(control->currentStep(), 6) << "a dimension without members passes";

    auto bare = salesCube();
    bare->removeDimension(bare->dimensionByName("Region"));
    bare->removeDimension(bare->dimensionByName("Product"));
    // The wizard stands on step 6 by now, so it goes back first. The bare cube is put in only
    // then, and setting the step once more makes the page prepare itself from it.
    control->setCurrentStep(5);
    state.theCube = std::move(bare);
    control->setCurrentStep(5);
    EXPECT_EQ(page.lstCategoryDimensions->count(), 0);
    EXPECT_FALSE(page.tabCategory->isTabEnabled(1));
    prompts.takeTexts();
    control->butNext_Click();
    EXPECT_EQ(prompts.takeTexts(), QStringList{"Please create at least one category dimension"});
    EXPECT_EQ(control->currentStep(), 5);
}

TEST_F(CategoryPageTest, TheTreeShowsDimensionsWithTheirLevelsAndSelectsTheFirstLevel)
{
    CategoryPage& page = openPage();
    // The levels are looked at on the second tab, so the tree is brought to the front before its
    // nodes are checked or pressed.
    showTree(page);

    QTreeWidget& tree = *page.trvCategoryDims;
    ASSERT_EQ(tree.topLevelItemCount(), 2);
    const QTreeWidgetItem* region = tree.topLevelItem(0);
    EXPECT_EQ(region->text(0), "Region");
    EXPECT_EQ(region->data(0, Qt::UserRole).toString(), "DRegion");
    EXPECT_TRUE(region->isExpanded());
    ASSERT_EQ(region->childCount(), 2);
    EXPECT_EQ(region->child(0)->text(0), "All Region");
    // Keys are "L", the dimension's name and the level's name, here "L" + "Region" + "All Region".
    // The dimension's name keeps levels of the same name in two dimensions apart.
    EXPECT_EQ(region->child(0)->data(0, Qt::UserRole).toString(), "LRegionAll Region");
    EXPECT_EQ(region->child(1)->data(0, Qt::UserRole).toString(), "LRegionCountry");
    EXPECT_EQ(tree.topLevelItem(1)->childCount(), 1);

    // Not the topmost node is selected but the first level below it, which gives the labels and
    // the property editor something to show.
    EXPECT_EQ(tree.currentItem(), region->child(0));
    EXPECT_EQ(page.lblCategoryDesc->text(), "All Region Description");
    EXPECT_EQ(page.lblCategoryProperties->text(), "All Region Properties");
    EXPECT_EQ(page.HVPropertyEditCtrlCategory->level(), dimension("Region").hierarchy(1)->level(1));
    EXPECT_TRUE(page.HVPropertyEditCtrlCategory->editEnabled());

    // A left click on a dimension node shows the dimension and keeps the level in the property editor.
    dimension("Region").setDescription("Where we sell");
    pressOn(page, "Region", Qt::LeftButton);
    EXPECT_EQ(page.lblCategoryDesc->text(), "Region Description");
    EXPECT_EQ(page.lblCategoryProperties->text(), "");
    EXPECT_EQ(page.edtCategoryLevelDesc->text(), "Where we sell");
    EXPECT_FALSE(page.HVPropertyEditCtrlCategory->editEnabled());
    // The editor still holds the level selected before; only the editing is switched off while a
    // dimension is shown.
    EXPECT_EQ(page.HVPropertyEditCtrlCategory->level(), dimension("Region").hierarchy(1)->level(1));
}

TEST_F(CategoryPageTest, ATreeWithoutLevelNodesLeavesThePropertyEditorWithoutALevel)
{
    auto cube = salesCube();
    cube->removeDimension(cube->dimensionByName("Region"));
    // Takes out Product's only level, which leaves a tree of one dimension node and nothing below
    // it.
    cube->dimensionByName("Product")->hierarchy(1)->removeLevel(
        cube->dimensionByName("Product")->hierarchy(1)->level(1));
    CategoryPage& page = openPage(std::move(cube));
    // Product has no members, so the preparing left the tab disabled.
    page.tabCategory->setTabEnabled(1, true);
    showTree(page);
    EXPECT_EQ(page.trvCategoryDims->topLevelItemCount(), 1);
    EXPECT_EQ(page.HVPropertyEditCtrlCategory->level(), nullptr);
}

TEST_F(CategoryPageTest, TheLevelMenuOffersDeleteAndRenameOnLevelNodesOnly)
{
    CategoryPage& page = openPage();
    showTree(page);

    // levelItems says whether Delete and Rename are enabled; adding a level is possible from both
    // kinds of node.
    struct Case {
        const char* node;
        bool levelItems;
        const char* label;
    };
    // The order counts: Country comes first, so that the check after the loop can find its level
    // still in the property editor once Product was pressed.
    for (const Case& c :
         {Case{"Country", true, "Country Description"}, Case{"Product", false, "Product Description"}}) {
        SCOPED_TRACE(c.node);
        pressOn(page, c.node, Qt::RightButton);
        EXPECT_TRUE(page.mnuLevel->isVisible());
        page.mnuLevel->hide();
        // The right press also selects the node, and the menu's commands rely on that selection.
        EXPECT_EQ(page.trvCategoryDims->currentItem(), node(page, c.node));
        EXPECT_TRUE(page.mnuLevelAddLevel->isEnabled());
        EXPECT_EQ(page.mnuLevelDeleteLevel->isEnabled(), c.levelItems);
        EXPECT_EQ(page.mnuLevelRenameLevel->isEnabled(), c.levelItems);
        EXPECT_EQ(page.lblCategoryDesc->text(), c.label);
    }
    // The dimension node left the level of Country in the property editor.
    EXPECT_EQ(page.HVPropertyEditCtrlCategory->level()->name(), "Country");
}

TEST_F(CategoryPageTest, TypingInTheDescriptionBoxesWritesTheNodesOrTheMembersDescription)
{
    CategoryPage& page = openPage();
    showTree(page);

    pressOn(page, "Region", Qt::LeftButton);
    // The keys arrive one at a time and each change is written to the dimension. The check of the
    // box shows that this writing does not disturb the text being typed.
    QTest::keyClicks(page.edtCategoryLevelDesc, "Areas");
    EXPECT_EQ(dimension("Region").description(), "Areas");
    EXPECT_EQ(page.edtCategoryLevelDesc->text(), "Areas");

    pressOn(page, "Country", Qt::LeftButton);
    page.edtCategoryLevelDesc->clear();
    QTest::keyClicks(page.edtCategoryLevelDesc, "Nations");
    EXPECT_EQ(dimension("Region").hierarchy(1)->levelByName("Country")->description(), "Nations");
    // The box is shared by all nodes, so what was typed for Country must not reach the dimension
    // edited before.
    EXPECT_EQ(dimension("Region").description(), "Areas");

    // The member box writes the editor's current member only, never the dimension.
    page.tabCategory->setCurrentIndex(0);
    Member* north = dimension("Region").memberByName("North");
    north->setDescription("Top");
    page.HVDimEditCategory->setCurrentMember(north);
    // The signal is sent by hand in place of a pick in the editor; the member is made current
    // first, so that both agree.
    emit page.HVDimEditCategory->selectedMember(north);
    EXPECT_EQ(page.Frame5->title(), "North Description");
    EXPECT_EQ(page.edtCategoryDimensionDesc->text(), "Top");
    // Setting a line edit's text leaves the cursor at its end, so typing "most" after "Top" gives
    // "Topmost".
    QTest::keyClicks(page.edtCategoryDimensionDesc, "most");
    EXPECT_EQ(north->description(), "Topmost");
    EXPECT_EQ(dimension("Region").description(), "Areas");
}

TEST_F(CategoryPageTest, AddDimensionCleansTheNameAndRefusesOneInUse)
{
    // A name typed into the prompt, the name of the dimension it creates (null when none is
    // created) and the messages that follow the question itself.
    struct Case {
        const char* answer;
        const char* added;
        QStringList messages;
    };
    // Outer blanks are trimmed, and a slash becomes an underscore with a message. A name that is
    // empty or only blanks is dropped silently, and a name in use is refused with a message.
    const std::vector<Case> cases{
        {"  Channel  ", "Channel", {}},
        {"Sales/Channel",
         "Sales_Channel",
         {"Sales/Channel is not a valid name.  Illegal characters will be replaced by an underscore (_)"}},
        {"   ", nullptr, {}},
        {"", nullptr, {}},
        {"Region", nullptr, {"Dimension Region already exists."}},
    };
    CategoryPage& page = openPage();
    // The cases share one page and cube, so each works on what the ones before it added.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        const int count = state.theCube->dimensionCount();
        prompts.inputs = {c.answer};
        // Leftover text, so that the empty box checked at the end shows that the new dimension's
        // description replaced it.
        page.edtCategoryDimensionDesc->setText("left over");
        page.butGetCategoryDim_Click();
        QStringList texts = prompts.takeTexts();
        ASSERT_FALSE(texts.isEmpty());
        // The first text is the prompt's own question; the rest are the messages of the case.
        EXPECT_EQ(texts.takeFirst(), "Please enter the dimension name");
        EXPECT_EQ(texts, c.messages);
        if (!c.added) {
            EXPECT_EQ(state.theCube->dimensionCount(), count);
            continue;
        }
        const Dimension* added = state.theCube->dimensionByName(c.added);
        ASSERT_TRUE(added);
        EXPECT_EQ(added->dimensionType(), DimensionType::Category);
        EXPECT_TRUE(added->nonMeasuresFlag());
        EXPECT_EQ(added->hierarchy(1)->name(), "Default");
        // A new dimension starts with one hierarchy and one level named after it, such as "All
        // Channel".
        EXPECT_EQ(added->hierarchy(1)->level(1)->name(), QString("All ") + c.added);
        EXPECT_EQ(listed(page).last(), c.added);
        // The new dimension goes to the end of the list and becomes the picked one.
        EXPECT_EQ(page.lstCategoryDimensions->currentRow(), page.lstCategoryDimensions->count() - 1);
        EXPECT_EQ(page.HVDimEditCategory->dimension(), added);
        EXPECT_EQ(page.edtCategoryDimensionDesc->text(), "");
    }
}

TEST_F(CategoryPageTest, TheProposedNameCountsTheDimensionsAndMayBeTaken)
{
    CategoryPage& page = openPage();
    // The cube has four dimensions, two of them categories, so the next one would be the third.
    EXPECT_EQ(proposedDimensionName(*state.theCube), "Dimension 3");
    prompts.inputs = {"Dimension 1"};
    page.butGetCategoryDim_Click();
    // Row 0 is Region. One dimension added and one deleted bring the count back to four, and so
    // the same name is proposed again.
    page.lstCategoryDimensions->setCurrentRow(0);
    page.mnuDeleteDimension_Click();
    // Measures, time, Product and "Dimension 1" remain.
    EXPECT_EQ(proposedDimensionName(*state.theCube), "Dimension 3");
    // The number comes from a count, not from a search for a free name. Once a dimension is called
    // "Dimension 3" the proposal collides with it, and adding refuses it like any other name in
    // use.
    state.theCube->dimensionByName("Dimension 1")->setName("Dimension 3");
    prompts.takeTexts();
    prompts.inputs = {proposedDimensionName(*state.theCube)};
    page.butGetCategoryDim_Click();
    EXPECT_EQ(prompts.takeTexts().last(), "Dimension Dimension 3 already exists.");
}

TEST_F(CategoryPageTest, DeletingADimensionAsksAndShowsTheFirstThatRemains)
{
    CategoryPage& page = openPage();
    // Product, the second entry, is picked, so that the selection has to move when it is deleted.
    page.lstCategoryDimensions->setCurrentRow(1);

    prompts.answer = [](const Message&) { return false; };
    page.mnuDeleteDimension_Click();
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].title, "Confirm Delete");
    EXPECT_EQ(prompts.takeTexts(), QStringList{"Really Delete Dimension Product?"});
    EXPECT_TRUE(state.theCube->dimensionByName("Product"));

    prompts.answer = [](const Message&) { return true; };
    page.mnuDeleteDimension_Click();
    EXPECT_FALSE(state.theCube->dimensionByName("Product"));
    EXPECT_EQ(listed(page), QStringList{"Region"});
    EXPECT_EQ(page.HVDimEditCategory->dimension(), &dimension("Region"));

    // The answer is still yes, so this deletes Region, the last category dimension; the measures
    // and the time dimension are the two that remain.
    page.mnuDeleteDimension_Click();
    EXPECT_EQ(page.lstCategoryDimensions->count(), 0);
    EXPECT_EQ(page.HVDimEditCategory->dimension(), nullptr);
    EXPECT_EQ(state.theCube->dimensionCount(), 2);
    // Empties the record, so that the check below sees only what the last call asks.
    prompts.takeTexts();
    page.mnuDeleteDimension_Click();
    EXPECT_TRUE(prompts.messages.empty()) << "nothing selected, nothing asked";
}

TEST_F(CategoryPageTest, RenamingADimensionRefusesTakenNamesAndAsksAgain)
{
    CategoryPage& page = openPage();
    // The dimension's own name counts as taken, just like Product's. Each refusal opens the prompt
    // again, so three names mean three prompts and two messages.
    names = {"Region", "Product", "Area"};
    page.mnuRenameDimension_Click();

    ASSERT_EQ(shownPrompts.size(), 3u);
    EXPECT_EQ(shownPrompts[0].caption, "Rename Dimension");
    EXPECT_EQ(shownPrompts[0].info, "Rename Dimension");
    EXPECT_EQ(shownPrompts[0].text, "Region");
    EXPECT_EQ(prompts.takeTexts(), QStringList({"A Dimension called Region already exists",
                                                "A Dimension called Product already exists"}));
    EXPECT_EQ(listed(page), QStringList({"Area", "Product"}));
    Dimension* area = state.theCube->dimensionByName("Area");
    ASSERT_TRUE(area);
    EXPECT_EQ(area->hierarchy(1)->level(1)->name(), "All Region") << "the first level keeps its name";

    shownPrompts.clear();
    // The queue is used up, so this prompt returns an empty name and the renaming ends after one
    // showing.
    page.mnuRenameDimension_Click();
    EXPECT_EQ(shownPrompts.size(), 1u);
    EXPECT_EQ(listed(page), QStringList({"Area", "Product"})) << "a closed prompt renames nothing";
}

TEST_F(CategoryPageTest, AddingALevelRefusesANameOfTheSameHierarchyOnly)
{
    CategoryPage& page = openPage();
    showTree(page);
    pressOn(page, "Product", Qt::LeftButton);
    // "All Product" exists in this hierarchy and is refused. "Country" exists only in Region,
    // which does not matter to Product.
    names = {"All Product", "Country"};
    page.mnuLevelAddLevel_Click();

    EXPECT_EQ(shownPrompts.size(), 2u);
    EXPECT_EQ(shownPrompts[0].caption, "Add New Level");
    EXPECT_EQ(shownPrompts[0].info, "Add Level");
    EXPECT_EQ(shownPrompts[0].text, "");
    EXPECT_EQ(prompts.takeTexts(), QStringList{"A Level called All Product already exists"});
    const Hierarchy& product = *dimension("Product").hierarchy(1);
    ASSERT_EQ(product.levelCount(), 2);
    EXPECT_EQ(product.level(2)->name(), "Country");
    // The tree is rebuilt with the new node, and the node that was selected is selected again.
    EXPECT_EQ(node(page, "Product")->childCount(), 2);
    EXPECT_EQ(page.trvCategoryDims->currentItem(), node(page, "Product"));

    // From a level node the level goes to that node's dimension.
    pressOn(page, "All Region", Qt::LeftButton);
    names = {"City"};
    page.mnuLevelAddLevel_Click();
    // City becomes level 3, below All Region and Country, though it was added from the node of
    // level 1.
    EXPECT_EQ(dimension("Region").hierarchy(1)->level(3)->name(), "City");
    EXPECT_EQ(page.trvCategoryDims->currentItem()->text(0), "All Region");
}

TEST_F(CategoryPageTest, DeletingALevelAsksAndRefreshesTheDetailsEitherWay)
{
    CategoryPage& page = openPage();
    showTree(page);
    pressOn(page, "Country", Qt::RightButton);
    page.mnuLevel->hide();

    prompts.answer = [](const Message&) { return false; };
    // Emptied by hand, so that the text found after the refusal must have been written again.
    page.lblCategoryDesc->clear();
    page.mnuLevelDeleteLevel_Click();
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].title, "WARNING");
    EXPECT_EQ(prompts.messages[0].text,
              "Are you sure you want to delete the level Country? \r\n\r\nThis will delete "
              "all child levels and all members\r\nin the deleted levels");
    EXPECT_EQ(dimension("Region").hierarchy(1)->levelCount(), 2);
    EXPECT_EQ(page.lblCategoryDesc->text(), "Country Description") << "the details are shown again";

    prompts.answer = [](const Message&) { return true; };
    // Country is still the current node, since the refused question changed neither the tree nor
    // the selection.
    page.mnuLevelDeleteLevel_Click();
    EXPECT_EQ(dimension("Region").hierarchy(1)->levelCount(), 1);
    // Oslo belongs to the second level and is lost with it, while North on the first level stays.
    EXPECT_FALSE(dimension("Region").memberByName("Oslo")) << "its members go with it";
    EXPECT_TRUE(dimension("Region").memberByName("North"));
    EXPECT_EQ(node(page, "Region")->childCount(), 1);
    EXPECT_EQ(page.HVPropertyEditCtrlCategory->level()->name(), "All Region");
}

TEST_F(CategoryPageTest, RenamingALevelRefusesTheUnchangedNameAndRenamesTheNode)
{
    CategoryPage& page = openPage();
    showTree(page);
    pressOn(page, "Country", Qt::RightButton);
    page.mnuLevel->hide();
    // The unchanged name is refused as well, because the level being renamed is among the names
    // compared.
    names = {"Country", "All Region", "Nation"};
    page.mnuLevelRenameLevel_Click();

    ASSERT_EQ(shownPrompts.size(), 3u);
    EXPECT_EQ(shownPrompts[0].caption, "Rename Level");
    EXPECT_EQ(shownPrompts[0].info, "Rename Level");
    EXPECT_EQ(shownPrompts[0].text, "Country");
    EXPECT_EQ(prompts.takeTexts(), QStringList({"A Level called Country already exists",
                                                "A Level called All Region already exists"}));
    EXPECT_EQ(dimension("Region").hierarchy(1)->level(2)->name(), "Nation");
    // The renamed node is still the current one, and its label follows the new name.
    EXPECT_EQ(page.trvCategoryDims->currentItem()->text(0), "Nation");
    EXPECT_EQ(page.lblCategoryDesc->text(), "Nation Description");
}

TEST_F(CategoryPageTest, RestoreCategoryShowsTheCapturedMembersAndSetsTheLevelsTab)
{
    // The page opens with Region picked, so the restoring has to move the list and the editor to
    // Product.
    CategoryPage& page = openPage();
    // The capture made members while the user went back to the first entry.
    page.tabCategory->setTabEnabled(1, false);
    Dimension& product = dimension("Product");
    // Gives Product its first member, which is what allows the levels tab to be enabled again.
    product.hierarchy(1)->level(1)->addMember(std::make_unique<Member>("Bikes"));
    page.restoreCategory(&product);

    EXPECT_EQ(page.HVDimEditCategory->dimension(), &product);
    EXPECT_EQ(page.lstCategoryDimensions->currentItem()->text(), "Product");
    EXPECT_TRUE(page.tabCategory->isTabEnabled(1));
    EXPECT_FALSE(state.errorReported);
}

TEST_F(CategoryPageTest, SelectMembersNeedsADimensionAndAWorkbook)
{
    auto cube = salesCube();
    // Without category dimensions nothing can be picked in the list, so the first of the two
    // checks stops the command.
    cube->removeDimension(cube->dimensionByName("Region"));
    cube->removeDimension(cube->dimensionByName("Product"));
    CategoryPage& page = openPage(std::move(cube));
    page.butSelCategoryDim_Click();
    EXPECT_EQ(prompts.takeTexts(), QStringList{"Please select a dimension in the dimensions list"});

    // A dimension added through the page is picked at once, which takes the command past the check
    // for a dimension to the one for a workbook.
    prompts.inputs = {"Region"};
    page.butGetCategoryDim_Click();
    prompts.takeTexts();
    // The spy counts from here on. The signal is expected once although no member could be
    // selected, so the form comes back after a refusal too.
    QSignalSpy restored(control.get(), &HVVantricCtrl::restoreForm);
    page.butSelCategoryDim_Click();
    EXPECT_EQ(prompts.takeTexts(), QStringList{"You must have a workbook open to select members"});
    EXPECT_EQ(restored.count(), 1);
}

TEST_F(CategoryPageTest, CollectiveNamesOpensOnlyForADimensionWhileSomeCategoryDimensionHasLevels)
{
    CategoryPage& page = openPage();
    std::vector<FrmCollectiveNames*> shown;
    // Collects the dialog instead of showing it. Equal pointers then tell that a second request
    // uses the same instance.
    page.showCollectiveNames = [&](FrmCollectiveNames& dialog) { shown.push_back(&dialog); };

    emit page.HVDimEditCategory->levelClicked();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->objectName(), "frmCollectiveNames");
    EXPECT_EQ(shown[0]->aCube, state.theCube.get());
    emit page.HVDimEditCategory->levelClicked();
    EXPECT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1], shown[0]) << "one instance, found again";

    page.HVDimEditCategory->setDimension(nullptr);
    emit page.HVDimEditCategory->levelClicked();
    EXPECT_EQ(shown.size(), 2u);

    // No category dimension has a level.
    for (const char* name : {"Region", "Product"}) {
        // Region has two levels but only level 1 is removed, so its second level must go along for
        // the hierarchy to be empty.
        Hierarchy& hierarchy = *dimension(name).hierarchy(1);
        hierarchy.removeLevel(hierarchy.level(1));
    }
    // A dimension is set again, so that the missing levels are the only reason left for the dialog
    // to stay closed.
    page.HVDimEditCategory->setDimension(&dimension("Region"));
    emit page.HVDimEditCategory->levelClicked();
    EXPECT_EQ(shown.size(), 2u);
}

TEST_F(CategoryPageTest, InHotTipModeTheControlsSendTheirTopicsInstead)
{
    CategoryPage& page = openPage();
    std::vector<int> topics;
    control->setHelpTopicSink([&](int topic) { topics.push_back(topic); });
    control->hotTipSet();

    // The answer is queued before the click, but in this mode no prompt takes it; it is still
    // there for the click after the mode has ended.
    prompts.inputs = {"Channel"};
    page.butGetCategoryDim_Click();
    page.butSelCategoryDim_Click();
    page.lstCategoryDimensions_MouseDown(Qt::RightButton, {1, 1});
    // One key only, as each control is expected to report its topic exactly once.
    QTest::keyClicks(page.edtCategoryDimensionDesc, "x");
    page.tabCategory->setCurrentIndex(1);
    QTest::keyClicks(page.edtCategoryLevelDesc, "y");
    // The topics stand in the order of the calls above: add, select members, list, dimension
    // description, tab, level description.
    EXPECT_EQ(topics, (std::vector<int>{1502, 1503, 1501, 1504, 1506, 1507}));
    EXPECT_FALSE(state.theCube->dimensionByName("Channel"));
    EXPECT_FALSE(page.mnuDimension->isVisible());
    EXPECT_TRUE(prompts.messages.empty());

    control->hotTipEnd();
    // The same click as before now uses the queued "Channel", which shows that leaving the mode
    // restores the command.
    page.butGetCategoryDim_Click();
    EXPECT_TRUE(state.theCube->dimensionByName("Channel"));
}

} // namespace
} // namespace quorlin

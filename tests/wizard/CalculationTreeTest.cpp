/*
 * Tests the calculation tree of the wizard's rules page: what it draws from a cube, which menu
 * items a press offers, and how those items open the editor or remove a calculation. The fixture
 * builds the page over a small cube and replaces the tree's two show hooks with recorders, so that
 * tests can look at an editor without a dialog waiting for input. Nodes are found by key, "K" with
 * a name or path for dimensions and members and "CC" with the name for calculations. They have to
 * be drawn with redrawCalcList before a press can find them.
 */
#include "wizard/pages/CalculationTree.h"

#include "foundation/ErrorContext.h"
#include "foundation/SharedState.h"
#include "platform/controls/OQAutoSaveCtrl.h"
#include "platform/cube/Cube.h"
#include "platform/sheet/Application.h"
#include "rules/FrmCalcEditor.h"
#include "support/CalculationFixture.h"
#include "support/CubeFixture.h"
#include "support/Printers.h"
#include "support/RecordingCallbacks.h"
#include "support/ScriptedPrompts.h"
#include "wizard/WizardContext.h"
#include "wizard/pages/RulesPage.h"

#include <QMenu>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidgetItemIterator>

#include <gtest/gtest.h>

namespace quorlin {
namespace {

/// Measures Sales and Costs; Periods with the year 2025 and its months Jan and Feb; Region with North.
/// Sales holds "Sales,Jan" (pinned to Sales and Jan) and "Sales" (pinned to Sales alone, a later solve
/// order, so listed first); North holds "North growth", which pins nothing; Costs holds none.
std::unique_ptr<Cube> salesCube()
{
    auto cube = std::make_unique<Cube>("Sales");
    Dimension& measures = addDimension(*cube, "Measures", DimensionType::Measures, "Measures", "Measures");
    // The caption differs from the name, as do those of Jan and Feb below, which lets the edit
    // test see that a description is built from captions.
    addTop(measures, "Sales", "Sales caption");
    addTop(measures, "Costs");
    Dimension& periods = addDimension(*cube, "Periods", DimensionType::Time, "Periods", "Year");
    Member* year = addTop(periods, "2025");
    year->addChild(std::make_unique<Member>("Jan", "January"));
    year->addChild(std::make_unique<Member>("Feb", "February"));
    addTop(addDimension(*cube, "Region", DimensionType::Category, "Default", "All Region"), "North");

    // Paths are resolved against the cube, so the members must have been added before this runs.
    // The text " = as found" is a marker: as long as it is there, nothing has rewritten the
    // description.
    const auto target = [&](CalculatedCell* cell, const QString& path) {
        cell->setTargetMember(cube->memberByPath(path));
        cell->setDescription(cell->name() + " = as found");
    };
    target(addCalculation(*cube, "Sales,Jan", "[Measures].[Costs]*2",
                          {"[Measures].[Sales]", "[Periods].[Jan]"}, 1),
           "[Measures].[Sales]");
    target(addCalculation(*cube, "Sales", "[Measures].[Costs]+1", {"[Measures].[Sales]"}, 2),
           "[Measures].[Sales]");
    target(addCalculation(*cube, "North growth", "1", {}, 3), "[Region].[North]");
    return cube;
}

/// The rules page over the cube above, its "All Rules" tab shown, as the control holds it; help topics and
/// the editor's shows are noted.
class CalculationTreeTest : public testing::Test {
protected:
    // The shared state gets its spreadsheet and cube before the page is shown. The page needs a
    // size and the tree's tab in front because presses are aimed at the nodes' rectangles on
    // screen.
    CalculationTreeTest()
    {
        state.excelApp = &spreadsheet;
        state.theCube = salesCube();
        page.resize(700, 600);
        page.SSTab1->setCurrentIndex(2);
        page.show();
        // Both hooks return at once. The modal one runs playEditor inside the call, so the tree
        // finds the editor's changes made when the show returns, as after a real modal dialog.
        tree.showEditorModeless = [this](FrmCalcEditor& editor) { shows.push_back({&editor, false}); };
        tree.showEditorModal = [this](FrmCalcEditor& editor) {
            shows.push_back({&editor, true});
            if (playEditor)
                playEditor(editor);
        };
    }
    // The check runs after each test of the fixture, so an error that the error path handled
    // quietly still fails the test.
    ~CalculationTreeTest() override { EXPECT_FALSE(state.errorReported) << "an error took the error path"; }

    Cube& cube() { return *state.theCube; }

    /// The node of that key, its parents opened so that it can be pressed.
    QTreeWidgetItem* node(const QString& key)
    {
        for (QTreeWidgetItemIterator it(&tree); *it; ++it)
            if ((*it)->data(0, Qt::UserRole).toString() == key) {
                // Scrolling to an item also expands its parents; an item under a collapsed parent
                // has no rectangle to press.
                tree.scrollToItem(*it);
                return *it;
            }
        // ADD_FAILURE is used because the fatal assertions of GoogleTest cannot stand in a
        // function that returns a value.
        ADD_FAILURE() << "no node " << key.toStdString();
        return nullptr;
    }

    // Calls the handler directly, without a Qt mouse event. The node is looked up first, so its
    // rectangle is taken after the scrolling.
    void press(Qt::MouseButton button, const QString& key)
    {
        tree.trvCube_MouseDown(button, tree.visualItemRect(node(key)).center());
    }

    /// A right press beside every node.
    void pressBeside() { tree.trvCube_MouseDown(Qt::RightButton, {5, tree.viewport()->height() - 3}); }

    /// The captions of the menu's items that are enabled; the menu is closed.
    QStringList enabledItems()
    {
        // The menu must have been opened by the press before. The texts are gathered in menu
        // order, so a comparison with the result checks the order too.
        EXPECT_TRUE(tree.mnuCalcs->isVisible());
        tree.mnuCalcs->hide();
        QStringList enabled;
        for (const QAction* item : tree.mnuCalcs->actions())
            if (!item->isSeparator() && item->isEnabled())
                enabled << item->text();
        return enabled;
    }

    /// Every node in node order: its depth in blanks, text, key and image.
    QStringList dump() const
    {
        // The iterator takes a non-const tree, hence the cast; nothing is changed through it.
        QStringList lines;
        for (QTreeWidgetItemIterator it(const_cast<CalculationTree*>(&tree)); *it; ++it) {
            int depth = 0;
            // Two blanks for each parent: "Sales,Jan" lies under Sales and Measures, so its line
            // starts with four.
            for (const QTreeWidgetItem* up = (*it)->parent(); up; up = up->parent())
                ++depth;
            lines << QString(depth * 2, ' ') + (*it)->text(0) + " | " +
                         (*it)->data(0, Qt::UserRole).toString() + ((*it)->icon(0).isNull() ? "" : " | icon");
        }
        return lines;
    }

    // One call of a show hook: the editor it was given and which of the two hooks it was.
    struct Show {
        FrmCalcEditor* editor;
        bool modal;
    };

    // The order of these members matters. The error path needs the error context, the wizard
    // context refers to the members above it, the page is built from that context, and the tree is
    // a reference into the page.
    ScriptedPrompts prompts;
    SharedState state;
    ErrorContext errors{state, prompts};
    Application spreadsheet;
    WizardFields fields;
    CommandButtons buttons;
    OQAutoSaveCtrl autoSave;
    QWidget control;
    ErrorPath errorPath{errors, "HVVantricCtrl", Closer::containerOf(control)};
    RecordingCallbacks callbacks;
    QList<int> topics;
    // Help topics end up in the list above, and the address of callbacks is what an editor for a
    // new calculation must later hold as its control.
    WizardContext context{
        state,   prompts, errorPath, fields,    buttons, autoSave, [this](int topic) { topics << topic; },
        nullptr, {},      nullptr,   &callbacks};
    RulesPage page{context};
    CalculationTree& tree = *page.trvCube;
    std::vector<Show> shows;
    /// What the modal editor does to its inputs before it closes.
    std::function<void(FrmCalcEditor&)> playEditor;
};

// Members are drawn flat: Jan is a child of 2025 in the cube but stands at the same depth.
// Calculations hang below their target member, the one with the later solve order first.
TEST_F(CalculationTreeTest, TheTreeListsDimensionsTheirMembersFlatAndEachMembersCalculations)
{
    page.redrawCalcList();
    EXPECT_EQ(dump(),
              (QStringList{"Measures | KMeasures | icon", "  Sales | K[Measures].[Sales] | icon",
                           "    Sales | CCSales | icon", "    Sales,Jan | CCSales,Jan | icon",
                           "  Costs | K[Measures].[Costs] | icon", "Periods | KPeriods | icon",
                           "  2025 | K[Periods].[2025]", "  Jan | K[Periods].[Jan]",
                           "  Feb | K[Periods].[Feb]", "Region | KRegion | icon",
                           "  North | K[Region].[North]", "    North growth | CCNorth growth | icon"}));
    // The same tree as a flat list in which each node names its parent by index: 3 dimensions, 6
    // members and 3 calculations make 12. Node 3 is "Sales,Jan" with Sales (1) as parent, node 4
    // is Costs with Measures (0).
    const std::vector<CalcTreeNode> nodes = calculationTreeNodes(cube());
    ASSERT_EQ(nodes.size(), 12u);
    EXPECT_EQ(nodes[0].image, 2);
    EXPECT_EQ(nodes[1].image, 1) << "a measure";
    EXPECT_EQ(nodes[2].image, 3) << "a calculated cell";
    EXPECT_EQ(nodes[6].image, 0) << "a period";
    EXPECT_EQ(nodes[3].parent, 1);
    EXPECT_EQ(nodes[4].parent, 0);
    EXPECT_EQ(tree.currentItem(), nullptr);

    // Without the 3 calculations, 9 of the 12 nodes remain.
    cube().removeAllCalculatedCells();
    page.redrawCalcList();
    EXPECT_EQ(dump().filter("CC").size(), 0) << "a cube without calculations: dimensions and members alone";
    EXPECT_EQ(dump().size(), 9);
}

TEST_F(CalculationTreeTest, ARedrawSelectsOpensAndShowsTheFirstNodeOfTheTextAndForgetsThePress)
{
    struct Case {
        QString toSelect;
        QString selectedKey; // empty: nothing selected
    };
    const Case cases[] = {
        {"Sales,Jan", "CCSales,Jan"},
        {"Sales", "K[Measures].[Sales]"}, // the member comes before its cell of the same name
        {"North growth", "CCNorth growth"},
        {"Nowhere", ""},
        {"", ""},
    };
    page.redrawCalcList();
    for (const Case& c : cases) {
        // Each case starts with a press, so that there is a pressed node for the redraw to forget.
        press(Qt::LeftButton, "K[Measures].[Costs]");
        ASSERT_NE(tree.dropHighlighted(), nullptr);
        page.redrawCalcList(c.toSelect);
        EXPECT_EQ(tree.dropHighlighted(), nullptr) << "a redraw clears the pressed node";
        EXPECT_EQ(dump().size(), 12) << c.toSelect.toStdString();
        const QTreeWidgetItem* selected = tree.currentItem();
        if (c.selectedKey.isEmpty()) {
            EXPECT_EQ(selected, nullptr) << c.toSelect.toStdString();
            continue;
        }
        ASSERT_NE(selected, nullptr) << c.toSelect.toStdString();
        EXPECT_EQ(selected->data(0, Qt::UserRole).toString(), c.selectedKey);
        EXPECT_TRUE(selected->isExpanded());
        EXPECT_TRUE(selected->isSelected());
        // A selected node could still be hidden below a closed parent, so the whole chain upwards
        // is checked.
        for (const QTreeWidgetItem* up = selected->parent(); up; up = up->parent())
            EXPECT_TRUE(up->isExpanded()) << "shown: " << c.toSelect.toStdString();
    }
}

TEST_F(CalculationTreeTest, ARightPressOffersTheKindsThatFitTheNodeAndPicksItsMember)
{
    const QStringList all{
        "Growth",         "Time Series",    "Ratio",   "Difference", "Percent of Difference",
        "Percent Markup", "Custom Formula", "Balance", "Variance"};
    // The full list without Growth, Time Series and Balance, the three kinds that a measure is not
    // offered when there are no periods.
    const QStringList pairs{"Ratio",          "Difference",     "Percent of Difference",
                            "Percent Markup", "Custom Formula", "Variance"};
    // Whether the time dimension keeps its members, is emptied, or is taken out of the cube.
    enum class Periods { Some, None, NoTimeDimension };
    struct Case {
        QString key;
        Periods periods;
        QStringList enabled;
        QString member; // the member picked; empty for none
    };
    // Measures get the long lists, other members two kinds, a calculation only the items that act
    // on it, and a dimension node nothing. The last two rows follow one that picked North, so they
    // also show that an earlier pick does not stay.
    const Case cases[] = {
        {"K[Measures].[Sales]", Periods::Some, all, "Sales"},
        {"K[Measures].[Costs]", Periods::None, pairs, "Costs"},
        {"K[Measures].[Costs]", Periods::NoTimeDimension, pairs, "Costs"},
        {"K[Periods].[Jan]", Periods::Some, {"Custom Formula", "Variance"}, "Jan"},
        {"K[Region].[North]", Periods::Some, {"Custom Formula", "Variance"}, "North"},
        {"CCSales,Jan", Periods::Some, {"Edit Existing Rule", "Remove"}, ""},
        {"KMeasures", Periods::Some, {}, ""},
    };
    for (const Case& c : cases) {
        // Each case gets a new cube because some of them empty or remove the time dimension.
        state.theCube = salesCube();
        Dimension* time = cube().timeDimension();
        if (c.periods == Periods::None)
            time->hierarchy(1)->clear();
        else if (c.periods == Periods::NoTimeDimension)
            cube().removeDimension(time);
        page.redrawCalcList();
        // Reset for each case, so that the flag seen below was set by this press, even where the
        // menu offers nothing.
        fields.cubeChangesMade = false;
        press(Qt::RightButton, c.key);
        EXPECT_EQ(enabledItems(), c.enabled) << c.key.toStdString();
        EXPECT_EQ(state.theCalcMember ? state.theCalcMember->name() : QString(), c.member);
        EXPECT_TRUE(fields.cubeChangesMade);
    }

    page.redrawCalcList();
    pressBeside();
    EXPECT_EQ(enabledItems(), QStringList()) << "nothing pressed since the redraw";
    press(Qt::LeftButton, "K[Periods].[Feb]");
    // Here a real mouse event goes to the viewport, which also covers the way from the event to
    // the handler.
    QTest::mousePress(tree.viewport(), Qt::RightButton, {},
                      tree.visualItemRect(node("K[Measures].[Sales]")).center());
    tree.mnuCalcs->hide();
    pressBeside();
    EXPECT_EQ(tree.dropHighlighted()->text(0), "Sales") << "a press beside the nodes keeps the last node";
    EXPECT_EQ(state.theCalcMember->name(), "Sales");
    EXPECT_EQ(enabledItems(), all);
}

TEST_F(CalculationTreeTest, InHotTipModeAPressOnlyShowsTheTreesTopic)
{
    page.redrawCalcList();
    // The mode is entered after the drawing, so the nodes are there and only the press is
    // diverted. The checks below go through what a right press otherwise leaves behind: menu,
    // pressed node, picked member and change flag.
    page.hotTipSet();
    press(Qt::RightButton, "K[Measures].[Sales]");
    EXPECT_EQ(topics, QList<int>{1709});
    EXPECT_FALSE(tree.mnuCalcs->isVisible());
    EXPECT_EQ(tree.dropHighlighted(), nullptr);
    EXPECT_EQ(state.theCalcMember, nullptr);
    EXPECT_FALSE(fields.cubeChangesMade);
}

TEST_F(CalculationTreeTest, AKindOpensTheEditorModelessBoundToTheControlAndWhileOpenBringsItForward)
{
    page.redrawCalcList();
    // Each menu item with the calcType that its editor must receive. An edit of an existing rule
    // also arrives as 8, the code of the custom formula.
    const std::pair<QAction*, int> kinds[] = {
        {tree.mnuGrowth, 2},     {tree.mnuTimeSeries, 3},        {tree.mnuRatio, 4},
        {tree.mnuDifference, 5}, {tree.mnuPercentDifference, 6}, {tree.mnuPercentMarkup, 7},
        {tree.mnuCustom, 8},     {tree.mnuBalance, 9},           {tree.mnuVariance, 10}};
    // The hook records the editor without showing it, so each turn finds no open editor and the
    // choice of kind takes effect.
    for (const auto& [item, code] : kinds) {
        press(Qt::RightButton, "K[Measures].[Sales]");
        tree.mnuCalcs->hide();
        item->trigger();
        ASSERT_NE(tree.calcEditor(), nullptr);
        const FrmCalcEditor& editor = *tree.calcEditor();
        EXPECT_EQ(editor.calcType, code) << item->text().toStdString();
        EXPECT_EQ(editor.theControl, &callbacks);
        EXPECT_EQ(editor.editCell, nullptr);
        ASSERT_FALSE(shows.empty());
        EXPECT_EQ(shows.back().editor, &editor);
        EXPECT_FALSE(shows.back().modal);
    }
    EXPECT_EQ(state.theCalcMember->name(), "Sales");

    // Opened and still open: the next choice shows the same editor, and an edit waits for it.
    tree.calcEditor()->show();
    // Now the editor is really made visible, which the recording hook left out; from here on it
    // counts as open.
    FrmCalcEditor* open = tree.calcEditor();
    tree.mnuRatio->trigger();
    EXPECT_EQ(shows.back().editor, open);
    const std::size_t showCount = shows.size();
    tree.editCalculatedCell(*cube().calculatedCellByName("Sales"));
    EXPECT_EQ(shows.size(), showCount) << "no modal editor over the open one";
    EXPECT_EQ(prompts.takeTexts(),
              QStringList{"The Calculation Editor is open for a new calculation.  Finish it "
                          "or close it before you edit an existing rule."});
    // Unbinds the editor from the fixture's callbacks and hides it, so that no open editor is left
    // for the teardown.
    open->theControl = nullptr;
    open->hide();
}

TEST_F(CalculationTreeTest, EditExistingRuleEditsTheCellModalAndDescribesItByCaptionsAndFormula)
{
    page.redrawCalcList();
    CalculatedCell* salesJan = cube().calculatedCellByName("Sales,Jan");
    // Runs during the trigger below, between the opening of the modal editor and the rewriting of
    // the description.
    playEditor = [&](FrmCalcEditor& editor) {
        EXPECT_EQ(editor.editCell, salesJan);
        EXPECT_EQ(editor.calcType, 8);
        EXPECT_EQ(editor.theControl, nullptr) << "an edit is not bound to the control";
        // The editor moves the rule to February and changes its formula.
        salesJan->setSubCubeMember(cube().timeDimension(), cube().memberByPath("[Periods].[Feb]"));
        salesJan->setFormula("[Measures].[Costs]/2");
    };
    press(Qt::RightButton, "CCSales,Jan");
    tree.mnuCalcs->hide();
    tree.mnuEditExisting->trigger();
    ASSERT_EQ(shows.size(), 1u);
    EXPECT_TRUE(shows[0].modal);
    // The pinned members' captions are joined by a comma and followed by the formula. With the
    // changes made above, that is "Sales caption" and "February" in front of the halved Costs.
    EXPECT_EQ(salesJan->description(), "Sales caption,February = " + salesJan->formula());
    // A redraw would have cleared the pressed node, so its presence shows that none took place.
    EXPECT_EQ(tree.dropHighlighted()->text(0), "Sales,Jan") << "the tree is not redrawn";

    // Cleared first, since the expectations in the old function hold for "Sales,Jan" only.
    playEditor = {};
    CalculatedCell* loose = cube().calculatedCellByName("North growth");
    tree.editCalculatedCell(*loose);
    EXPECT_EQ(loose->description(), "North growth = as found") << "a cell that pins nothing keeps its text";
}

TEST_F(CalculationTreeTest, RemoveAsksAndOnYesDropsTheCellAndSelectsItsMember)
{
    page.redrawCalcList();
    prompts.answer = [](const Message&) { return false; };
    press(Qt::RightButton, "CCSales,Jan");
    tree.mnuCalcs->hide();
    tree.mnuRemove->trigger();
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].kind, Message::Kind::Question);
    EXPECT_EQ(prompts.messages[0].title, "Delete");
    EXPECT_EQ(prompts.messages[0].text, "Really delete calculation Sales,Jan?");
    EXPECT_NE(cube().calculatedCellByName("Sales,Jan"), nullptr) << "No keeps it";
    EXPECT_EQ(dump().size(), 12);

    prompts.answer = [](const Message&) { return true; };
    // No new press is needed: refusing did not redraw the tree, so the calculation's node is still
    // the pressed one.
    tree.mnuRemove->trigger();
    EXPECT_EQ(cube().calculatedCellByName("Sales,Jan"), nullptr);
    EXPECT_EQ(dump().filter("Sales,Jan").size(), 0);
    ASSERT_NE(tree.currentItem(), nullptr);
    // The selected node is the target member that salesCube gave to the removed cell.
    EXPECT_EQ(tree.currentItem()->data(0, Qt::UserRole).toString(), "K[Measures].[Sales]");
    EXPECT_TRUE(tree.currentItem()->isExpanded());

    prompts.messages.clear();
    tree.mnuRemove->trigger();
    EXPECT_TRUE(prompts.messages.empty()) << "nothing pressed since the redraw: Remove does nothing";
}

TEST_F(CalculationTreeTest, TwentyThousandCalculationsAreAllDrawnAndTheNamedOneSelected)
{
    auto big = std::make_unique<Cube>("Big");
    Dimension& measures = addDimension(*big, "Measures", DimensionType::Measures, "Measures", "Measures");
    Dimension& periods = addDimension(*big, "Periods", DimensionType::Time, "Periods", "Period");
    for (int i = 0; i < 200; ++i)
        addTop(measures, QString("M%1").arg(i));
    for (int i = 0; i < 100; ++i)
        addTop(periods, QString("P%1").arg(i));
    // 200 measures times 100 periods give 20000 cells, with solve orders that do not repeat:
    // "M199,P0" gets 199 * 100 + 0 = 19900.
    for (int m = 0; m < 200; ++m)
        for (int p = 0; p < 100; ++p) {
            const QString measure = QString("[Measures].[M%1]").arg(m);
            CalculatedCell* cell = addCalculation(*big, QString("M%1,P%2").arg(m).arg(p), "1",
                                                  {measure, QString("[Periods].[P%1]").arg(p)}, m * 100 + p);
            cell->setTargetMember(big->memberByPath(measure));
        }
    state.theCube = std::move(big);

    // Later solve orders are listed first, so "M199,P0" comes last of the 100 cells under the last
    // measure, and the search for its text has to pass nearly all the calculations.
    page.redrawCalcList("M199,P0");
    // 2 dimensions, 200 + 100 members and the 20000 calculations.
    EXPECT_EQ(dump().size(), 2 + 300 + 20000);
    ASSERT_NE(tree.currentItem(), nullptr);
    EXPECT_EQ(tree.currentItem()->text(0), "M199,P0");
}

} // namespace
} // namespace quorlin

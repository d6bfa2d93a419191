/*
 * Checks the calculated cells of a cube: how formulas follow renaming, which cells go when
 * something they use is removed, which cell covers a combination of members, and how solve orders
 * and names are kept. The tests work on fresh sample cubes and add their cells through addCell,
 * giving the pinned members, the formula and the solve order. The cube holds its cells from the
 * highest solve order to the lowest, so expected lists of names read in that order unless they
 * come from ruleList.
 */
#include "SampleCube.h"
#include "platform/system/Error.h"
#include "support/Printers.h"

#include <gtest/gtest.h>

#include <functional>

namespace quorlin {
namespace {

// Keeps the cube's own order, counted from 1, so a comparison checks the sorting as well as the
// names.
QStringList cellNames(const Cube& cube)
{
    QStringList names;
    for (int index = 1; index <= cube.calculatedCellCount(); ++index)
        names << cube.calculatedCell(index)->name();
    return names;
}

/// The rule list as the rules page draws it: the cube's cells from the last to the first.
QStringList ruleList(const Cube& cube)
{
    QStringList names;
    for (int index = cube.calculatedCellCount(); index >= 1; --index)
        names << cube.calculatedCell(index)->name();
    return names;
}

// An empty path becomes a null pointer, which stands for a dimension where no member is given.
std::vector<const Member*> membersAt(const Cube& cube, const QStringList& paths)
{
    std::vector<const Member*> members;
    for (const QString& path : paths)
        members.push_back(path.isEmpty() ? nullptr : memberAt(cube, path));
    return members;
}

TEST(CalculatedCell, RenamingMembersAndDimensionsKeepsFormulasWorking)
{
    const auto cube = sampleCube();
    CalculatedCell* profit = addCell(*cube, "Profit,Q1", {"[Measures].[Profit]", "[Periods].[Q1]"},
                                     "([Sales],[Periods].[Q1])-([Costs],[Periods].[Q1])", 1);
    // Mixes real references with text that only looks like one: a quoted "[Costs]", a level name
    // and a name that exists nowhere. Only the real references may change below.
    CalculatedCell* mixed =
        addCell(*cube, "Mixed", {"[Measures].[Sales]"},
                "IIF([Costs] > 0, \"[Costs] stays\", [Periods].CurrentMember.[Level 2]) + [Nowhere]", 2);

    // A closing bracket within a name is doubled in formulas, so this one must appear as [Net
    // ]]Sales].
    ASSERT_TRUE(cube->memberByName("Sales")->setName("Net ]Sales"));
    ASSERT_TRUE(cube->memberByName("Costs")->setName("Cost"));
    ASSERT_TRUE(cube->memberByName("Q1")->setName("Quarter 1"));
    ASSERT_TRUE(cube->timeDimension()->setName("Time"));
    // No formula uses Profit, but the first cell pins it, so that cell must be found under the new
    // path afterwards.
    ASSERT_TRUE(cube->memberByName("Profit")->setName("Margin"));

    EXPECT_EQ(profit->formula(), "([Net ]]Sales],[Time].[Quarter 1])-([Cost],[Time].[Quarter 1])");
    EXPECT_EQ(mixed->formula(),
              "IIF([Cost] > 0, \"[Costs] stays\", [Time].CurrentMember.[Level 2]) + [Nowhere]");
    EXPECT_EQ(cube->calculatedCellsForMember("[Measures].[Margin]"), std::vector<CalculatedCell*>{profit});
    // The cell pins no region, so adding West to the combination doesn't stop it from covering.
    EXPECT_EQ(cube->calculatedCellFor(
                  membersAt(*cube, {"[Measures].[Margin]", "[Time].[Quarter 1]", "[Region].[West]"})),
              profit);
    EXPECT_EQ(profit->subCubeMember(cube->timeDimension())->fullPathI(), "[Time].[Quarter 1]");
}

TEST(Cube, RemovingMembersRemovesTheCalculationsThatReferToThem)
{
    // Each entry has a removal and the cells that must survive it, highest solve order first. A
    // cell goes when it pins what is removed or when its formula refers to it: without Costs,
    // Profit goes because of its formula; without North, North Sales goes because of its pin.
    const std::vector<std::tuple<const char*, std::function<void(Cube&)>, QStringList>> removals{
        {"a pinned member",
         [](Cube& c) { c.dimension(3)->hierarchy(1)->removeMember(c.memberByName("North")); },
         {"Share", "Q2 Growth", "Profit"}},
        {"a member in a formula",
         [](Cube& c) { c.dimension(1)->hierarchy(1)->removeMember(c.memberByName("Costs")); },
         {"Share", "Q2 Growth", "North Sales"}},
        {"a parent with its children",
         [](Cube& c) { c.dimension(2)->hierarchy(1)->removeMember(c.memberByName("Q1")); },
         {"Share", "North Sales", "Profit"}},
        {"a level",
         [](Cube& c) { c.dimension(2)->hierarchy(1)->removeLevel(c.dimension(2)->hierarchy(1)->level(2)); },
         {"Share", "North Sales", "Profit"}},
        {"every member", [](Cube& c) { c.dimension(1)->hierarchy(1)->clear(); }, {"Share", "Q2 Growth"}},
        {"a dimension", [](Cube& c) { c.removeDimension(c.dimension(3)); }, {"Q2 Growth", "Profit"}},
    };
    for (const auto& [what, remove, remaining] : removals) {
        SCOPED_TRACE(what);
        const auto cube = sampleCube();
        addCell(*cube, "Profit", {"[Measures].[Profit]"}, "[Sales]-[Costs]", 1);
        addCell(*cube, "North Sales", {"[Measures].[Sales]", "[Region].[North]"}, "[Region].[Company] * 0.4",
                2);
        addCell(*cube, "Q2 Growth", {"[Periods].[Q2]"}, "[Periods].[Q1] * 1.1", 3);
        // Pins nothing, and its formula names a dimension but no member, so only removing Region
        // itself takes it away.
        addCell(*cube, "Share", {}, "[Region].CurrentMember", 4);

        remove(*cube);
        EXPECT_EQ(cellNames(*cube), remaining);
        // Looks the cells up by name too, so that a removed cell can't linger there after leaving
        // the list.
        for (const QString name : {"Profit", "North Sales", "Q2 Growth", "Share"})
            EXPECT_EQ(bool(cube->calculatedCellByName(name)), remaining.contains(name)) << name.toStdString();
        // Only Share covers a combination of FY 2026 alone, since each of the other cells pins a
        // measure or another period. A cell is therefore found exactly when Share has survived.
        EXPECT_EQ(bool(cube->calculatedCellFor(membersAt(*cube, {"[Periods].[FY 2026]"}))),
                  remaining.contains("Share"));
    }
}

TEST(CalculatedCell, ACellNotYetAddedLosesWhatIsRemovedAndOutlivesItsCube)
{
    auto cube = sampleCube();
    // Made for the cube but not added to it, so the cube doesn't own it and removing a member
    // can't delete it.
    auto cell = std::make_unique<CalculatedCell>(cube.get());
    Member* north = cube->memberByName("North");
    cell->setTargetMember(north);
    // The cell now points at North twice, as target and as pinned member, and both pointers must
    // be cleared when North goes.
    cell->setSubCubeMember(north->dimension(), north);
    cell->setFormula("[Region].[North] * 2");

    cube->dimensionByName("Region")->hierarchy(1)->removeMember(north);
    EXPECT_FALSE(cell->targetMember());
    EXPECT_FALSE(cell->subCubeMember(cube->dimensionByName("Region")));
    // The formula keeps its text although its member is gone; a cell already added would have been
    // removed instead.
    EXPECT_EQ(cell->formula(), "[Region].[North] * 2");
    // The path exists in both cubes, but this member belongs to another cube and is therefore
    // refused.
    EXPECT_THROW(cell->setTargetMember(memberAt(*sampleCube(), "[Region].[West]")), Error);

    // The cube is destroyed first, so the cell must drop its pointer to it and answer from what it
    // holds itself.
    cube.reset();
    EXPECT_FALSE(cell->cube());
    EXPECT_EQ(cell->formula(), "[Region].[North] * 2");
    EXPECT_TRUE(cell->subCube().empty());
}

TEST(Cube, CalculatedCellForPicksTheEnabledCellOfHighestSolveOrder)
{
    const auto cube = sampleCube();
    addCell(*cube, "Profit,Q1", {"[Measures].[Profit]", "[Periods].[Q1]"}, "1", 1);
    // Has the highest solve order of all but is switched off, so it must not be picked.
    addCell(*cube, "Profit off", {"[Measures].[Profit]"}, "2", 5, false);
    CalculatedCell* profit = addCell(*cube, "Profit", {"[Measures].[Profit]"}, "3", 3);
    // Pins the most members yet has a lower solve order than Profit. The solve order decides, not
    // how closely a cell fits.
    addCell(*cube, "Profit,Q1,North", {"[Measures].[Profit]", "[Periods].[Q1]", "[Region].[North]"}, "4", 2);
    // Pins nothing and so covers every combination, but with solve order 0 it is the last choice.
    CalculatedCell* everything = addCell(*cube, "Everything", {}, "5", 0);

    const auto coveringName = [&](const QStringList& paths) {
        const CalculatedCell* cell = cube->calculatedCellFor(membersAt(*cube, paths));
        return cell ? cell->name() : QString("none");
    };
    const auto check = [&](const std::vector<std::pair<QStringList, QString>>& cases) {
        for (const auto& [paths, expected] : cases)
            EXPECT_EQ(coveringName(paths), expected) << paths.join(' ').toStdString();
    };
    // The second case repeats the first with its members in another order, which must make no
    // difference.
    check({
        {{"[Measures].[Profit]", "[Periods].[Q1]", "[Region].[North]"}, "Profit"},
        {{"[Region].[North]", "[Measures].[Profit]", "[Periods].[Q1]"}, "Profit"},
        {{"[Measures].[Profit]", "[Periods].[FY 2026]", "[Region].[Company]"}, "Profit"},
        {{"[Measures].[Costs]", "[Periods].[Q1]", "[Region].[North]"}, "Everything"},
    });
    // With Profit off, the choice falls to solve orders 2, 1 and 0. West rules out the cell that
    // pins North and leaves "Profit,Q1". Jan-26 is not Q1 itself and an empty period matches no
    // pinned one, so both fall through to Everything.
    profit->setEnabled(false);
    check({
        {{"[Measures].[Profit]", "[Periods].[Q1]", "[Region].[North]"}, "Profit,Q1,North"},
        {{"[Measures].[Profit]", "[Periods].[Q1]", "[Region].[West]"}, "Profit,Q1"},
        {{"[Measures].[Profit]", "[Periods].[Jan-26]", "[Region].[North]"}, "Everything"},
        {{"[Measures].[Profit]", "", "[Region].[North]"}, "Everything"},
    });
    // The cells that are left all pin Profit, so nothing covers Costs any more.
    cube->removeCalculatedCell(everything);
    check({{{"[Measures].[Costs]", "[Periods].[Q1]", "[Region].[North]"}, "none"}});

    const QStringList forProfit = [&] {
        QStringList names;
        for (const CalculatedCell* cell : cube->calculatedCellsForMember("[Measures].[Profit]"))
            names << cell->name();
        return names;
    }();
    // Switched-off cells are listed too, here with solve orders 5, 3, 2 and 1.
    EXPECT_EQ(forProfit, QStringList({"Profit off", "Profit", "Profit,Q1,North", "Profit,Q1"}));
    // An unknown path gives an empty list and doesn't throw.
    EXPECT_TRUE(cube->calculatedCellsForMember("[Measures].[Nowhere]").empty());
}

TEST(Cube, RuleListReadsSolveOrdersFromTheTopAndKeepsAMove)
{
    const auto cube = sampleCube();
    for (const auto& [name, solveOrder] :
         std::vector<std::pair<QString, int>>{{"A", 1}, {"B", 2}, {"C", 3}, {"D", 4}})
        addCell(*cube, name, {}, "0", solveOrder);
    EXPECT_EQ(cellNames(*cube), QStringList({"D", "C", "B", "A"}));
    EXPECT_EQ(ruleList(*cube), QStringList({"A", "B", "C", "D"}));

    QStringList moved = ruleList(*cube);
    // Swaps the second and third rule, giving A, C, B, D. Numbering from the top then gives C
    // solve order 2 and B 3.
    moved.swapItemsAt(1, 2);
    cube->renumberSolveOrders(moved);
    EXPECT_EQ(ruleList(*cube), moved);
    EXPECT_EQ(cube->calculatedCellByName("C")->solveOrder(), 2);
    EXPECT_EQ(cube->calculatedCellByName("B")->solveOrder(), 3);

    // The whole list is refused before any number changes. Had D been renumbered first, it would
    // no longer have 4.
    EXPECT_THROW(cube->renumberSolveOrders({"D", "Nowhere"}), Error);
    EXPECT_EQ(cube->calculatedCellByName("D")->solveOrder(), 4);

    // Equal solve orders: the cell added later is listed first, so the list shows the earlier on top.
    addCell(*cube, "E", {}, "0", 0);
    addCell(*cube, "F", {}, "0", 0);
    EXPECT_EQ(ruleList(*cube), QStringList({"E", "F", "A", "C", "B", "D"}));

    // The cube now holds D, B, C, A, F, E, so the third cell is C.
    cube->removeCalculatedCell(cube->calculatedCell(3));
    EXPECT_EQ(cellNames(*cube), QStringList({"D", "B", "A", "F", "E"}));
}

TEST(Cube, CalculatedCellNamesAreUnique)
{
    const auto cube = sampleCube();
    CalculatedCell* profit = addCell(*cube, "Profit", {}, "0", 1);
    CalculatedCell* costs = addCell(*cube, "Costs", {}, "0", 2);
    // Names are compared without regard to case or outer spaces, so this one is already taken.
    EXPECT_THROW(addCell(*cube, " profit", {}, "0", 3), Error);
    auto nameless = std::make_unique<CalculatedCell>(cube.get());
    EXPECT_THROW(cube->addCalculatedCell(std::move(nameless)), Error);
    // Neither of the two refused cells was left in the cube.
    EXPECT_EQ(cube->calculatedCellCount(), 2);

    // Renaming reports a taken name by returning false, whereas adding a cell throws.
    EXPECT_FALSE(costs->setName("PROFIT"));
    EXPECT_EQ(cube->calculatedCellByName(" PROFIT "), profit);
    EXPECT_TRUE(costs->setName("Expenses"));
    EXPECT_EQ(cube->calculatedCellByName("expenses"), costs);
    EXPECT_FALSE(cube->calculatedCellByName("Costs"));
    // A cell that its cube owns can't be detached by hand.
    EXPECT_THROW(costs->setCube(nullptr), Error);
}

} // namespace
} // namespace quorlin

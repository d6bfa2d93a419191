/*
 * Checks how a cube space finds members and calculations by name and path, what it refuses to
 * accept, and which calculation it picks for a cell. The first two tests extend the space of the
 * SalesCube fixture, which already holds dimensions, members and figures; the last builds its own
 * large one. Ids returned when something is added are compared with what the lookups give back.
 */
#include "platform/olap/CubeSpace.h"

#include "SalesCube.h"
#include "platform/olap/Evaluator.h"
#include "platform/system/Error.h"

#include <chrono>

namespace quorlin {
namespace {

TEST_F(SalesCube, NamesAreFoundWithoutRegardToCaseOrBlanksAndPathsByTheirParents)
{
    // A second year with its own Q1 and Jan makes the short names ambiguous. [Periods].[Jan] and
    // [Periods].[Q1].[Jan] must still give the Jan of 2001, which was there first, while a path
    // through 2002 reaches the new one.
    const MemberId year2002 = space.addMember(periods, "2002");
    const MemberId jan2002 = space.addMember(periods, "Jan", space.addMember(periods, "Q1", year2002));
    const MemberId bracketed = space.addMember(region, "R]D", member(region, "All Regions"));

    EXPECT_EQ(space.dimensionByName(u" periods "), periods);
    EXPECT_EQ(space.dimensionByName(u"Time"), -1);
    EXPECT_EQ(space.memberByName(measures, u"  SALES "), member(measures, "Sales"));
    EXPECT_EQ(space.memberByPath(u"[Periods].[Jan]"), member(periods, "Jan"));
    EXPECT_EQ(space.memberByPath(u"[Periods].[2001].[Q1].[Jan]"), member(periods, "Jan"));
    EXPECT_EQ(space.memberByPath(u"[periods].[2002].[q1].[JAN]"), jan2002);
    EXPECT_EQ(space.memberByPath(u"[Periods].[Q1].[Jan]"), member(periods, "Jan"));
    EXPECT_EQ(space.memberByPath(u"[Sales]"), member(measures, "Sales"));
    // A closing bracket inside a name is doubled in a path, so "R]D" is written [R]]D].
    EXPECT_EQ(space.memberByPath(u"[Region].[R]]D]"), bracketed);
    EXPECT_EQ(space.memberByPath(u" [Region] . [All Regions] . [North] "), member(region, "North"));
    EXPECT_EQ(space.nextWithSameName(member(periods, "Jan")), jan2002);
    // In turn: a quarter that 2002 lacks, a month that is not a parent, an unknown dimension, an
    // unclosed bracket, no brackets at all, and a member outside Measures without its dimension.
    // By contrast the lone [Sales] above is found.
    for (const char16_t* nothing : {u"[Periods].[2002].[Q2]", u"[Periods].[Feb].[Jan]", u"[Regions].[North]",
                                    u"[Periods].[Jan", u"Periods.Jan", u"[North]"})
        EXPECT_EQ(space.memberByPath(nothing), kNoMember) << QString::fromUtf16(nothing).toStdString();
    // Levels count from 0 here, so the quarter below the year is 1.
    EXPECT_EQ(space.levelByName(periods, u"quarter"), 1);

    // The comma belongs to the name: the full name is found whatever its case and trailing blank,
    // the part before the comma is not.
    calculate("Profit, 2001", "1", {"[Result]"});
    EXPECT_EQ(space.calculationByName(u"PROFIT, 2001 "), 0);
    EXPECT_EQ(space.calculationByName(u"Profit"), kNoCalculation);
}

TEST_F(SalesCube, AnInconsistentSpaceIsRefused)
{
    // Differs from the existing dimension only in case and blanks, which do not make a name new.
    // The same holds for the calculation " result " below.
    EXPECT_THROW(space.addDimension(" measures "), Error);
    EXPECT_THROW(space.addDimension("Scenario"), Error) << "after the figures";
    calculate("Result", "1", {});
    EXPECT_THROW(calculate(" result ", "1", {}), Error);
    // The pin puts a measure in the place of a period, so the member does not belong to the
    // dimension it is set for.
    SpaceCalculation misplaced{"Misplaced", "1", 1, true, {}};
    misplaced.pins.set(periods, member(measures, "Sales"));
    EXPECT_THROW(space.addCalculation(misplaced), Error);
    EXPECT_THROW(space.addMember(region, "Q3", member(periods, "2001")), Error);
    EXPECT_THROW(space.setFigure(MemberTuple(), 1), Error);
    EXPECT_THROW(Evaluator(space).value(MemberTuple()), Error);

    // Exactly kMaxDimensions are accepted and the next is refused. A fresh space is needed because
    // the fixture's already holds figures, after which no dimension can be added.
    CubeSpace wide;
    for (int i = 0; i < CubeSpace::kMaxDimensions; ++i)
        wide.addDimension(QString::number(i));
    EXPECT_THROW(wide.addDimension("One too many"), Error);
    CubeSpace twice;
    twice.addDimension("Periods", DimensionKind::Time);
    EXPECT_THROW(twice.addDimension("Dates", DimensionKind::Time), Error);
}

TEST(CoveringIndex, FindsTheCoveringCalculationAmong20000WithTheHighestEnabledSolveOrder)
{
    constexpr int kItems = 20000;
    CubeSpace space;
    const int measures = space.addDimension("Measures", DimensionKind::Measures);
    const int items = space.addDimension("Item");
    const int scenario = space.addDimension("Scenario");
    const MemberId value = space.addMember(measures, "Value");
    space.addMember(measures, "Other");
    space.addMember(scenario, "Actual");
    space.addMember(scenario, "Budget");
    // The calculation for item i is added as number i, counting from 0, and its formula is i as
    // well, so both the id and the value reveal which one was chosen.
    for (int i = 0; i < kItems; ++i) {
        space.addMember(items, QString::number(i));
        addCalculation(space, QString("Item %1").arg(i), QString::number(i),
                       {"[Value]", QString("[Item].[%1]").arg(i)}, 2);
    }
    const CalculationId wide = addCalculation(space, "Every value", "-1", {"[Value]"}, 1);
    const CalculationId low = addCalculation(space, "Low 7", "-7", {"[Value]", "[Item].[7]"}, 2);
    const CalculationId high =
        addCalculation(space, "High 7", "70", {"[Item].[7]", "[Scenario].[Budget]"}, 3);
    // Has the highest solve order of all, 9, but is switched off, so it must never be chosen.
    const CalculationId off = addCalculation(space, "Off 7", "700", {"[Value]", "[Item].[7]"}, 9);
    space.setCalculationEnabled(off, false);

    MemberTuple cell;
    cell.set(measures, value);
    cell.set(scenario, space.memberByName(scenario, u"Actual"));
    const auto started = std::chrono::steady_clock::now();
    for (int i = 0; i < kItems; ++i) {
        cell.set(items, space.memberByName(items, QString::number(i)));
        // Item 7 is covered by "Item 7" and "Low 7", both of order 2, and by "Every value" of
        // order 1. The first added of the highest order wins, which is id 7.
        ASSERT_EQ(space.calculatedCellFor(cell), i == 7 ? 7 : i) << i;
    }
    // A scan of every calculation for every cell would take many seconds here.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));

    cell.set(items, space.memberByName(items, u"7"));
    EXPECT_NE(space.calculatedCellFor(cell), low) << "of equal solve orders the first added wins";
    // The ceiling itself is excluded: with 2, the calculations of order 2 drop out and "Every
    // value" of order 1 remains.
    EXPECT_EQ(space.calculatedCellFor(cell, 2), wide) << "below a ceiling";
    // Moving to Budget brings in "High 7", whose order 3 beats 2. It pins no measure, so it covers
    // the cell whichever measure is set.
    cell.set(scenario, space.memberByName(scenario, u"Budget"));
    EXPECT_EQ(space.calculatedCellFor(cell), high);
    EXPECT_TRUE(space.covers(high, cell));
    // covers looks at the pins alone: a calculation that is switched off still covers its cells,
    // though it is not chosen for them.
    EXPECT_TRUE(space.covers(off, cell));
    EXPECT_EQ(Evaluator(space).number(cell), 70);
    // Without "High 7" the choice falls back to "Item 7" with the value 7, not to "Low 7" with -7.
    space.setCalculationEnabled(high, false);
    EXPECT_EQ(Evaluator(space).number(cell), 7);
    // The remaining enabled calculations pin Value, so a cell of Other has none.
    cell.set(measures, space.memberByName(measures, u"Other"));
    EXPECT_FALSE(space.covers(wide, cell));
    EXPECT_EQ(space.calculatedCellFor(cell), kNoCalculation);
}

} // namespace
} // namespace quorlin

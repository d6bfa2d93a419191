/*
 * Checks how a list of rules becomes calculated cells in the cube, with their names, formulas,
 * descriptions, solve orders and enabled flags. The rules are put together by hand from operands
 * and terms, handed over in one call, and the cube is then inspected cell by cell, along with the
 * rule list and the progress text.
 */
#include "rules/CalcCellGeneration.h"

#include "RuleFixture.h"

namespace quorlin {
namespace {

class CalcCellGeneration : public RuleFixture {
protected:
    Coordinate at(const char* path) const
    {
        // The result is used without a check, so the path must name a member of the fixture's
        // cube.
        Member* member = state.theCube->memberByPath(QString::fromLatin1(path));
        return {member->dimension(), member};
    }
    static Operand text(Term::Kind kind, const char* text) { return {false, {Term::of(kind, text)}}; }
};

TEST_F(CalcCellGeneration, NumbersSolveOrdersInRuleOrderAndKeepTheFirstCellOfAName)
{
    using Kind = Term::Kind;
    const Tuple margin{at("[Measures].[Margin]"), at("[Periods].[Q1]")};
    const Operand sales{true, {Term::ofCell({at("[Measures].[Sales]")})}};
    const Operand costs{true, {Term::ofCell({at("[Measures].[Costs]"), at("[Periods].[Q2]")})}};
    const Operand both{true,
                       {Term::ofCell({at("[Measures].[Sales]")}), Term::of(Kind::Number, "2.5"),
                        Term::ofCell({at("[Measures].[Costs]")})}};
    // Four rules, of which two become cells: the second has no target, and the third repeats the
    // target of the first and so yields the same name, Margin,Q1.
    const std::vector<Rule> rules{
        {margin,
         {text(Kind::Function, "IIF"), text(Kind::Open, "("), sales, text(Kind::Operator, ">="), costs,
          text(Kind::Separator, ","), text(Kind::Number, "10"), text(Kind::Separator, ","),
          text(Kind::Number, "0"), text(Kind::Close, ")")}},
        {{}, {sales}},
        {margin, {costs}},
        {{at("[Measures].[Total]")},
         {text(Kind::Function, "SUM"), text(Kind::Open, "("), both, text(Kind::Close, ")"),
          text(Kind::Operator, "*"), text(Kind::Number, " ")}},
    };
    // The flags run alongside the rules. The repeated Margin rule carries false, yet the cell
    // stays enabled because the first rule of that name wins.
    aMakeCalcCells(cube(), rules, {true, true, false, false}, tree);
    ASSERT_EQ(cube().calculatedCellCount(), 2);
    const CalculatedCell* first = cube().calculatedCellByName("Margin,Q1");
    // The formula writes measures as [Sales] but members of other dimensions with their dimension,
    // as in [Periods].[Q2]. The description uses bare names for both.
    EXPECT_EQ(first->formula(), "IIF(([Sales])>=([Costs],[Periods].[Q2]),10,0)");
    EXPECT_EQ(first->description(), "Margin,Q1 = IIF((Sales)>=(Costs,Q2),10,0)");
    EXPECT_EQ(first->solveOrder(), 1);
    EXPECT_TRUE(first->enabled());
    EXPECT_EQ(first->kind(), 7);
    EXPECT_EQ(first->targetMember()->name(), "Margin");
    EXPECT_EQ(first->subCubeMember(cube().dimensionByName("Periods"))->name(), "Q1");
    // Region does not occur in the rule's target, so the cell has no member for it.
    EXPECT_EQ(first->subCubeMember(cube().dimensionByName("Region")), nullptr);

    const CalculatedCell* total = cube().calculatedCellByName("Total");
    // The operand with three terms is joined by commas within SUM. The last number is a blank,
    // which leaves the formula ending in the operator.
    EXPECT_EQ(total->formula(), "SUM(([Sales]),2.5,([Costs]))*");
    // The fourth rule gets 3, so solve orders match neither the position in the list nor the count
    // of cells made.
    EXPECT_EQ(total->solveOrder(), 3);
    EXPECT_FALSE(total->enabled());

    const std::vector<RuleListEntry> list = ruleListEntries(cube());
    ASSERT_EQ(list.size(), 2U);
    EXPECT_EQ(list.front().cellName, "Margin,Q1");
    EXPECT_EQ(tree.lines.last(), "Adding Rules to Cube - 75%");
}

} // namespace
} // namespace quorlin

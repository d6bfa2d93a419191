/*
 * Runs the rule passes over small reports of two sheets and checks which rules they find, how
 * these are combined and which calculated cells of the cube end up switched off. Each test
 * finishes its sheets, calls open() and then examine(), and checks the returned collections
 * together with the state, tree and cube that the fixture keeps. As the expected descriptions
 * show, rows 2 to 6 are Sales, Costs, Margin, Rate and Total, and columns B to D are Q1, Q2 and
 * Year.
 */
#include "rules/RulePasses.h"

#include "RuleFixture.h"

namespace quorlin {
namespace {

class RulePasses : public RuleFixture {
protected:
    /// Sales and costs typed for both quarters, the years summed, margins computed in every column.
    SheetBuilder& figures(SheetBuilder& sheet, double sales1, double sales2, double costs1, double costs2)
    {
        // The stored results follow the formulas: sales of 100 and 120 with costs of 60 and 70
        // give 220 in D2, 130 in D3 and 90 in D4. The builder is returned unfinished, so that a
        // test can chain further rows before finish().
        return sheet.number("B2", sales1)
            .number("C2", sales2)
            .formula("D2", "B2+C2", sales1 + sales2)
            .number("B3", costs1)
            .number("C3", costs2)
            .formula("D3", "B3+C3", costs1 + costs2)
            .formula("B4", "B2-B3", sales1 - costs1)
            .formula("C4", "C2-C3", sales2 - costs2)
            .formula("D4", "D2-D3", sales1 + sales2 - costs1 - costs2);
    }
};

TEST_F(RulePasses, ARuleStandsForWhatItCoversAndNothingMore)
{
    SheetBuilder north = reportSheet("North");
    figures(north, 100, 120, 60, 70)
        .formula("B5", "B2/B3", 100.0 / 60)
        .formula("C5", "C2/C3", 120.0 / 70)
        .number("D5", 9) // typed: no rate rule may cover it
        .formula("B6", "B2+B3", 160)
        .formula("C6", "B2+B3", 160) // looks back a quarter
        .finish();
    SheetBuilder south = reportSheet("South");
    figures(south, 10, 20, 5, 8).formula("D5", "D2/D3", 30.0 / 13).finish();
    open();

    const RuleCollections rules = examine({"North", "South"});
    // One rule for each formula cell: nine in North, where the typed D5 gives none, and six in
    // South. The three margins of each sheet become one rule, so 15 less twice 2 leaves the 11
    // below.
    EXPECT_EQ(rules.foundRules.size(), 15U);
    // Groups are taken from the last found rule back; each margin rule covers every period of its sheet,
    // but no rule covers the typed rate of the North's year, and the look back keeps its quarter.
    EXPECT_EQ(descriptions(), (QStringList{
                                  "Rate,Year,South = (Sales)/(Costs)",
                                  "Rate,Q2,North = (Sales)/(Costs)",
                                  "Rate,Q1,North = (Sales)/(Costs)",
                                  "Margin,South = (Sales)-(Costs)",
                                  "Margin,North = (Sales)-(Costs)",
                                  "Costs,Year,South = (Q1)+(Q2)",
                                  "Sales,Year,South = (Q1)+(Q2)",
                                  "Costs,Year,North = (Q1)+(Q2)",
                                  "Sales,Year,North = (Q1)+(Q2)",
                                  "Total,Q2,North = (Sales,Q1)+(Costs,Q1)",
                                  "Total,Q1,North = (Sales)+(Costs)",
                              }));
    EXPECT_TRUE(disagreements(state, {"North", "South"}, {"North", "South"}).empty());
    EXPECT_EQ(tree.lines.last(), "15 rules found and combined into 11");
}

TEST_F(RulePasses, TheExaminationCombinesAsTheFirstTwoPassesOneAfterTheOtherDo)
{
    // Groups of several sizes, targets that collapse, a look back and a rule of its own.
    SheetBuilder north = reportSheet("North");
    figures(north, 100, 120, 60, 70).formula("B6", "B2+B3", 160).formula("C6", "B2+B3", 160).finish();
    SheetBuilder south = reportSheet("South");
    figures(south, 10, 20, 5, 8).formula("D5", "D2/D3", 30.0 / 13).finish();
    open();
    const RuleCollections rules = examine({"North", "South"});

    // A tree of its own holds just the lines of the two passes called here, to compare with the
    // two lines that examine() wrote after its first three.
    RecordedTree separate;
    std::vector<Rule> reduced = aEliminateMembers(state, rules.foundRules, separate);
    // The second pass works on what the first one left, but is told the number of rules found at
    // the start, which `reduced` no longer shows once rules have been merged.
    EXPECT_EQ(aEliminateRules(state, reduced, rules.foundRules.size(), separate), rules.combinedRules);
    EXPECT_EQ(separate.lines, tree.lines.mid(3, 2));
}

TEST_F(RulePasses, SwitchesOffOnlyWhatIsNothingButTheSumOfEachChildOnce)
{
    // D2, D3 and D4 spell the same plain sum with a plus, a range and a list. D5 doubles it, and
    // D6 takes Q1 twice and Q2 not at all, so these two stay on.
    reportSheet("North")
        .number("B2", 1)
        .number("C2", 2)
        .formula("D2", "B2+C2", 3)
        .number("B3", 1)
        .number("C3", 2)
        .formula("D3", "SUM(B3:C3)", 3)
        .number("B4", 1)
        .number("C4", 2)
        .formula("D4", "SUM(B4,C4)", 3)
        .number("B5", 1)
        .number("C5", 2)
        .formula("D5", "SUM(B5:C5)*2", 6)
        .number("B6", 1)
        .number("C6", 2)
        .formula("D6", "B6+B6", 2)
        .finish();
    // All five stay on here. D4 takes C3 instead of C4; both hold 2, so its result of 3 equals the
    // true sum and only the reference tells them apart. D6 stays on too, although its brackets
    // hold a plain sum.
    reportSheet("South")
        .number("B2", 1)
        .number("C2", 2)
        .formula("D2", "B2+C2+1", 4)
        .number("B3", 1)
        .number("C3", 2)
        .formula("D3", "B3-C3", -1)
        .number("B4", 1)
        .number("C4", 2)
        .formula("D4", "B4+C3", 3)
        .number("B5", 1)
        .number("C5", 2)
        .formula("D5", "C5", 2)
        .number("B6", 1)
        .number("C6", 2)
        .formula("D6", "(B6+C6)", 3)
        .finish();
    open();

    examine({"North", "South"});
    QStringList off;
    // Calculated cells are numbered from 1, so the count itself is a valid index.
    for (int index = 1; index <= cube().calculatedCellCount(); ++index) {
        const CalculatedCell* cell = cube().calculatedCell(index);
        if (!cell->enabled())
            off << cell->name();
    }
    off.sort();
    EXPECT_EQ(off, (QStringList{"Costs,Year,North", "Margin,Year,North", "Sales,Year,North"}));
    // Cells that are switched off remain in the cube and are still counted.
    EXPECT_EQ(cube().calculatedCellCount(), 10);
    EXPECT_TRUE(disagreements(state, {"North", "South"}, {"North", "South"}).empty());
}

} // namespace
} // namespace quorlin

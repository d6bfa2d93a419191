/*
 * Fills report sheets with formulas, examines them and compares the rules found, by text or by
 * name. The workbook is built in `book` first, then open() moves it into the application, and only
 * then can examine() read it. The first test also checks the rules by their effect: it validates
 * the cube's calculations and compares the figures they give with the report.
 */
#include "RuleFixture.h"
#include "platform/olap/FormulaValidation.h"
#include "platform/olap/LocalCubeFromDefinition.h"
#include "rules/RuleText.h"

namespace quorlin {
namespace {

// Keeps the order of foundRules, so the expected list also fixes the order of finding: along each
// row, then down.
QStringList foundTexts(const RuleCollections& rules, const Cube& cube)
{
    QStringList texts;
    for (const Rule& rule : rules.foundRules)
        texts << textRule(rule, cube);
    return texts;
}

class RuleFinding : public RuleFixture {};

TEST_F(RuleFinding, CarriesEveryPartOfAFormulaThatBearsOnItsValue)
{
    reportSheet("North")
        .number("A1", 7)
        .number("B2", 100)
        .number("C2", 120)
        .formula("D2", "SUBTOTAL(109,B2:C2)", 220)
        .number("B3", 60)
        .number("C3", 70)
        .formula("D3", "SUBTOTAL(6, B3:C3)", 4200)
        .formula("B4", "B2-B3", 40)
        .formula("C4", "IF(C2>=C3,C2-C3,0)", 50)
        .formula("B5", "Notes!B1", 0.175)
        .formula("C5", "SUM(Notes!$B$1:B3)", 1250.175)
        .formula("D5", "+B5*50%+_xlfn.IFS(TRUE,0)\n+0", 0.0875)
        .formula("B6", "South!B3+'North'!B2", 110)
        .formula("C6", "IF(Notes!A1=\"\",0,A1*2)", 14)
        .formula("D6", "SUM(Notes!A1:B1)+COUNTA(Notes!A1:B2)+COUNT(Notes!C1:C9)", 2.175)
        .finish();
    // The South's measures lie a row lower.
    SheetBuilder(book, "South")
        .text("B1", "Q1")
        .text("A3", "Sales")
        .text("A4", "Costs")
        .number("B3", 10)
        .number("B4", 6)
        .finish();
    // Replaces the fixture's South range, which starts a row higher. South!B3 is then Sales for
    // Q1, so B6 on North adds 10 and 100 to 110.
    cube().dimensionByName("Measures")->setSheetRange({"South", "$A$3:$A$7"});
    cube().setReportRange({"South", "$A$1:$D$7"});
    SheetBuilder(book, "Notes").text("A1", "it's \"x\"").number("B1", 0.175).number("B3", 1250).finish();
    open();

    const RuleCollections rules = examine({"North", "South"});
    // Cells that have a member of every dimension become tuples; others become their values, as A1
    // gives the 7 in "7*2". Empty cells of a range drop out: Notes!B1:B3 gives SUM(0.175,1250),
    // and the empty C1:C9 gives COUNT({}). SUBTOTAL turns into the function its number selects,
    // 109 into SUM and 6 into PRODUCT.
    EXPECT_EQ(foundTexts(rules, cube()),
              (QStringList{
                  "Sales,Year,North = SUM({([Measures].[Sales],[Periods].[Q1],[Region].[North]),"
                  "([Measures].[Sales],[Periods].[Q2],[Region].[North])})",
                  "Costs,Year,North = PRODUCT({([Measures].[Costs],[Periods].[Q1],[Region].[North]),"
                  "([Measures].[Costs],[Periods].[Q2],[Region].[North])})",
                  "Margin,Q1,North = ([Measures].[Sales],[Periods].[Q1],[Region].[North])-"
                  "([Measures].[Costs],[Periods].[Q1],[Region].[North])",
                  "Margin,Q2,North = IIF(([Measures].[Sales],[Periods].[Q2],[Region].[North])>="
                  "([Measures].[Costs],[Periods].[Q2],[Region].[North]),"
                  "([Measures].[Sales],[Periods].[Q2],[Region].[North])-"
                  "([Measures].[Costs],[Periods].[Q2],[Region].[North]),0)",
                  "Rate,Q1,North = 0.175",
                  "Rate,Q2,North = SUM(0.175,1250)",
                  "Rate,Year,North = +([Measures].[Rate],[Periods].[Q1],[Region].[North])*50%+IFS(TRUE,0)+0",
                  "Total,Q1,North = ([Measures].[Sales],[Periods].[Q1],[Region].[South])+"
                  "([Measures].[Sales],[Periods].[Q1],[Region].[North])",
                  "Total,Q2,North = IIF(\"it's \"\"x\"\"\"=\"\",0,7*2)",
                  "Total,Year,North = SUM(0.175)+COUNTA(\"it's \"\"x\"\"\",0.175)+COUNT({})",
              }));
    // A function the cube does not know is named by the build, and its figure is the only one missing.
    const auto problems = validateCalculations(localCubeFromDefinition(cube()).space);
    ASSERT_EQ(problems.size(), 1U);
    EXPECT_TRUE(problems.front().errorText.contains("Rate,Year,North"))
        << problems.front().errorText.toStdString();
    // Figures come from both sheets because Total for Q1 reads the South, while only North is
    // checked.
    const auto wrong = disagreements(state, {"North", "South"}, {"North"});
    ASSERT_EQ(wrong.size(), 1U);
    EXPECT_EQ(wrong.front().cell, "D5");
    // South has no formula, but its line also says 10 rules, so the count runs on across the
    // sheets.
    EXPECT_EQ(tree.lines.mid(0, 3),
              (QStringList{"Examining for calculation rules", "North - Finding Rules - 100%  (10 rules)",
                           "South - Finding Rules - 100%  (10 rules)"}));
}

TEST_F(RuleFinding, LeavesOutAFormulaNoCalculationCanCarry)
{
    // Five formulas hold something that no calculation takes over: another workbook, a span of
    // sheets, an error value, an unknown name and an intersection of ranges. Only D3, twice B2,
    // becomes a rule, named by its Costs row, Year column and sheet.
    reportSheet("North")
        .number("B2", 100)
        .formula("C2", "B2+[1]Data!A1", 1)
        .formula("D2", "Jan:Mar!B2", 1)
        .formula("B3", "IFERROR(B2,#N/A)", 100)
        .formula("C3", "NoSuchName*2", 1)
        .formula("B4", "SUM(B2:D2 B2:B3)", 100)
        .formula("D3", "B2*2", 200)
        .finish();
    open();

    const RuleCollections rules = examine({"North"});
    ASSERT_EQ(rules.foundRules.size(), 1U);
    EXPECT_EQ(ruleName(rules.foundRules.front()), "Costs,Year,North");
}

} // namespace
} // namespace quorlin

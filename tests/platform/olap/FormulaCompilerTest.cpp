/*
 * Checks which formulas FormulaCompiler accepts and how it reports the others.
 * Compilation::problem turns the outcome of compiling into text, so accepted and refused formulas
 * can be compared in the same way. Further tests follow a faulty formula through
 * validateCalculations and Evaluator, and compile formulas nested 100000 deep.
 */
#include "platform/olap/FormulaCompiler.h"

#include "SalesCube.h"
#include "platform/olap/FormulaDiagnostic.h"
#include "platform/olap/FormulaValidation.h"

namespace quorlin {
namespace {

// Adds the compiling of single formulas to the sales cube, whose dimensions and members the
// formulas refer to by name.
class Compilation : public SalesCube {
protected:
    /// The problem with the formula, described; empty when it compiles.
    QString problem(const QString& formula) const
    {
        try {
            FormulaCompiler::compile(space, formula);
            return {};
        } catch (const FormulaDiagnostic& diagnostic) {
            // Other exceptions are not caught, so they fail the test instead of passing as a
            // described problem.
            return diagnostic.describe(formula);
        }
    }
};

// The wording is compared in full, so a change to a message or to the way a place is described
// must be carried over to this table.
TEST_F(Compilation, AFaultIsNamedWithItsPlaceInTheFormula)
{
    // Characters are counted from 1 in the description: [Sales] and the plus sign with its spaces
    // take 10, so the unknown member after them stands at 11. The quoted part runs from the fault
    // onwards. For an unclosed bracket the place is the bracket, not the end of the text, and for
    // a dimension named twice it is the second mention. A comma separates arguments even when they
    // are empty, so ISBLANK(,) has 2.
    const struct {
        const char* formula;
        const char* problem;
    } cases[] = {
        {"VLOOKUP([Sales], 2)", "unknown function \"VLOOKUP\" at character 1 (\"VLOOKUP([Sales], 2)\")"},
        {"[Sales] + [Periods].[2003]",
         "dimension Periods has no member [2003] at character 11 (\"[Periods].[2003]\")"},
        {"[Salez] * 2", "no measure, dimension or member is called [Salez] at character 1 (\"[Salez] * 2\")"},
        {"Salez * 2", "\"Salez\" names no member and no function at character 1 (\"Salez * 2\")"},
        {"[Regoin].[North]", "no dimension is called \"Regoin\" at character 1 (\"[Regoin].[North]\")"},
        {"([Sales], [Periods].CurrentMember.PrevMembr)",
         "unknown function \".PrevMembr\" at character 35 (\"PrevMembr)\")"},
        {"ROUND(1.5)", "ROUND takes 2 arguments, not 1 at character 1 (\"ROUND(1.5)\")"},
        {"[Periods].CurrentMember.Lag()", ".Lag takes 1 argument, not 0 at character 25 (\"Lag()\")"},
        {"SUM(1, 2", "SUM( is not closed at character 1 (\"SUM(1, 2\")"},
        {"(1 + 2", "\"(\" is not closed at character 1 (\"(1 + 2\")"},
        {"1 + * 2", "a value is expected at character 5 (\"* 2\")"},
        {"1 +", "a value is missing at the end of the formula"},
        {"[Sales] [Costs]", "an operator is expected at character 9 (\"[Costs]\")"},
        {"1, 2", "\",\" stands outside every bracket at character 2 (\", 2\")"},
        {"1 + 2)", "\")\" closes no bracket at character 6 (\")\")"},
        {"\"abc", "the text is not closed at character 1 (\"\"abc\")"},
        {"[Sales", "\"[\" is not closed at character 1 (\"[Sales\")"},
        {"[Sales] # 2", "unexpected character \"#\" at character 9 (\"# 2\")"},
        {"{[Sales]} + 1", "a set stands where one value is needed; add it up with SUM(...) at character 1 "
                          "(\"{[Sales]} + 1\")"},
        {"([Sales], [Costs])", "the tuple names dimension Measures twice at character 11 (\"[Costs])\")"},
        {"PeriodsToDate([Sales])",
         "a level is needed here, such as [Periods].Levels(1) at character 15 (\"[Sales])\")"},
        {"[Sales].CurrentMember", "a dimension is needed here, such as [Periods] at character 1 "
                                  "(\"[Sales].CurrentMember\")"},
        {"{[Periods].[Jan]:[Region].[North]}",
         "the two ends of a range belong to different dimensions at character 17 (\":[Region].[North]}\")"},
        {"IsLeaf(1)", "a member is needed here at character 8 (\"1)\")"},
        {"ISBLANK(,)", "ISBLANK takes 1 argument, not 2 at character 1 (\"ISBLANK(,)\")"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(problem(c.formula), c.problem) << c.formula;
}

TEST_F(Compilation, FormulasThatRulesWriteCompile)
{
    // Covers the spellings a member may take: the full path through its parents, the &[Jan] form,
    // and bare names without brackets. An empty first argument to SUM is accepted, and a percent
    // sign may follow a call.
    for (const char* formula : {
             "([Sales],[Periods].[2001])-([Costs],[Periods].[2001])",
             "SUM({([Sales],[Periods].[Jan]),([Sales],[Periods].[Feb])})",
             "SUM(,{([Sales],[Periods].[Jan],[Region].[North]),([Sales],[Periods].[Feb],[Region].[North])})",
             "([Sales],[Periods].[2001].[Q1].[Jan])*2",
             "IIF(([Sales],[Periods].&[Jan])>0,1,0)",
             "Measures.Sales + Periods.Jan",
             "ROUND(([Sales],[Periods].[Jan]),2)%",
         })
        EXPECT_EQ(problem(formula), "") << formula;
}

TEST_F(Compilation, ValidationNamesTheCalculationAndThePlace)
{
    calculate("Profit,2001", "([Sales],[Periods].[2001])-([Costs],[Periods].[2001])", {"[Result]"});
    const CalculationId faulty =
        calculate("Margin,Q1", "VLOOKUP(([Sales],[Periods].[Q1]), 2)", {"[Result]"}, 2);
    // Validation must report a faulty formula even while its calculation is switched off.
    space.setCalculationEnabled(faulty, false);

    const auto problems = validateCalculations(space);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].calculation, faulty);
    // A long excerpt is cut: 24 characters of the formula remain, followed by three dots.
    EXPECT_EQ(problems[0].errorText, "Calculation \"Margin,Q1\": unknown function \"VLOOKUP\" at character 1 "
                                     "(\"VLOOKUP(([Sales],[Period...\")");

    // The evaluator leaves the cells of a faulty formula without a value and tells why.
    space.setCalculationEnabled(faulty, true);
    Evaluator evaluator(space);
    EXPECT_EQ(evaluator.value(cell("Result", "Jan")), Value::error(ValueError::InvalidFormula));
    ASSERT_TRUE(evaluator.formulaProblem(faulty));
    // The position in the diagnostic counts from 0, while the description of the same fault says
    // character 1.
    EXPECT_EQ(evaluator.formulaProblem(faulty)->position, 0);
}

TEST(FormulaDepth, A100000DeepFormulaParsesAndAnUnclosedOneFailsAtItsBracket)
{
    CubeSpace space;
    space.addMember(space.addDimension("Measures", DimensionKind::Measures), "Sales");
    // Sets and tuples alternate, so the parser has 200000 brackets open at the innermost member.
    const QString deep = QString("{(").repeated(100000) + "[Sales]" + QString(")}").repeated(100000);
    EXPECT_NO_THROW(FormulaCompiler::compile(space, "SUM(" + deep + ")"));

    // Each closing bracket pairs with the nearest open one, so the one left over is the outermost,
    // at position 0.
    const QString unclosed = QString("(").repeated(100000) + "1" + QString(")").repeated(99999);
    try {
        FormulaCompiler::compile(space, unclosed);
        ADD_FAILURE() << "an unclosed formula compiled";
    } catch (const FormulaDiagnostic& diagnostic) {
        EXPECT_EQ(diagnostic.position, 0);
        EXPECT_EQ(diagnostic.message, "\"(\" is not closed");
    }
}

} // namespace
} // namespace quorlin

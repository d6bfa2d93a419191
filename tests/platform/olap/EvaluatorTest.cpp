/*
 * Checks what Evaluator gives for cells and formulas over the small cube that SalesCube sets up:
 * which source a cell takes its value from, then functions, operators, errors and navigation
 * between members. Tables of Case go to expectCases, which evaluates each formula in its period
 * and compares through expectSame. Tests that need calculations add them to space first and then
 * read cells with valueAt or through an Evaluator. The last two tests build cubes of their own and
 * show that very long dependency chains and very deep formulas still compute.
 */
#include "SalesCube.h"

#include <cmath>

namespace quorlin {
namespace {

Value number(double value)
{
    return Value::number(value);
}

Value truth(bool value)
{
    return Value::boolean(value);
}

Value error(ValueError kind)
{
    return Value::error(kind);
}

// One row of a table: the formula, what it must give and the period it is evaluated in. The period
// comes last so that a row may leave it out.
struct Case {
    const char* formula;
    Value expected;
    // In Mar, [Sales] is 30 and [Costs] is 12, which is where the expected numbers of rows without
    // a period come from.
    const char* period = "Mar";
};

// Two numbers may differ by 1e-9, or by that share of the expected value once it exceeds 1 in
// size: 1024 allows about 1e-6. Any other pair, such as a number against an error or an empty
// value, must be equal, so a missing value cannot pass for 0.
void expectSame(const Value& actual, const Value& expected)
{
    if (actual.isNumber() && expected.isNumber())
        EXPECT_NEAR(actual.toNumber(), expected.toNumber(),
                    1e-9 * std::max(1.0, std::abs(expected.toNumber())));
    else
        EXPECT_EQ(actual, expected);
}

class Evaluation : public SalesCube {
protected:
    void expectCases(std::initializer_list<Case> cases) const
    {
        for (const Case& c : cases) {
            // The formula goes into the trace because a failure is reported from the shared
            // expectSame, which does not say which row it was comparing.
            SCOPED_TRACE(c.formula);
            expectSame(evaluate(c.formula, c.period), c.expected);
        }
    }
};

TEST_F(Evaluation, ACellTakesItsCalculationThenItsFigureThenTheSumOfItsChildren)
{
    calculate("Mar South", "99", {"[Sales]", "[Periods].[Mar]", "[Region].[South]"});
    calculate("Jan", "([Sales]) * 2", {"[Result]", "[Periods].[Jan]"}, 2);
    // Three calculations compete for Result in Feb. Order 3 is switched off and order 1 is lower,
    // so order 2 must win: Sales 20 less Costs 8 gives 12, not 1 or 2.
    calculate("Feb", "[Sales] - [Costs]", {"[Result]", "[Periods].[Feb]"}, 2);
    calculate("Feb lower", "1", {"[Result]", "[Periods].[Feb]"}, 1);
    space.setCalculationEnabled(calculate("Feb switched off", "2", {"[Result]", "[Periods].[Feb]"}, 3),
                                false);

    // 1. The enabled calculation with the highest solve order, over a stored figure too.
    expectSame(valueAt("Sales", "Mar", "South"), number(99));
    expectSame(valueAt("Result", "Jan"), number(20));
    expectSame(valueAt("Result", "Feb"), number(12));
    // 2. A stored figure, also at a parent: Costs Q2 is stored as 100, not summed to 60.
    expectSame(valueAt("Sales", "May"), number(50));
    expectSame(valueAt("Costs", "Q2"), number(100));
    // 3. A parent sums its children, calculated ones included.
    expectSame(valueAt("Sales", "2001"), number(210));
    // North gives 60. South adds 1 and 2 for Jan and Feb, and 99 for Mar from the calculation,
    // which counts in the sum like a stored figure.
    expectSame(valueAt("Sales", "Q1", "All Regions"), number(60 + 1 + 2 + 99));
    // Q1 sums to 24 and Q2 contributes its stored 100, so the year is 124. Summing the months
    // below Q2 instead would give 24 + 60 = 84.
    expectSame(valueAt("Costs", "2001"), number(124));
    // No calculation covers Q1 itself, so it adds up Jan 20 and Feb 12. Mar has no value and adds
    // nothing.
    expectSame(valueAt("Result", "Q1"), number(32));
    // 4. Nothing stored, nothing below.
    EXPECT_TRUE(valueAt("Units", "Feb").isEmpty());
    // A parent whose children all lack a value stays empty itself and does not become 0.
    EXPECT_TRUE(valueAt("Units", "Q2", "All Regions").isEmpty());
}

// Units holds a stored 0 in Jan and nothing in Feb. The two must stay apart, since counts,
// averages and ISBLANK depend on the difference.
TEST_F(Evaluation, NoValueIsNotZero)
{
    EXPECT_EQ(Evaluator(space).number(cell("Units", "Jan")), 0.0);
    EXPECT_EQ(Evaluator(space).number(cell("Units", "Feb")), std::nullopt);
    // An empty value counts as 0 in arithmetic, so Feb + 1 is 1, but aggregates skip it: AVG over
    // the empty cell and 30 is 30, not 15. A lone reference to the empty cell stays empty.
    expectCases({
        {"([Units], [Periods].[Feb])", Value()},
        {"([Units], [Periods].[Feb]) + 1", number(1)},
        {"COUNT(([Units], [Periods].[Feb]), ([Units], [Periods].[Jan]))", number(1)},
        {"ISBLANK(([Units], [Periods].[Feb]))", truth(true)},
        {"ISBLANK(([Units], [Periods].[Jan]))", truth(false)},
        {"AVG(([Units], [Periods].[Feb]), [Sales])", number(30)},
    });
}

// Function names are matched without regard to case, and average is accepted beside AVG: sum(1, 2)
// + Max(1, 2) + average(2, 4) is 3 + 2 + 3 = 8.
TEST_F(Evaluation, AggregatesAndFunctionsComputeWhatASpreadsheetComputes)
{
    // The deviations of 2, 4, 4, 4, 5, 5, 7, 9 from their mean 5 square to 32 in total. STDEV
    // divides by 7, STDDEVP by 8, hence exactly 2. ROUND goes by the decimal digits as written:
    // the double nearest to 2.675 lies just below it, yet the result is 2.68. Halves round away
    // from zero, so -2.5 gives -3. INT rounds down while TRUNC cuts off, and MOD takes the sign of
    // the divisor. COUNT accepts the text "2" but not "x", and IIF without a third argument gives
    // FALSE.
    expectCases({
        {"SUM({([Sales], [Periods].[Jan]), ([Sales], [Periods].[Feb])}, 5)", number(35)},
        {"SUM(,{([Sales], [Periods].[Jan]), ([Sales], [Periods].[Feb])})", number(30)},
        {"AVG({([Sales], [Periods].[Jan]), ([Sales], [Periods].[Feb]), ([Units], [Periods].[Feb])})",
         number(15)},
        {"COUNT({([Sales], [Periods].[Jan]), ([Units], [Periods].[Jan]), ([Units], [Periods].[Feb])})",
         number(2)},
        {"COUNT(1, \"2\", \"x\", TRUE)", number(3)},
        {"COUNTA([Sales], \"x\", ([Units], [Periods].[Feb]))", number(2)},
        {"MIN([Sales], [Costs], 50)", number(12)},
        {"MAX({[Sales]} * [Periods].[Q1].Children)", number(30)},
        {"PRODUCT([Costs], 2)", number(24)},
        {"MEDIAN(1, 5, 3, 8)", number(4)},
        {"STDEV(2, 4, 4, 4, 5, 5, 7, 9)", number(std::sqrt(32.0 / 7))},
        {"STDDEVP(2, 4, 4, 4, 5, 5, 7, 9)", number(2)},
        {"VAR(1, 2, 3, 4)", number(5.0 / 3)},
        {"VARP(1, 2, 3, 4)", number(1.25)},
        {"AND([Sales] > 0, TRUE)", truth(true)},
        {"OR(FALSE, 0)", truth(false)},
        {"NOT([Units])", truth(true)},
        {"IIF([Sales] > 25, 1, 2)", number(1)},
        {"IIF([Sales] > 25, 1)", number(1)},
        {"IIF([Sales] > 99, 1)", truth(false)},
        {"CHOOSE(2, 10, [Costs], 99)", number(12)},
        {"IFERROR([Sales] / 0, -1)", number(-1)},
        {"IFERROR([Sales], -1)", number(30)},
        {"ISERROR(1 / 0)", truth(true)},
        {"ISNUMBER(\"3\")", truth(false)},
        {"ABS(-3.5)", number(3.5)},
        {"ROUND(2.675, 2)", number(2.68)},
        {"ROUND(-2.5, 0)", number(-3)},
        {"ROUND(1234.5, -2)", number(1200)},
        {"ROUNDUP(3.21, 1)", number(3.3)},
        {"ROUNDDOWN(-3.29, 1)", number(-3.2)},
        {"INT(-2.5)", number(-3)},
        {"TRUNC(-2.7)", number(-2)},
        {"MOD(-7, 3)", number(2)},
        {"SQRT(16)", number(4)},
        {"POWER(2, 10)", number(1024)},
        {"EXP(0)", number(1)},
        {"LN(1)", number(0)},
        {"LOG(8, 2)", number(3)},
        {"LOG(1000)", number(3)},
        {"LOG10(0.01)", number(-2)},
        {"sum(1, 2) + Max(1, 2) + average(2, 4)", number(8)},
        {"\"a\" & 1 & TRUE", Value::text("a1TRUE")},
        {"\"abc\" = \"ABC\"", truth(true)},
    });
}

// These rules differ from those of many programming languages: a leading minus binds tighter than
// ^, and ^ groups from the left.
TEST_F(Evaluation, OperatorsTakeASpreadsheetsPrecedence)
{
    // -2 ^ 2 is (-2) ^ 2 = 4, and 2 ^ 3 ^ 2 is (2 ^ 3) ^ 2 = 64, where grouping from the right
    // would give 512. A percent sign binds tighter than ^, so 2 ^ 50% is the square root of 2. The
    // & joins after + has added, which makes 1 + 2 & "x" the text 3x, and comparisons come last.
    expectCases({
        {"2 + 3 * 4", number(14)},
        {"(2 + 3) * 4", number(20)},
        {"10 - 4 - 3", number(3)},
        {"-2 ^ 2", number(4)},
        {"2 ^ 3 ^ 2", number(64)},
        {"2 * -3 ^ 2", number(18)},
        {"2 ^ -1", number(0.5)},
        {"50%", number(0.5)},
        {"200 * 10%", number(20)},
        {"2 ^ 50%", number(std::sqrt(2.0))},
        {"[Sales]%", number(0.3)},
        {"1 + 2 = 3", truth(true)},
        {"1 + 2 & \"x\"", Value::text("3x")},
        {"\"1\" + 2", number(3)},
        {"3 <> 3", truth(false)},
        {"2 <= 1 + 1", truth(true)},
    });
}

TEST_F(Evaluation, ErrorsLeaveNoValue)
{
    // The kind of error matters, not just its presence. An error inside an operand or an aggregate
    // passes through unchanged, as in 1 / 0 + 1. AVG over nothing but empty cells divides by a
    // count of 0, and CHOOSE with an index beyond its choices gives WrongType.
    expectCases({
        {"1 / 0", error(ValueError::DivisionByZero)},
        {"[Sales] / [Units]", error(ValueError::DivisionByZero), "Jan"},
        {"1 / 0 + 1", error(ValueError::DivisionByZero)},
        {"SUM(1, 1 / 0)", error(ValueError::DivisionByZero)},
        {"SQRT(-1)", error(ValueError::InvalidNumber)},
        {"LN(0)", error(ValueError::InvalidNumber)},
        {"\"abc\" + 1", error(ValueError::WrongType)},
        {"CHOOSE(5, 1, 2)", error(ValueError::WrongType)},
        {"AVG(([Units], [Periods].[Feb]))", error(ValueError::DivisionByZero)},
    });
}

TEST_F(Evaluation, IifEvaluatesOnlyTheBranchItTakes)
{
    // The 1 / 0 in a branch not taken must not reach the result. In the condition it does, since
    // without the condition no branch can be chosen.
    expectCases({
        {"IIF([Sales] > 0, 1, 1 / 0)", number(1)},
        {"IIF([Sales] > 100, 1 / 0, [Costs])", number(12)},
        {"IIF(1 / 0, 1, 2)", error(ValueError::DivisionByZero)},
        {"CHOOSE(1, 7, 1 / 0)", number(7)},
        {"IFERROR(1, 1 / 0)", number(1)},
    });
}

TEST_F(Evaluation, ADivisionByZeroAndACycleLeaveTheirDependantsWithoutAValue)
{
    for (const char* name : {"Ratio", "A", "B", "C"})
        space.addMember(measures, name);
    // Units is 0 in Jan, so Ratio fails there. It has no calculation or figure in other months,
    // which leaves Feb empty.
    calculate("Ratio", "[Sales] / [Units]", {"[Ratio]", "[Periods].[Jan]"});
    calculate("Result", "[Ratio] * 100", {"[Result]"});
    calculate("A", "[B] + 1", {"[A]"});
    calculate("B", "[A] + 1", {"[B]"});
    // C lies outside the cycle of A and B but reads A once its condition holds, so it must end
    // with the error of the cycle as well.
    calculate("C", "IIF([Sales] > 0, [A] * 2, 0)", {"[C]"});
    // One evaluator answers each question below, so a cell that failed must not spoil cells read
    // after it.
    Evaluator evaluator(space);

    EXPECT_EQ(evaluator.value(cell("Ratio", "Jan")), error(ValueError::DivisionByZero));
    EXPECT_EQ(evaluator.value(cell("Result", "Jan")), error(ValueError::DivisionByZero));
    // A parent sums a child without a value.
    EXPECT_EQ(evaluator.value(cell("Ratio", "Q1")), error(ValueError::DivisionByZero));
    // The calculation covers Result at parents too, so this cell reads Ratio of 2001 in All
    // Regions, a sum that contains the failing Jan.
    EXPECT_EQ(evaluator.value(cell("Result", "2001", "All Regions")), error(ValueError::DivisionByZero));
    // Ratio is empty in Feb, and empty times 100 is 0.
    EXPECT_EQ(evaluator.number(cell("Result", "Feb")), 0);

    // C is asked first, so the cycle is entered from outside. A is then asked directly, and B in
    // another month.
    EXPECT_EQ(evaluator.value(cell("C", "Jan")), error(ValueError::CircularReference));
    EXPECT_EQ(evaluator.value(cell("A", "Jan")), error(ValueError::CircularReference));
    EXPECT_EQ(evaluator.value(cell("B", "Feb")), error(ValueError::CircularReference));
    // Sales takes no part in the cycle and keeps its figure.
    EXPECT_EQ(evaluator.number(cell("Sales", "Jan")), 10);
}

// Sales runs from 10 in Jan to 60 in Jun in steps of 10, so an expected sum tells which months a
// set held.
TEST_F(Evaluation, MembersNavigateAsMdxDoes)
{
    // Neighbours are found across quarters: before Apr comes Mar with 30. A step past either end,
    // or above the top member, gives an empty value rather than an error. PeriodsToDate by quarter
    // in May adds Apr and May to 90, by year Jan to May to 150, and without arguments it goes by
    // quarter here. LastPeriods stops at the edge, so 3 periods up to Jan are just Jan; a negative
    // count looks forward. All period members together are 1 year, 2 quarters and 6 months, hence
    // 9.
    expectCases({
        {"[Sales] - ([Sales], [Periods].CurrentMember.PrevMember)", number(10), "Apr"},
        {"([Sales], [Periods].CurrentMember.PrevMember)", number(30), "Apr"},
        {"([Sales], [Periods].PrevMember)", Value(), "Jan"},
        {"([Sales], [Periods].CurrentMember.NextMember)", number(40), "Mar"},
        {"([Sales], [Periods].CurrentMember.Lag(2))", number(20), "Apr"},
        {"([Sales], [Periods].CurrentMember.Lead(1))", Value(), "Jun"},
        {"([Sales], [Periods].CurrentMember.Parent)", number(60), "Feb"},
        {"([Sales], [Periods].[2001].Parent)", Value()},
        {"([Sales], [Periods].[Q2].FirstChild) + ([Sales], [Periods].[Q2].LastChild)", number(100)},
        {"([Sales], [Periods].CurrentMember.FirstSibling)", number(40), "May"},
        {"([Sales], [Periods].CurrentMember.LastSibling)", number(60), "May"},
        {"([Sales], Ancestor([Periods].CurrentMember, [Periods].[Year]))", number(210), "Feb"},
        {"([Sales], Ancestor([Periods].CurrentMember, 1))", number(60), "Feb"},
        {"([Sales], [Region].CurrentMember.Parent)", number(11), "Jan"},
        {"SUM({[Sales]} * [Periods].[Q1].Children)", number(60)},
        {"SUM(CrossJoin({[Sales]}, {[Periods].[Feb]:[Periods].[Apr]}))", number(90)},
        {"COUNT({[Sales]} * [Periods].CurrentMember.Siblings)", number(3), "Feb"},
        {"SUM({[Sales]} * PeriodsToDate([Periods].[Quarter], [Periods].CurrentMember))", number(90), "May"},
        {"SUM({[Sales]} * PeriodsToDate([Periods].[Year], [Periods].CurrentMember))", number(150), "May"},
        {"SUM({[Sales]} * PeriodsToDate())", number(90), "May"},
        {"SUM({[Sales]} * PeriodsToDate([Periods].Levels(0)))", number(150), "May"},
        {"SUM({[Sales]} * LastPeriods(3))", number(90), "Apr"},
        {"AVG({[Sales]} * LastPeriods(3))", number(30), "Apr"},
        {"SUM({[Sales]} * LastPeriods(3, [Periods].[Jan]))", number(10)},
        {"SUM({[Sales]} * LastPeriods(-2, [Periods].[Jun]))", number(60)},
        {"COUNT({[Sales]} * [Periods].CurrentMember.Level.Members)", number(6), "Feb"},
        {"COUNT({[Sales]} * [Periods].[Quarter].Members)", number(2)},
        {"COUNT({[Sales]} * [Periods].Members)", number(9)},
        {"IIF(IsLeaf([Periods].CurrentMember), 1, 0)", number(0), "Q1"},
    });
}

TEST_F(Evaluation, ABalanceReadsWhatItsCellWouldHoldWithoutIt)
{
    // A leaf reads its own cell through BaseValue(), because a plain reference would lead back to
    // this calculation. A parent passes on its last child, so 2001 goes to Q2, then Jun, and gives
    // 75.
    calculate("Closing",
              "IIF(IsLeaf([Periods].CurrentMember), BaseValue(), [Periods].CurrentMember.LastChild)",
              {"[Inventory]"}, 10);
    expectSame(valueAt("Inventory", "Feb"), number(90));
    expectSame(valueAt("Inventory", "Q1"), number(120));
    expectSame(valueAt("Inventory", "2001"), number(75));
    // The calculation's own solve order and those above are left out, also in the cells summed below.
    expectSame(evaluate("BaseValue(([Inventory], [Periods].[Q1]))"), number(120));
    CubeSpace below = space;
    // At order 5, BaseValue leaves out Closing with its order 10, so Q1 is the plain sum 100 + 90
    // + 120 = 310 and not the closing 120 found above.
    addCalculation(below, "Below", "BaseValue(([Inventory], [Periods].[Q1]))", {"[Result]"}, 5);
    expectSame(Evaluator(below).value(cell("Result", "Jan")), number(310));
}

// Evaluation that called itself once for each dependency would need 100000 nested calls here.
TEST(EvaluatorDepth, AChainOf100000CellsComputesWithoutDeepeningTheStack)
{
    constexpr int kLength = 100000;
    CubeSpace space;
    const int measures = space.addDimension("Measures", DimensionKind::Measures);
    const int steps = space.addDimension("Step");
    const MemberId total = space.addMember(measures, "Total");
    MemberId last = kNoMember;
    for (int i = 0; i < kLength; ++i)
        last = space.addMember(steps, QString::number(i));
    // The first step has no predecessor and computes empty + 1 = 1. Each later step adds 1, so the
    // last one, named 99999, reaches 100000.
    addCalculation(space, "Running", "([Step].CurrentMember.PrevMember) + 1", {"[Total]"});

    MemberTuple end;
    end.set(measures, total);
    end.set(steps, last);
    Evaluator evaluator(space);
    EXPECT_EQ(evaluator.number(end), kLength);

    // A cycle as long: each step reads the next, and the last the first.
    CubeSpace ring = space;
    addCalculation(ring, "Next", "([Step].CurrentMember.NextMember) + 1", {"[Total]"}, 2);
    // The last step has no next member and would end the chain with a plain 1. A higher solve
    // order on that one step sends it back to step 0 and closes the ring.
    addCalculation(ring, "Wrap", "([Step].[0]) + 1", {"[Total]", "[Step].[99999]"}, 3);
    MemberTuple start = end;
    start.set(steps, space.memberByName(steps, u"0"));
    EXPECT_EQ(Evaluator(ring).value(start), Value::error(ValueError::CircularReference));
}

TEST(EvaluatorDepth, AFormulaNested100000DeepComputes)
{
    constexpr int kDepth = 100000;
    // Gives the opening part 100000 times, the inner part once and the closing part as often as
    // the opening one.
    const auto nested = [](const QString& open, const QString& inner, const QString& close) {
        return open.repeated(kDepth) + inner + close.repeated(kDepth);
    };
    CubeSpace space;
    const int measures = space.addDimension("Measures", DimensionKind::Measures);
    MemberTuple cell;
    cell.set(measures, space.addMember(measures, "Result"));

    // The expected values depend on the depth where they can: 100001 minus signs are an odd number
    // and give -1, and the nested sums add 100000 ones to the innermost 1. A level lost or counted
    // twice would therefore show.
    const struct {
        QString formula;
        double expected;
    } cases[] = {
        {nested("(", "1", ")"), 1},
        {QString("-").repeated(kDepth + 1) + "1", -1},
        {nested("ABS(", "-5", ")"), 5},
        {nested("1+(", "1", ")"), kDepth + 1},
        {nested("SUM(1,", "1", ")"), kDepth + 1},
        {nested("IIF(TRUE,", "2", ",0)"), 2},
    };
    for (const auto& c : cases) {
        // Each formula gets a fresh copy, since calculations added to one space would compete for
        // the same cell.
        CubeSpace copy = space;
        addCalculation(copy, "Deep", c.formula, {"[Result]"});
        // The message shows the first 20 characters, because the formulas run to hundreds of
        // thousands.
        EXPECT_EQ(Evaluator(copy).number(cell), c.expected) << c.formula.left(20).toStdString();
    }
}

} // namespace
} // namespace quorlin

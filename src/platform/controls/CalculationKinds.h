#pragma once

#include <QString>

#include <optional>

namespace quorlin {

class CalculatedCell;
class Cube;
class Member;

/// The kinds of calculation that the calculation editor makes, by the codes that the calculation tree's
/// menu gives them.
enum class CalculationKind {
    Growth = 2,
    TimeSeries = 3,
    Ratio = 4,
    Difference = 5,
    PercentOfDifference = 6,
    PercentMarkup = 7,
    CustomFormula = 8,
    Balance = 9,
    Variance = 10
};

/// The kind of that code; nothing for a code that names none.
std::optional<CalculationKind> calculationKind(int code);
/// "Growth", "Time Series", ... as the menu names the kind.
QString kindCaption(CalculationKind kind);

enum class SeriesMode { ToDate, MovingTotal, MovingAverage };

/// What the user chose for one calculation, apart from the form that shows it: the formula it makes is a
/// function of these alone. Which fields a kind reads:
///
///   Growth                 first (a measure), percent: first - first of the previous period, or that
///                          change divided by the previous period's value. A period whose previous one
///                          has no value, the first among them, has none.
///   Time Series            first (a measure), series, periods: the total of first from the start of the
///                          parent period to this one (at a top period, from the first top period); or the
///                          total or average of the last `periods` periods of its level, this one included,
///                          fewer where the level begins.
///   Ratio                  first / second
///   Difference             first - second
///   Percent of Difference  (first - second) / first
///   Percent Markup         (first - second) / second
///   Balance                lastChild: at a parent period, the value of its last (or first) child; at a
///                          period without children, the cell's own value.
///   Variance               first, second (members of one dimension), percent: first - second, or that
///                          difference divided by second.
///   Custom Formula         customFormula, as typed.
///
/// The members are those of the cell's own dimension; Growth, Time Series and Balance run along the cube's
/// time dimension. A percentage is a fraction (0.25 for 25%), as a report's percent format shows it.
struct CalculationChoice {
    CalculationKind kind = CalculationKind::CustomFormula;
    const Member* first = nullptr;
    const Member* second = nullptr;
    bool percent = false;
    SeriesMode series = SeriesMode::ToDate;
    int periods = 3;
    bool lastChild = true;
    QString customFormula;
};

/// Whether the kind reads `first`, and `second`.
bool readsFirst(CalculationKind kind);
bool readsSecond(CalculationKind kind);
/// Whether the kind runs along the time dimension.
bool needsTime(CalculationKind kind);

/// What keeps the choice from making a formula for a calculation of `target` in the cube, in words for the
/// user; empty when it makes one. A member read must be chosen, must not be the target itself (the cell
/// would read itself), and must lie in the target's dimension; a time kind needs a time dimension with
/// members; a custom formula must not be blank.
QString choiceProblem(const CalculationChoice& choice, const Cube& cube, const Member* target);
/// The MDX formula that the choice makes; empty while `choiceProblem` finds one.
QString calculationFormula(const CalculationChoice& choice, const Cube& cube, const Member* target);

/// Keeps the choice in the cell's kind code, texts and flag, so that the editor can show it again.
void keepChoice(const CalculationChoice& choice, CalculatedCell& cell);
/// The choice that the cell keeps, when the editor made it and that choice still makes the cell's formula
/// (a rule found in the report, a formula edited by hand or a member renamed since make none); otherwise
/// a custom formula holding the cell's formula.
CalculationChoice keptChoice(const CalculatedCell& cell);

/// A name for a new calculation of that kind for the member: its caption and the kind's caption ("Sales
/// Growth"), followed by " 2", " 3", ... when a calculated cell of the cube has the name already.
QString newCalculationName(const Cube& cube, const Member& target, CalculationKind kind);

} // namespace quorlin

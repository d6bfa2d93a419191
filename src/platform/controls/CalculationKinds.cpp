/*
 * Turns a calculation choice into an MDX formula, and stores a choice in a calculated cell and
 * reads it back. calculationFormula asks choiceProblem first, so the formula builders use members
 * and the time dimension without testing them. keepChoice and keptChoice are two halves of one
 * stored format, and a change to one needs the same change in the other. What is read back counts
 * only if it makes the cell's present formula again.
 */
#include "platform/controls/CalculationKinds.h"

#include "platform/cube/Cube.h"
#include "platform/cube/MemberPath.h"

namespace quorlin {
namespace {

using enum CalculationKind;

// These words are stored in cells. If one is changed, readSeries refuses the old word and
// keptChoice shows such a cell as a custom formula.
const QString kToDate = QStringLiteral("todate");
const QString kMovingTotal = QStringLiteral("total");
const QString kMovingAverage = QStringLiteral("average");

// The cube must have a time dimension; choiceProblem demands one for the three kinds whose
// builders come here.
QString timeName(const Cube& cube)
{
    return bracketed(cube.timeDimension()->name());
}

/// The measure's value in the previous period; no value in the first one.
QString previousPeriod(const Cube& cube, const QString& measure)
{
    return QStringLiteral("(%1, %2.CurrentMember.PrevMember)").arg(measure, timeName(cube));
}

// With 120 in this period and 100 in the previous one, the amount is 120 - 100 = 20 and the
// percentage (120 - 100) / 100 = 0.2. When the previous value is empty, IIF answers that empty
// value itself.
QString growthFormula(const CalculationChoice& choice, const Cube& cube)
{
    const QString measure = choice.first->fullPathI();
    const QString previous = previousPeriod(cube, measure);
    const QString change = QStringLiteral("%1 - %2").arg(measure, previous);
    // Without a previous figure there is no change to show, rather than the whole of this period's.
    return QStringLiteral("IIF(IsEmpty(%1), %1, %2)")
        .arg(previous, choice.percent ? QStringLiteral("(%1) / %2").arg(change, previous) : change);
}

QString seriesFormula(const CalculationChoice& choice, const Cube& cube)
{
    const QString measure = choice.first->fullPathI();
    if (choice.series == SeriesMode::ToDate)
        return QStringLiteral("SUM({%1} * PeriodsToDate())").arg(measure);
    // For an average over 3 periods of measure M along time dimension T this gives AVG({M} *
    // LastPeriods(3, T.CurrentMember)). The first arg call fills %1 and %2 together, and the next
    // two fill %3 and %4 in turn.
    return QStringLiteral("%1({%2} * LastPeriods(%3, %4.CurrentMember))")
        .arg(choice.series == SeriesMode::MovingAverage ? "AVG" : "SUM", measure)
        .arg(choice.periods)
        .arg(timeName(cube));
}

QString balanceFormula(const CalculationChoice& choice, const Cube& cube)
{
    const QString period = timeName(cube) + ".CurrentMember";
    return QStringLiteral("IIF(IsLeaf(%1), BaseValue(), %1.%2)")
        .arg(period, choice.lastChild ? "LastChild" : "FirstChild");
}

// A moving total over 3 periods becomes "total 3". The to-date text carries no count, so a count
// chosen with it is lost and reads back as the default.
QString seriesText(const CalculationChoice& choice)
{
    switch (choice.series) {
    case SeriesMode::ToDate:
        return kToDate;
    case SeriesMode::MovingTotal:
        return kMovingTotal + ' ' + QString::number(choice.periods);
    case SeriesMode::MovingAverage:
        break;
    }
    return kMovingAverage + ' ' + QString::number(choice.periods);
}

// Takes apart what seriesText writes: "average 12" gives MovingAverage and 12, while "average" or
// "average x" is refused. The count's range is not tested here. After a refusal choice.periods may
// already be overwritten, so the caller must drop the choice.
bool readSeries(const QString& text, CalculationChoice& choice)
{
    if (text == kToDate) {
        choice.series = SeriesMode::ToDate;
        return true;
    }
    const QStringList parts = text.split(' ');
    bool number = false;
    if (parts.size() == 2)
        choice.periods = parts[1].toInt(&number);
    if (!number || (parts[0] != kMovingTotal && parts[0] != kMovingAverage))
        return false;
    choice.series = parts[0] == kMovingTotal ? SeriesMode::MovingTotal : SeriesMode::MovingAverage;
    return true;
}

// The target must not be null. The test for a null member comes first because the later ones read
// through it.
QString memberProblem(const Member* member, const Member* target, const QString& which)
{
    if (!member)
        return QStringLiteral("Choose the %1 member.").arg(which);
    if (member == target)
        return QStringLiteral("The calculation cannot read %1, the member it calculates.")
            .arg(member->fullPathI());
    if (member->dimension() != target->dimension())
        return QStringLiteral("Choose the %1 member from the dimension %2.")
            .arg(which, target->dimension()->name());
    return {};
}

} // namespace

std::optional<CalculationKind> calculationKind(int code)
{
    // The range test is enough only while the enumerators run without a gap from Growth to
    // Variance; a gap would let a code through that names no kind.
    if (code < int(Growth) || code > int(Variance))
        return std::nullopt;
    return CalculationKind(code);
}

QString kindCaption(CalculationKind kind)
{
    switch (kind) {
    case Growth:
        return QStringLiteral("Growth");
    case TimeSeries:
        return QStringLiteral("Time Series");
    case Ratio:
        return QStringLiteral("Ratio");
    case Difference:
        return QStringLiteral("Difference");
    case PercentOfDifference:
        return QStringLiteral("Percent of Difference");
    case PercentMarkup:
        return QStringLiteral("Percent Markup");
    case CustomFormula:
        return QStringLiteral("Custom Formula");
    case Balance:
        return QStringLiteral("Balance");
    case Variance:
        break;
    }
    return QStringLiteral("Variance");
}

bool readsFirst(CalculationKind kind)
{
    return kind != CustomFormula && kind != Balance;
}

bool readsSecond(CalculationKind kind)
{
    // Building on readsFirst means that a kind without a first member never asks for a second.
    return readsFirst(kind) && kind != Growth && kind != TimeSeries;
}

bool needsTime(CalculationKind kind)
{
    return kind == Growth || kind == TimeSeries || kind == Balance;
}

QString choiceProblem(const CalculationChoice& choice, const Cube& cube, const Member* target)
{
    // A custom formula is settled before the target is looked at, so it passes here even when the
    // target is null.
    if (choice.kind == CustomFormula)
        return choice.customFormula.trimmed().isEmpty() ? QStringLiteral("Type the formula.") : QString();
    if (!target)
        return QStringLiteral("Pick the member to calculate in the calculation tree.");
    if (needsTime(choice.kind) && (!cube.timeDimension() || cube.timeDimension()->memberCount() == 0))
        return QStringLiteral("A %1 calculation needs a time dimension with members, and the cube has none.")
            .arg(kindCaption(choice.kind));
    if (readsFirst(choice.kind))
        if (QString problem = memberProblem(choice.first, target, "first"); !problem.isEmpty())
            return problem;
    if (readsSecond(choice.kind))
        if (QString problem = memberProblem(choice.second, target, "second"); !problem.isEmpty())
            return problem;
    // The form's spin box starts at 1, but a stored text such as "total 0" can still bring in a
    // count below that.
    if (choice.kind == TimeSeries && choice.series != SeriesMode::ToDate && choice.periods < 1)
        return QStringLiteral("Take at least one period.");
    return {};
}

QString calculationFormula(const CalculationChoice& choice, const Cube& cube, const Member* target)
{
    if (!choiceProblem(choice, cube, target).isEmpty())
        return {};
    const QString first = choice.first ? choice.first->fullPathI() : QString();
    const QString second = choice.second ? choice.second->fullPathI() : QString();
    switch (choice.kind) {
    case Growth:
        return growthFormula(choice, cube);
    case TimeSeries:
        return seriesFormula(choice, cube);
    case Ratio:
        return QStringLiteral("%1 / %2").arg(first, second);
    case Difference:
        return QStringLiteral("%1 - %2").arg(first, second);
    case PercentOfDifference:
        // For A = 200 and B = 150 this gives 50 / 200 = 0.25, while the markup below gives 50 /
        // 150, about 0.33.
        return QStringLiteral("(%1 - %2) / %1").arg(first, second);
    case PercentMarkup:
        return QStringLiteral("(%1 - %2) / %2").arg(first, second);
    case CustomFormula:
        return choice.customFormula.trimmed();
    case Balance:
        return balanceFormula(choice, cube);
    case Variance:
        break;
    }
    // Variance makes the same text as PercentMarkup or Difference, so only the stored kind code
    // tells them apart when the cell is read back.
    return choice.percent ? QStringLiteral("(%1 - %2) / %2").arg(first, second)
                          : QStringLiteral("%1 - %2").arg(first, second);
}

// Writes neither name nor formula. The caller must set the formula made from the same choice, or
// keptChoice will not recognise it.
void keepChoice(const CalculationChoice& choice, CalculatedCell& cell)
{
    cell.setKind(int(choice.kind));
    cell.setExtraText1(readsFirst(choice.kind) && choice.first ? choice.first->fullPathI() : QString());
    // The second text has two uses: the series words for a time series, otherwise the second
    // member's path. A text the kind does not read is emptied, so no path from an earlier kind
    // stays behind.
    if (choice.kind == TimeSeries)
        cell.setExtraText2(seriesText(choice));
    else
        cell.setExtraText2(readsSecond(choice.kind) && choice.second ? choice.second->fullPathI()
                                                                     : QString());
    // The single flag means last child for a balance and percentage for the other kinds, and
    // keptChoice must split it the same way.
    cell.setExtraFlag(choice.kind == Balance ? choice.lastChild : choice.percent);
}

CalculationChoice keptChoice(const CalculatedCell& cell)
{
    CalculationChoice custom;
    custom.customFormula = cell.formula();
    const std::optional<CalculationKind> kind = calculationKind(cell.kind());
    // Without a cube the stored paths cannot be looked up.
    if (!kind || *kind == CustomFormula || !cell.cube())
        return custom;
    const Cube& cube = *cell.cube();
    CalculationChoice kept;
    kept.kind = *kind;
    if (readsFirst(kept.kind))
        kept.first = cube.memberByPath(cell.extraText1());
    if (readsSecond(kept.kind))
        kept.second = cube.memberByPath(cell.extraText2());
    if (kept.kind == TimeSeries && !readSeries(cell.extraText2(), kept))
        return custom;
    (kept.kind == Balance ? kept.lastChild : kept.percent) = cell.extraFlag();
    // Failed lookups need no test of their own: a null member makes choiceProblem object, the
    // formula comes back empty, and the cell is shown as a custom formula.
    const QString formula = calculationFormula(kept, cube, cell.targetMember());
    return !formula.isEmpty() && formula == cell.formula() ? kept : custom;
}

QString newCalculationName(const Cube& cube, const Member& target, CalculationKind kind)
{
    const QString caption = target.caption().trimmed();
    const QString base = (caption.isEmpty() ? target.name() : caption) + ' ' + kindCaption(kind);
    QString name = base;
    // With "Sales Growth" and "Sales Growth 2" both in use, the loop stops at "Sales Growth 3".
    for (int number = 2; cube.calculatedCellByName(name); ++number)
        name = base + ' ' + QString::number(number);
    return name;
}

} // namespace quorlin

/*
 * Drives the calculation editor as a user would on one plan cube, then builds that cube and
 * compares single cells with figures worked out by hand. Each case in the table pairs a member and
 * a kind with a callable that sets the form's controls and with the figures to expect. The test
 * first makes a calculation from every case, each through a fresh form but into the same cube, and
 * only then builds once and reads the values back. The calculations therefore have to work side by
 * side.
 */
#include "PlanCube.h"
#include "platform/controls/HVCalculationsCtrl.h"
#include "support/Printers.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace quorlin {
namespace {

using enum CalculationKind;

// Stands for a cell that must be empty, such as growth in January, which has no period before it.
// An empty cell is not the same as a zero here.
constexpr std::optional<double> none = std::nullopt;

struct Expected {
    const char* measure;
    const char* period;
    std::optional<double> value;
    const char* scenario = "Actual";
};

/// A calculation made through the editor's form: the member pressed, the kind, what the user then
/// chooses, and the figures worked out by hand from the plan's.
struct Case {
    const char* member;
    CalculationKind kind;
    std::function<void(HVCalculationsCtrl&)> choose;
    std::vector<Expected> expected;
};

// A fatal gtest assertion needs a function returning void and ends only that function, so after a
// missing name the calling test still goes on. findText gives -1 for a name the list lacks, which
// the assertion catches.
void pick(QComboBox* combo, const char* name)
{
    combo->setCurrentIndex(combo->findText(name));
    ASSERT_GE(combo->currentIndex(), 0) << name;
}

auto from(const char* first, const char* second = nullptr)
{
    return [=](HVCalculationsCtrl& form) {
        pick(form.cmbFirst, first);
        if (second)
            pick(form.cmbSecond, second);
    };
}

// Sets the two lists first and runs the extra step afterwards. Pass nullptr as the second name for
// a kind that needs only one member.
template <typename Then>
auto from(const char* first, const char* second, Then then)
{
    return [=](HVCalculationsCtrl& form) {
        from(first, second)(form);
        then(form);
    };
}

// Sales are 10, 20 and 30 in the first quarter and 150 in the second, 40 of it in April. To Date
// restarts with each quarter for months, so Jun gives 150, while Q2 accumulates over the year: 60
// + 150 = 210. A ratio at Q1 divides the totals, 26 / 60, and does not add up the months' ratios.
const std::vector<Case> cases = {
    {"[Measures].[Sales Growth]",
     Growth,
     from("Sales"),
     {{"Sales Growth", "Jan", none},
      {"Sales Growth", "Feb", 10},
      {"Sales Growth", "Apr", 10},
      {"Sales Growth", "Q2", 150 - 60},
      {"Sales Growth", "2026", none}}},
    {"[Measures].[Growth %]",
     Growth,
     from("Sales", nullptr, [](auto& f) { f.radPercent->setChecked(true); }),
     {{"Growth %", "Jan", none},
      {"Growth %", "Feb", 1.0},
      {"Growth %", "Mar", 0.5},
      {"Growth %", "Q2", 1.5}}},
    {"[Measures].[To Date]",
     TimeSeries,
     from("Sales"),
     {{"To Date", "Feb", 30},
      {"To Date", "Mar", 60},
      {"To Date", "Apr", 40},
      {"To Date", "Jun", 150},
      {"To Date", "Q2", 210}}},
    {"[Measures].[Moving Total]",
     TimeSeries,
     from("Sales", nullptr, [](auto& f) { f.radMovingTotal->setChecked(true), f.spnPeriods->setValue(3); }),
     {{"Moving Total", "Jan", 10}, {"Moving Total", "Apr", 20 + 30 + 40}, {"Moving Total", "Jun", 150}}},
    {"[Measures].[Moving Average]",
     TimeSeries,
     from("Sales", nullptr, [](auto& f) { f.radMovingAverage->setChecked(true), f.spnPeriods->setValue(2); }),
     {{"Moving Average", "Feb", 15}, {"Moving Average", "Apr", 35}, {"Moving Average", "Jun", 55}}},
    {"[Measures].[Cost Ratio]",
     Ratio,
     from("Costs", "Sales"),
     {{"Cost Ratio", "Feb", 0.5}, {"Cost Ratio", "Q1", 26.0 / 60}, {"Cost Ratio", "Jun", 0.5}}},
    {"[Measures].[Margin]",
     Difference,
     from("Sales", "Costs"),
     {{"Margin", "Feb", 10}, {"Margin", "Q1", 34}, {"Margin", "2026", 210 - 92}}},
    {"[Measures].[Margin %]",
     PercentOfDifference,
     from("Sales", "Costs"),
     {{"Margin %", "Jan", 0.6}, {"Margin %", "Feb", 0.5}, {"Margin %", "Q1", 34.0 / 60}}},
    {"[Measures].[Markup]",
     PercentMarkup,
     from("Sales", "Costs"),
     {{"Markup", "Jan", 1.5}, {"Markup", "Feb", 1.0}, {"Markup", "Q1", 34.0 / 26}}},
    {"[Measures].[Stock]",
     Balance,
     [](auto& f) { f.radLastChild->setChecked(true); },
     {{"Stock", "Mar", 120}, {"Stock", "Q1", 120}, {"Stock", "Q2", 75}, {"Stock", "2026", 75}}},
    {"[Measures].[Opening]",
     Balance,
     [](auto& f) { f.radFirstChild->setChecked(true); },
     {{"Opening", "Feb", 90}, {"Opening", "Q1", 100}, {"Opening", "Q2", 80}, {"Opening", "2026", 100}}},
    {"[Scenario].[Variance]",
     Variance,
     from("Actual", "Budget"),
     {{"Sales", "Jan", 2, "Variance"},
      {"Sales", "Feb", -5, "Variance"},
      {"Sales", "Q1", 60 - 33, "Variance"}}},
    {"[Scenario].[Variance %]",
     Variance,
     from("Actual", "Budget", [](auto& f) { f.radPercent->setChecked(true); }),
     {{"Sales", "Jan", 0.25, "Variance %"}, {"Sales", "Feb", -0.2, "Variance %"}}},
    {"[Measures].[Twice]",
     CustomFormula,
     [](auto& f) { f.txtFormula->setPlainText("[Measures].[Sales] * 2"); },
     {{"Twice", "Mar", 60}, {"Twice", "Q1", 120}}},
};

TEST(CalculationsInABuiltCube, EachKindGivesTheFiguresWorkedOutByHand)
{
    std::unique_ptr<Cube> cube = planCube();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        HVCalculationsCtrl form;
        CalculatedCell* made = nullptr;
        QObject::connect(&form, &HVCalculationsCtrl::wizardResult,
                         [&](bool result, CalculatedCell* cell) { made = result ? cell : nullptr; });
        // Cube, member and kind are set before the choices, because what the lists offer depends
        // on them.
        form.setCube(cube.get());
        form.setMember(cube->memberByPath(c.member));
        form.setCalcType(int(c.kind));
        c.choose(form);
        form.accept();
        // A refused calculation raises no result, so the pointer stays null and the form's own
        // reason is printed.
        ASSERT_TRUE(made) << form.problem().toStdString();
        EXPECT_EQ(cube->calculatedCellByName(made->name()), made);
    }

    // Built after the last case, so each figure is read with all the other calculations present.
    const BuiltPlan built(*cube);
    ASSERT_EQ(built.error, "");
    for (const Case& c : cases) {
        for (const Expected& e : c.expected) {
            SCOPED_TRACE(QString("%1 %2 %3").arg(e.measure, e.period, e.scenario).toStdString());
            const std::optional<double> value = built.value(e.measure, e.period, e.scenario);
            // Presence is compared first, and a difference ends the test, so neither optional is
            // read while empty.
            ASSERT_EQ(value.has_value(), e.value.has_value()) << value.value_or(0);
            if (value) {
                // Quotients such as 26.0 / 60 have no exact binary form, hence a tolerance.
                EXPECT_NEAR(*value, *e.value, 1e-12);
            }
        }
    }
}

} // namespace
} // namespace quorlin

/*
 * Tests the calculation editor's own behaviour on the plan cube, without computing any figures. A
 * fixture joins a cube, a form and a record of the results the form raised; tests open the form on
 * a member or on an existing cell, set its controls, and then accept or cancel. They check the
 * formula text, the cell left in the cube, the reason for a refusal, and that the cube's revision
 * stays put when nothing should change. Some tests alter the cube behind the open form to see
 * which choices survive.
 */
#include "platform/controls/HVCalculationsCtrl.h"

#include "PlanCube.h"
#include "platform/controls/HVDimEditCtrl.h"
#include "support/CalculationFixture.h"
#include "support/Printers.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

namespace quorlin {
namespace {

using enum CalculationKind;

/// The editor on the plan, with what it raised.
struct Form {
    // Declared ahead of the form so that it is destroyed after it: the form works on this cube.
    // The cells recorded in results are found in the cube too, and the record does not own them.
    std::unique_ptr<Cube> cube = planCube();
    HVCalculationsCtrl form;
    std::vector<std::pair<bool, CalculatedCell*>> results;

    Form()
    {
        QObject::connect(&form, &HVCalculationsCtrl::wizardResult,
                         [this](bool r, CalculatedCell* c) { results.emplace_back(r, c); });
    }

    // Opens the form to make a new calculation. The same form is reused within a test, so a cell
    // left from an earlier opening is cleared first; the overload for a cell clears the member in
    // the same way.
    void open(const char* member, CalculationKind kind)
    {
        form.setCube(cube.get());
        form.setCalculatedCell(nullptr);
        form.setMember(cube->memberByPath(member));
        form.setCalcType(int(kind));
    }
    void open(CalculatedCell* cell)
    {
        form.setCube(cube.get());
        form.setMember(nullptr);
        form.setCalculatedCell(cell);
    }
    /// Makes a calculation through the form, as the user would, and answers it.
    CalculatedCell* make(const char* member, CalculationKind kind, const std::function<void()>& choose = {})
    {
        // The choices are made after opening, since they pick from lists filled for this member
        // and kind.
        open(member, kind);
        if (choose)
            choose();
        form.accept();
        // A refusal is recorded here without stopping, so callers assert on the returned cell
        // before they use it.
        EXPECT_EQ(form.problem(), "");
        return results.empty() ? nullptr : results.back().second;
    }
    void pick(QComboBox* combo, const char* name) { combo->setCurrentIndex(combo->findText(name)); }
    // The texts come in the order shown, so a test can check the sequence as well as the contents.
    QStringList items(const QComboBox* combo) const
    {
        QStringList texts;
        for (int i = 0; i < combo->count(); ++i)
            texts << combo->itemText(i);
        return texts;
    }
};

TEST(CalculationEditor, ANewCellIsPinnedToItsMemberAndComputedAfterEveryOther)
{
    Form f;
    // The existing rule has solve order 5, so the new cell must come out at 5 + 1 = 6 below.
    addCalculation(*f.cube, "Rule", "[Measures].[Sales]", {"[Measures].[Twice]"}, 5);
    f.open("[Measures].[Margin]", Difference);
    EXPECT_EQ(f.form.lblTarget->text(), "Difference for [Measures].[Margin]");
    EXPECT_EQ(f.form.edtName->text(), "Margin Difference");
    // The member calculated is not offered: the cell would read itself.
    EXPECT_FALSE(f.items(f.form.cmbFirst).contains("Margin"));
    f.pick(f.form.cmbFirst, "Sales");
    f.pick(f.form.cmbSecond, "Costs");
    // For a kind built from choices the form writes the formula itself, and the text is locked to
    // keep the two in step.
    EXPECT_EQ(f.form.txtFormula->toPlainText(), "[Measures].[Sales] - [Measures].[Costs]");
    EXPECT_TRUE(f.form.txtFormula->isReadOnly());
    f.form.accept();

    ASSERT_EQ(f.results.size(), 1u);
    CalculatedCell* cell = f.results[0].second;
    EXPECT_TRUE(f.results[0].first);
    ASSERT_EQ(f.cube->calculatedCellByName("Margin Difference"), cell);
    EXPECT_EQ(cell->targetMember(), f.cube->memberByPath("[Measures].[Margin]"));
    // The cell is pinned in the measures dimension only. Having no member for the time dimension,
    // it is not tied to one period.
    EXPECT_EQ(cell->subCubeMember(f.cube->measuresDimension()), cell->targetMember());
    EXPECT_EQ(cell->subCubeMember(f.cube->timeDimension()), nullptr);
    EXPECT_EQ(cell->solveOrder(), 6);
    EXPECT_TRUE(cell->enabled());
    EXPECT_EQ(cell->description(), "Margin = [Measures].[Sales] - [Measures].[Costs]");

    // A second one of the kind for the member gets a name of its own.
    f.open("[Measures].[Margin]", Difference);
    // The name offered is the member's name followed by the kind, and a number is added because
    // the first calculation already holds the plain name.
    EXPECT_EQ(f.form.edtName->text(), "Margin Difference 2");
}

TEST(CalculationEditor, TheFormulaFollowsTheChoices)
{
    Form f;
    f.open("[Measures].[Sales Growth]", Growth);
    f.pick(f.form.cmbFirst, "Sales");
    // Stands in three or four places of the expected text: one call to arg replaces every %1. When
    // the previous period is empty the formula returns that empty value, so the first period shows
    // nothing instead of its full sales.
    const QString previous = "([Measures].[Sales], [Periods].CurrentMember.PrevMember)";
    EXPECT_EQ(f.form.txtFormula->toPlainText(),
              QString("IIF(IsEmpty(%1), %1, [Measures].[Sales] - %1)").arg(previous));
    f.form.radPercent->setChecked(true);
    EXPECT_EQ(f.form.txtFormula->toPlainText(),
              QString("IIF(IsEmpty(%1), %1, ([Measures].[Sales] - %1) / %1)").arg(previous));

    f.open("[Measures].[To Date]", TimeSeries);
    f.pick(f.form.cmbFirst, "Costs");
    EXPECT_EQ(f.form.txtFormula->toPlainText(), "SUM({[Measures].[Costs]} * PeriodsToDate())");
    // A to-date sum has no fixed window, so the number of periods can be set only for the moving
    // kinds.
    EXPECT_FALSE(f.form.spnPeriods->isEnabled());
    f.form.radMovingAverage->setChecked(true);
    f.form.spnPeriods->setValue(4);
    EXPECT_EQ(f.form.txtFormula->toPlainText(),
              "AVG({[Measures].[Costs]} * LastPeriods(4, [Periods].CurrentMember))");

    f.open("[Measures].[Stock]", Balance);
    f.form.radFirstChild->setChecked(true);
    // Above the leaves the formula hands over to the first child, which does the same in turn: a
    // year goes to its first quarter and that to its first month, where the stored value is read.
    EXPECT_EQ(f.form.txtFormula->toPlainText(),
              "IIF(IsLeaf([Periods].CurrentMember), BaseValue(), [Periods].CurrentMember.FirstChild)");

    f.open("[Scenario].[Variance]", Variance);
    // Variance itself is missing from the list, as it is the member being calculated. Nothing is
    // picked here, yet the formula already uses the first two members offered.
    EXPECT_EQ(f.items(f.form.cmbFirst), QStringList({"Actual", "Budget", "Variance %"}));
    EXPECT_EQ(f.form.txtFormula->toPlainText(), "[Scenario].[Actual] - [Scenario].[Budget]");
    // Opening the form and changing its choices raises nothing; that takes accept or cancel.
    EXPECT_TRUE(f.results.empty());
}

TEST(CalculationEditor, CancelChangesNothing)
{
    Form f;
    CalculatedCell* made = f.make("[Measures].[Cost Ratio]", Ratio, [&] {
        f.pick(f.form.cmbFirst, "Costs");
        f.pick(f.form.cmbSecond, "Sales");
    });
    ASSERT_TRUE(made);
    // Taken after the first calculation is made, so any change counted from here on would come
    // from the two cancelled edits.
    const std::uint64_t revision = f.cube->revision();

    f.open("[Measures].[Margin]", Difference);
    f.form.edtName->setText("Changed");
    f.form.cancel();
    f.open(made);
    f.pick(f.form.cmbFirst, "Stock");
    f.form.edtName->setText("Changed");
    f.form.cancel();

    EXPECT_EQ(f.cube->revision(), revision);
    EXPECT_EQ(made->formula(), "[Measures].[Costs] / [Measures].[Sales]");
    ASSERT_EQ(f.results.size(), 3u);
    // Cancelling a new calculation reports no cell, while cancelling an edit reports the cell that
    // was open. The cast gives the pair the pointer type of the recorded results; a bare nullptr
    // would deduce another type.
    EXPECT_EQ(f.results[1], std::pair(false, static_cast<CalculatedCell*>(nullptr)));
    EXPECT_EQ(f.results[2], std::pair(false, made));
}

// Each case spoils one thing, and accept must then raise no result, leave the cube as it was and
// give the reason. The expected text may be only a part of the message, because it is searched for
// and not compared whole.
TEST(CalculationEditor, OkRefusesWhatWouldNotBuildAndSaysWhy)
{
    const struct {
        const char* why;
        std::function<void(Form&)> fill;
        const char* problem;
    } cases[] = {
        {"unknown member",
         [](Form& f) {
             f.open("[Measures].[Twice]", CustomFormula);
             f.form.txtFormula->setPlainText("[Nowhere] + 1");
         },
         "The formula does not compute: no measure, dimension or member is called [Nowhere] at character 1"},
        {"unknown function",
         [](Form& f) {
             f.open("[Measures].[Twice]", CustomFormula);
             f.form.txtFormula->setPlainText("VLOOKUP([Measures].[Sales], 1)");
         },
         "unknown function \"VLOOKUP\""},
        {"blank formula", [](Form& f) { f.open("[Measures].[Twice]", CustomFormula); }, "Type the formula."},
        {"name taken",
         [](Form& f) {
             addCalculation(*f.cube, "Taken", "1", {"[Measures].[Sales]"}, 1);
             f.open("[Measures].[Margin]", Difference);
             // Taken although case and surrounding blanks differ: the name is trimmed and compared
             // with Taken without regard to case.
             f.form.edtName->setText(" taken ");
         },
         "Another calculation is named \"Taken\"."},
        {"no name",
         [](Form& f) {
             f.open("[Measures].[Margin]", Difference);
             // Blanks alone count as no name.
             f.form.edtName->setText("  ");
         },
         "Type a name for the calculation."},
        {"no time dimension",
         [](Form& f) {
             // Growth refers to the previous member of the time dimension, so without that
             // dimension there is no formula to write.
             f.cube->removeDimension(f.cube->timeDimension());
             f.open("[Measures].[Sales Growth]", Growth);
         },
         "A Growth calculation needs a time dimension with members, and the cube has none."},
        {"no member pressed",
         [](Form& f) {
             f.open("[Measures].[Margin]", CustomFormula);
             f.form.setMember(nullptr);
             // The formula is valid here, which leaves the missing member as the only thing to
             // complain about.
             f.form.txtFormula->setPlainText("1");
         },
         "Pick the member to calculate in the calculation tree."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // A new form and cube for each case, because some cases add a calculation or remove a
        // dimension.
        Form f;
        c.fill(f);
        // Read after the case has been set up, since the setup may itself change the cube.
        const std::uint64_t revision = f.cube->revision();
        const int cells = f.cube->calculatedCellCount();
        f.form.accept();
        EXPECT_TRUE(f.form.problem().contains(c.problem)) << f.form.problem().toStdString();
        EXPECT_TRUE(f.results.empty());
        EXPECT_EQ(f.cube->revision(), revision);
        EXPECT_EQ(f.cube->calculatedCellCount(), cells);
    }
}

TEST(CalculationEditor, AnExistingCellOpensInTheFormItWasMadeWith)
{
    Form f;
    CalculatedCell* made = f.make("[Measures].[Moving Average]", TimeSeries, [&] {
        f.pick(f.form.cmbFirst, "Costs");
        f.form.radMovingAverage->setChecked(true);
        f.form.spnPeriods->setValue(4);
    });
    ASSERT_TRUE(made);
    // Kept for comparison: editing a cell must not move it in the order of computation, as making
    // a new one would.
    const int solveOrder = made->solveOrder();

    f.open(made);
    EXPECT_EQ(f.form.kind(), TimeSeries);
    EXPECT_EQ(f.form.lblTarget->text(), "Time Series for [Measures].[Moving Average]");
    EXPECT_EQ(f.form.cmbFirst->currentText(), "Costs");
    EXPECT_TRUE(f.form.radMovingAverage->isChecked());
    EXPECT_EQ(f.form.spnPeriods->value(), 4);
    EXPECT_EQ(f.form.edtName->text(), made->name());
    // Only the kind of window and the name change. The 4 periods and Costs come from the reopened
    // cell, so they must turn up again in the new formula.
    f.form.radMovingTotal->setChecked(true);
    f.form.edtName->setText("Costs Moving Total");
    f.form.accept();

    // The edit is applied to the same cell object, so pointers held elsewhere stay valid.
    EXPECT_EQ(f.results.back(), std::pair(true, made));
    EXPECT_EQ(f.cube->calculatedCellByName("Costs Moving Total"), made);
    EXPECT_EQ(made->formula(), "SUM({[Measures].[Costs]} * LastPeriods(4, [Periods].CurrentMember))");
    EXPECT_EQ(made->solveOrder(), solveOrder);
    f.open(made);
    EXPECT_TRUE(f.form.radMovingTotal->isChecked());

    // Any cell can be edited as a formula, which it then is.
    EXPECT_FALSE(f.form.butAsFormula->isHidden());
    QTest::mouseClick(f.form.butAsFormula, Qt::LeftButton);
    EXPECT_EQ(f.form.kind(), CustomFormula);
    EXPECT_TRUE(f.form.butAsFormula->isHidden());
    f.form.txtFormula->setPlainText(made->formula() + " / 2");
    f.form.accept();
    EXPECT_EQ(made->formula(), "SUM({[Measures].[Costs]} * LastPeriods(4, [Periods].CurrentMember)) / 2");
    // The switch is stored with the cell on accept, which is why it opens as a custom formula next
    // time, even though its text still begins like a moving total.
    EXPECT_EQ(made->kind(), int(CustomFormula));
    f.open(made);
    EXPECT_EQ(f.form.kind(), CustomFormula);
}

TEST(CalculationEditor, ARuleOrAFormulaItsChoicesNoLongerMakeOpensAsACustomFormula)
{
    Form f;
    // As the rule examination adds a rule.
    CalculatedCell* rule =
        addCalculation(*f.cube, "Margin", "[Sales]-[Costs]", {"[Measures].[Margin]", "[Periods].[Jan]"}, 1);
    // A kind the form has no choices for. Such a cell opens as a custom formula but keeps its
    // stored 7 when accepted.
    rule->setKind(7);
    f.open(rule);
    EXPECT_EQ(f.form.kind(), CustomFormula);
    EXPECT_EQ(f.form.txtFormula->toPlainText(), "[Sales]-[Costs]");
    EXPECT_FALSE(f.form.txtFormula->isReadOnly());
    f.form.txtFormula->setPlainText("[Sales]-[Costs]-[Stock]");
    f.form.accept();
    EXPECT_EQ(rule->formula(), "[Sales]-[Costs]-[Stock]");
    EXPECT_EQ(rule->kind(), 7);
    // The rule is pinned to January as well as to its measure, and an edit of the formula must not
    // widen it to other periods.
    EXPECT_EQ(rule->subCubeMember(f.cube->timeDimension()), f.cube->memberByPath("[Periods].[Jan]"));

    CalculatedCell* growth =
        f.make("[Measures].[Sales Growth]", Growth, [&] { f.pick(f.form.cmbFirst, "Sales"); });
    ASSERT_TRUE(growth);
    // The rename reaches the cell's formula, which reads Revenue afterwards. The choices it was
    // made with no longer give that text, so the form shows the formula itself and loses nothing.
    f.cube->memberByName("Sales")->setName("Revenue");
    f.open(growth);
    EXPECT_EQ(f.form.kind(), CustomFormula);
    EXPECT_TRUE(f.form.txtFormula->toPlainText().startsWith("IIF(IsEmpty(([Measures].[Revenue], "))
        << f.form.txtFormula->toPlainText().toStdString();
}

TEST(CalculationEditor, ChangesMadeElsewhereWhileItIsOpenKeepTheChoicesThatRemain)
{
    Form f;
    f.open("[Measures].[Margin]", Difference);
    f.pick(f.form.cmbFirst, "Sales");
    f.pick(f.form.cmbSecond, "Costs");
    f.cube->memberByName("Sales")->setName("Revenue");
    f.cube->measuresDimension()->hierarchy(1)->removeMember(f.cube->memberByName("Costs"));
    // The form takes in changes to the cube from the event loop, so the pending events have to run
    // before it is checked.
    QCoreApplication::processEvents();
    // The choice follows the member and not its text, so it survives the rename. The removed Costs
    // leaves the second list without a choice, and the form does not quietly put another member in
    // its place.
    EXPECT_EQ(f.form.cmbFirst->currentText(), "Revenue");
    EXPECT_FALSE(f.items(f.form.cmbSecond).contains("Costs"));
    EXPECT_EQ(f.form.problem(), "Choose the second member.");

    // The member calculated goes while the form is open, and the form is not yet told.
    f.cube->measuresDimension()->hierarchy(1)->removeMember(f.cube->memberByName("Margin"));
    // No events have run since the removal, so accept has to check the member against the cube
    // itself. The second member is still unchosen too, but the missing target is reported first.
    f.form.accept();
    EXPECT_EQ(f.form.problem(), "Pick the member to calculate in the calculation tree.");
    EXPECT_TRUE(f.results.empty());
}

TEST(CalculationEditor, InsertWritesTheChosenMemberAtTheCursor)
{
    Form f;
    f.open("[Measures].[Twice]", CustomFormula);
    EXPECT_EQ(f.form.cmbDimension->currentText(), "Measures");
    // The dimension comes first, because the member list shows the members of the dimension chosen
    // here.
    f.form.cmbDimension->setCurrentText("Periods");
    f.form.dimMembers->setCurrentMember(f.cube->memberByName("Q1"));
    f.form.txtFormula->setPlainText("SUM()");
    QTextCursor cursor = f.form.txtFormula->textCursor();
    // Position 4 lies between the parentheses of SUM(). textCursor hands out a copy, so the moved
    // cursor must be set back on the editor to take effect.
    cursor.setPosition(4);
    f.form.txtFormula->setTextCursor(cursor);
    QTest::mouseClick(f.form.butInsert, Qt::LeftButton);
    EXPECT_EQ(f.form.txtFormula->toPlainText(), "SUM([Periods].[Q1])");
    EXPECT_EQ(f.form.formula(), "SUM([Periods].[Q1])");
}

} // namespace
} // namespace quorlin

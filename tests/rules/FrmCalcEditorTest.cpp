/*
 * Drives a calculation editor dialog to several different ends and checks what reaches the cube
 * and the control. The fixture owns the shared state, from which the dialog takes the pressed
 * member. openNew sets the kind and the control before it shows the dialog modelessly; the last
 * test sets a cell to edit instead and runs the dialog modally. Since a closed dialog is deleted
 * later, gone() delivers that deletion before it looks.
 */
#include "rules/FrmCalcEditor.h"

#include "foundation/ErrorContext.h"
#include "foundation/SharedState.h"
#include "platform/controls/HVCalculationsCtrl.h"
#include "support/CalculationFixture.h"
#include "support/CubeFixture.h"
#include "support/Printers.h"
#include "support/RecordingCallbacks.h"
#include "support/ScriptedPrompts.h"

#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace quorlin {
namespace {

/// The dialog's world: a cube of the measures Sales, Costs and Margin, the member pressed last in the
/// calculation tree (Margin), and the wizard control as the dialog calls it back.
class FrmCalcEditorTest : public testing::Test {
protected:
    FrmCalcEditorTest()
    {
        state.theCube = std::make_unique<Cube>("Sales");
        Dimension& measures =
            addDimension(cube(), "Measures", DimensionType::Measures, "Measures", "Measures");
        for (const char* name : {"Sales", "Costs", "Margin"})
            addTop(measures, name);
        state.theCalcMember = cube().memberByName("Margin");
        dialog = new FrmCalcEditor(state);
    }
    // The dialog must go before the members it uses; if a test has already seen it go, the pointer
    // is null and the delete does nothing.
    ~FrmCalcEditorTest() override { delete dialog.data(); }

    Cube& cube() const { return *state.theCube; }
    HVCalculationsCtrl& editor() const { return *dialog->HVCalculationsCtrl1; }
    /// Whether the dialog closed and went, as returning to the event loop would show.
    bool gone()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return dialog.isNull();
    }
    /// Opens the dialog for a new calculation of that kind, as the calculation tree's menu does.
    void openNew(int calcType)
    {
        dialog->calcType = calcType;
        dialog->theControl = &control;
        dialog->showModeless();
    }

    ScriptedPrompts prompts;
    SharedState state;
    ErrorContext context{state, prompts};
    RecordingCallbacks control;
    QPointer<FrmCalcEditor> dialog;
};

TEST_F(FrmCalcEditorTest, ANewCalculationIsForTheMemberPressedAndSelectedInTheRedrawnTree)
{
    openNew(5);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->isModal());
    EXPECT_TRUE(dialog->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(dialog->windowTitle(), "Calculation Editor");
    EXPECT_EQ(editor().cube(), &cube());
    EXPECT_EQ(editor().member(), state.theCalcMember);
    EXPECT_EQ(editor().kind(), CalculationKind::Difference);

    // Chosen again while it is open: it comes forward with what it was opened with.
    state.theCalcMember = cube().memberByName("Costs");
    openNew(4);
    // The second call came with Costs as the pressed member and 4 as calcType, yet the editor
    // keeps what Margin and 5 gave it.
    EXPECT_EQ(editor().member(), cube().memberByName("Margin"));
    EXPECT_EQ(editor().kind(), CalculationKind::Difference);

    editor().accept();
    EXPECT_EQ(control.calls, QStringList({"redrawCalcList Margin Difference"}));
    EXPECT_TRUE(cube().calculatedCellByName("Margin Difference"));
    // Deletion is deferred, so the dialog may still exist here; if it does, it must already have
    // let go of the control.
    EXPECT_EQ(dialog ? dialog->theControl : nullptr, nullptr);
    EXPECT_TRUE(gone());
}

TEST_F(FrmCalcEditorTest, EveryOtherEndRedrawsTheTreeOnceWithNothingSelected)
{
    const std::pair<const char*, std::function<void()>> ends[] = {
        {"Cancel", [this] { editor().cancel(); }},
        {"close box", [this] { dialog->close(); }},
        {"Escape", [this] { QTest::keyClick(dialog, Qt::Key_Escape); }},
    };
    for (const auto& [how, end] : ends) {
        SCOPED_TRACE(how);
        control.calls.clear();
        // gone() deletes the dialog in each pass, so the second and third passes need a new one.
        // The lambdas read the pointer when they are called and so act on the new dialog.
        if (!dialog)
            dialog = new FrmCalcEditor(state);
        openNew(2);
        end();
        EXPECT_EQ(control.calls, QStringList({"redrawCalcList "}));
        EXPECT_TRUE(gone());
        EXPECT_EQ(cube().calculatedCellCount(), 0);
    }
}

TEST_F(FrmCalcEditorTest, AnExistingCellIsEditedModalWithoutAMemberOrARedraw)
{
    CalculatedCell* cell = addCalculation(cube(), "Margin", "[Sales]-[Costs]", {"[Measures].[Margin]"}, 1);
    dialog->editCell = cell;
    dialog->calcType = 8;
    bool seen = false;
    // exec() blocks until the dialog closes, so the checks are queued first and run inside its
    // event loop; the accept() at their end is what lets exec() return.
    QTimer::singleShot(0, [&] {
        seen = true;
        EXPECT_TRUE(dialog->isModal());
        // The dialog clears the cell it was handed once the editor holds it.
        EXPECT_EQ(dialog->editCell, nullptr);
        EXPECT_EQ(editor().member(), nullptr);
        EXPECT_EQ(editor().calculatedCell(), cell);
        editor().txtFormula->setPlainText("[Sales]-[Costs]*2");
        editor().accept();
    });
    dialog->exec();

    EXPECT_TRUE(seen);
    EXPECT_EQ(cell->formula(), "[Sales]-[Costs]*2");
    EXPECT_TRUE(control.calls.isEmpty());
    EXPECT_TRUE(gone());
}

} // namespace
} // namespace quorlin

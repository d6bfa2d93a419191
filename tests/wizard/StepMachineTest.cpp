/*
 * Drives a StepMachine through Next, Back, Finish and Cancel against a fake view and fake pages,
 * and checks what it asks of them. Pages and view write into one shared log, so comparing that
 * list also checks the order of calls across both. Button states and the front page are kept in
 * plain fields outside the log. A test puts the machine on a page, sets the view's flags, the
 * cube's mark or the prompt's answer, calls a step method and takes the log. Taking it empties it,
 * so the next comparison sees new entries alone.
 */
#include "wizard/StepMachine.h"

#include "foundation/ErrorContext.h"
#include "foundation/SharedState.h"
#include "platform/controls/OQAutoSaveCtrl.h"
#include "platform/cube/Cube.h"
#include "platform/sheet/Application.h"
#include "platform/system/Error.h"
#include "support/Printers.h"
#include "support/ScriptedPrompts.h"
#include "wizard/WizardContext.h"
#include "wizard/pages/WizardPage.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace quorlin {
namespace {

/// A page that notes its preparations and leaves, and refuses to be left while `refuses` is set.
class NotingPage : public WizardPage {
public:
    // The log is held by reference and must outlive the page; RecordingView declares its log
    // before its pages, so the pages are destroyed first.
    NotingPage(int number, WizardContext& context, QStringList& log) : WizardPage(number, context), m_log(log)
    {
    }
    void prepare() override { m_log << QStringLiteral("prepare %1").arg(number()); }
    bool leave() override
    {
        // Noted before the answer is given, so a refused leave appears in the log as well.
        m_log << QStringLiteral("leave %1").arg(number());
        return !refuses;
    }
    bool refuses = false;

private:
    QStringList& m_log;
};

/// The control as the step machine sees it, noting what it is asked to show.
class RecordingView : public StepView {
public:
    QStringList log;
    std::array<std::unique_ptr<NotingPage>, StepMachine::pageCount> pages;
    int front = -1;
    bool back = false;
    bool next = false;
    bool freeForm = false;
    int stage = 1;
    bool cubeBuilt = false;
    bool buildSucceeds = false;
    QWidget window;

    WizardPage& page(int number) override
    {
        if (number < 0 || number >= StepMachine::pageCount)
            throw Error("test", "no page");
        return *pages[number];
    }
    void bringToFront(int number) override
    {
        // Called for its range check: a number outside 0 to pageCount - 1 throws here, before
        // `front` changes.
        page(number);
        front = number;
    }
    void announce(const QString& title, int stepNumber) override
    {
        log << QStringLiteral("announce %1 %2").arg(title).arg(stepNumber);
    }
    // Not logged, so a test reads `back` and `next` as the state last set.
    void enableBackNext(bool b, bool n) override
    {
        back = b;
        next = n;
    }
    QWidget& repaintWindow() override { return window; }
    bool freeFormChosen() const override { return freeForm; }
    int freeformStage() const override { return stage; }
    void showCreationTexts() override { log << "creation texts"; }
    void returnToDefinition() override
    {
        log << "definition texts";
        // The fake drops to stage 1 itself, so the machine finds the definition stage when it
        // shows page 9 again.
        stage = 1;
    }
    bool freeformCubeBuilt() const override { return cubeBuilt; }
    // Leaves the cube's changed mark alone; a test that wants finish to meet a marked cube sets
    // the mark itself.
    bool buildCube() override
    {
        log << "build";
        return buildSucceeds;
    }
    void endWizard(bool result, bool stopAutosave) override
    {
        // The second part brings its own leading space: (true, false) gives "end true" and (false,
        // true) gives "end false stop autosave".
        log << QStringLiteral("end %1%2")
                   .arg(result ? "true" : "false", stopAutosave ? " stop autosave" : "");
    }
};

class StepMachineTest : public testing::Test {
protected:
    // The body runs after the members below are constructed, so the pages can be handed `context`
    // and the view's log.
    StepMachineTest()
    {
        state.excelApp = &spreadsheet;
        state.theCube = std::make_unique<Cube>("Untitled");
        for (int i = 0; i < StepMachine::pageCount; ++i)
            view.pages[i] = std::make_unique<NotingPage>(i, context, view.log);
    }

    /// Puts the machine on a page as the host's currentStep does, and forgets the log.
    void showPage(int page)
    {
        steps.setCurrentStep(page);
        steps.setStep(page);
        view.log.clear();
    }
    QStringList takeLog() { return std::exchange(view.log, {}); }

    // Declaration order is construction order here: `errors` is built from state and prompts,
    // `errorPath` from errors and control, and `context` and `steps` from those. Moving a member
    // above one it is built from would use an object that does not exist yet.
    ScriptedPrompts prompts;
    SharedState state;
    ErrorContext errors{state, prompts};
    Application spreadsheet;
    RecordingView view;
    WizardFields fields;
    CommandButtons buttons;
    OQAutoSaveCtrl autoSave;
    QWidget control;
    ErrorPath errorPath{errors, "HVVantricCtrl", Closer::containerOf(control)};
    WizardContext context{state, prompts, errorPath, fields, buttons, autoSave, {}, nullptr, {}};
    StepMachine steps{view, state, prompts, errorPath};
};

TEST_F(StepMachineTest, NextAndBackWalkTheExcelReportPagesWithTheirTitlesAndButtons)
{
    showPage(0);
    // One press and its outcome: `next` tells which button is pressed, `back` and `nextOffered`
    // which buttons must be enabled on the page reached.
    struct Move {
        bool next;
        int page;
        QString title;
        bool back;
        bool nextOffered;
    };
    // The rows depend on each other, as each starts on the page where the one above ended: from
    // page 0 up to 8, then one Back to 7. The total joins the title from page 3 on, where the
    // report mode is settled.
    const Move moves[] = {
        {true, 1, "Cube Wizard (Step 1)", true, true},
        {true, 2, "Cube Wizard (Step 2)", true, true},
        {true, 3, "Cube Wizard (Step 3 of 8)", false, true},
        {true, 4, "Cube Wizard (Step 4 of 8)", true, true},
        {true, 5, "Cube Wizard (Step 5 of 8)", true, true},
        {true, 6, "Cube Wizard (Step 6 of 8)", true, true},
        {true, 7, "Cube Wizard (Step 7 of 8)", true, true},
        {true, 8, "Cube Wizard (Step 8 of 8)", true, false},
        {false, 7, "Cube Wizard (Step 7 of 8)", true, true},
    };
    int from = 0;
    for (const Move& move : moves) {
        SCOPED_TRACE(move.page);
        move.next ? steps.next() : steps.back();
        QStringList expected;
        // Next asks the page it leaves, Back does not. The second row expects "leave 1", "prepare
        // 2", "announce Cube Wizard (Step 2) 2", while the last row begins with "prepare 7".
        if (move.next)
            expected << QStringLiteral("leave %1").arg(from);
        expected << QStringLiteral("prepare %1").arg(move.page)
                 << QStringLiteral("announce %1 %2").arg(move.title).arg(move.page);
        EXPECT_EQ(takeLog(), expected);
        EXPECT_EQ(view.front, move.page);
        EXPECT_EQ(view.back, move.back);
        EXPECT_EQ(view.next, move.nextOffered);
        from = move.page;
    }

    // Back to the welcome page, which has a fixed title and no Back.
    showPage(1);
    steps.back();
    EXPECT_EQ(takeLog(), (QStringList{"prepare 0", "announce Cube Wizard 0"}));
    EXPECT_FALSE(view.back);
    EXPECT_TRUE(view.next);
}

TEST_F(StepMachineTest, FreeFormModeRunsPageNineAtItsTwoStages)
{
    showPage(2);
    // With this flag set, Next on page 2 leads to page 9 instead of page 3, and the title counts
    // four steps instead of eight.
    view.freeForm = true;
    steps.next();
    EXPECT_EQ(takeLog(), (QStringList{"leave 2", "prepare 9", "announce Cube Wizard (Step 3 of 4) 9"}));
    EXPECT_FALSE(view.back);
    EXPECT_TRUE(view.next);

    // The editor did not agree to end the definition stage: page 9 is shown again.
    steps.next();
    EXPECT_EQ(takeLog(), (QStringList{"leave 9", "prepare 9", "announce Cube Wizard (Step 3 of 4) 9"}));

    // It agreed: the creation stage is announced without preparing the page again.
    view.stage = 2;
    steps.setStep(9);
    EXPECT_EQ(takeLog(), (QStringList{"creation texts", "announce Cube Wizard (Step 4 of 4) 9"}));
    EXPECT_TRUE(view.back);
    EXPECT_FALSE(view.next);

    // Back from the creation stage stays on page 9 and returns to its definition stage, so the
    // step number is unchanged while texts, title and buttons go back.
    steps.back();
    EXPECT_EQ(steps.currentStep(), 9);
    EXPECT_EQ(takeLog(),
              (QStringList{"definition texts", "prepare 9", "announce Cube Wizard (Step 3 of 4) 9"}));
    EXPECT_FALSE(view.back);
    EXPECT_TRUE(state.theCube->changed());
}

TEST_F(StepMachineTest, APageThatRefusesIsNeitherLeftNorPreparedAgain)
{
    showPage(3);
    view.pages[3]->refuses = true;
    // The machine must stop right after the refused leave: no prepare, no announcement, and page 3
    // stays current.
    steps.next();
    EXPECT_EQ(takeLog(), QStringList{"leave 3"});
    EXPECT_TRUE(steps.stepFailed());
    EXPECT_EQ(steps.currentStep(), 3);
}

TEST_F(StepMachineTest, FinishOnAnEarlierPageWalksForwardToTheSavePageOrThePageThatRefuses)
{
    showPage(3);
    steps.finish();
    EXPECT_EQ(steps.currentStep(), 8);
    // On the list, contains matches a whole entry. The end entry has varying endings, so it is
    // sought in the joined text instead.
    EXPECT_FALSE(view.log.contains("build"));
    EXPECT_FALSE(view.log.join(' ').contains("end"));
    EXPECT_TRUE(prompts.messages.empty());

    showPage(0);
    view.pages[4]->refuses = true;
    steps.finish();
    EXPECT_EQ(steps.currentStep(), 4);
    // The walk asks pages 0 to 4 in turn; the refusing page is the last entry because it notes the
    // call first.
    EXPECT_EQ(takeLog().filter("leave"),
              (QStringList{"leave 0", "leave 1", "leave 2", "leave 3", "leave 4"}));
}

TEST_F(StepMachineTest, FinishOnTheSavePageBuildsAndClosesOnlyAfterASuccessfulBuild)
{
    showPage(8);
    steps.finish();
    // `buildSucceeds` is still false: a failed build neither closes the wizard nor raises a
    // question, and the titles stay.
    EXPECT_EQ(takeLog(), QStringList{"build"});
    EXPECT_FALSE(steps.finishAllowed());
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_EQ(steps.stepTitle(8), "Cube Wizard (Step 8 of 8)");

    // A successful build clears the cube's mark: the wizard closes without asking.
    view.buildSucceeds = true;
    steps.finish();
    EXPECT_EQ(takeLog(), (QStringList{"build", "end true"}));
    EXPECT_TRUE(prompts.messages.empty());
    // Closing empties the titles, which is why other tests take a title that is still there as
    // proof that the wizard stayed open.
    EXPECT_EQ(steps.stepTitle(8), QString());
    EXPECT_EQ(steps.stepDescriptions(), QStringList(9, QString()));
}

TEST_F(StepMachineTest, FinishAsksWhenTheCubeIsUnbuiltOnceABuildHasBeenAllowed)
{
    // Next on the save page stays there and lets a later Finish from an earlier page close.
    showPage(8);
    steps.next();
    EXPECT_TRUE(steps.finishAllowed());
    EXPECT_EQ(steps.currentStep(), 8);
    showPage(6);
    state.theCube->setChanged(true);

    prompts.answer = [](const Message&) { return false; };
    // Finish from page 6 does two things here: it moves on to page 8 and it asks. Answering No
    // leaves the wizard open on page 8.
    steps.finish();
    // ASSERT ends the test when the count is wrong, since the lines below index the first message.
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].kind, Message::Kind::Question);
    EXPECT_EQ(prompts.messages[0].title, "Warning");
    EXPECT_EQ(prompts.messages[0].text,
              "The Cube has not been built.  Are you sure you want to close the wizard?");
    EXPECT_FALSE(takeLog().join(' ').contains("end"));
    EXPECT_EQ(steps.stepTitle(8), "Cube Wizard (Step 8 of 8)");

    // Now on the save page: a build that leaves the cube marked asks again, and Yes closes.
    EXPECT_EQ(steps.currentStep(), 8);
    view.buildSucceeds = true;
    prompts.answer = [](const Message&) { return true; };
    steps.finish();
    // A close confirmed through the question also stops the autosave, unlike the unasked close,
    // which logs plain "end true".
    EXPECT_EQ(takeLog(), (QStringList{"build", "end true stop autosave"}));
}

TEST_F(StepMachineTest, FinishInFreeFormModeEndsTheDefinitionStageThenAsksTheEditor)
{
    showPage(9);
    // In the definition stage Finish acts as Next does on page 9: the page is left and, with the
    // stage still 1, shown again.
    steps.finish();
    EXPECT_EQ(takeLog(), (QStringList{"leave 9", "prepare 9", "announce Cube Wizard (Step 3 of 4) 9"}));

    view.stage = 2;
    prompts.answer = [](const Message&) { return true; };
    // `cubeBuilt` is false, so Finish in the creation stage has to ask.
    steps.finish();
    EXPECT_EQ(prompts.takeTexts(),
              QStringList{"The Cube has not been built.  Are you sure you want to close the wizard?"});
    // On page 9 a confirmed Finish leaves the autosave running.
    EXPECT_EQ(takeLog(), QStringList{"end true"});
}

TEST_F(StepMachineTest, CancelAsksOnTheCubesMarkAndDoesNothingWithoutACube)
{
    showPage(4);
    state.theCube->setChanged(true);
    prompts.answer = [](const Message&) { return false; };
    steps.cancel();
    // Cancel speaks of saving where Finish speaks of building. Taking the texts also empties the
    // messages, which the check after the next cancel relies on.
    EXPECT_EQ(prompts.takeTexts(),
              QStringList{"The Cube has not been saved.  Are you sure you want to close the wizard?"});
    EXPECT_TRUE(takeLog().isEmpty());
    EXPECT_EQ(steps.stepTitle(4), "Cube Wizard (Step 4 of 8)");

    state.theCube->setChanged(false);
    steps.cancel();
    EXPECT_TRUE(prompts.messages.empty());
    // An unmarked cube needs no question; Cancel reports false where Finish reports true.
    EXPECT_EQ(takeLog(), QStringList{"end false stop autosave"});

    state.theCube.reset();
    steps.cancel();
    EXPECT_TRUE(takeLog().isEmpty());
}

TEST_F(StepMachineTest, WhileBusyOnlyBackMarksTheCubeChanged)
{
    showPage(5);
    state.wizardBusy = true;
    steps.next();
    steps.finish();
    steps.cancel();
    steps.back();
    // One empty log covers the four calls: no page was left or prepared, nothing was built and the
    // wizard was not ended.
    EXPECT_TRUE(takeLog().isEmpty());
    EXPECT_EQ(steps.currentStep(), 5);
    EXPECT_TRUE(state.theCube->changed());
    EXPECT_TRUE(prompts.messages.empty());
}

} // namespace
} // namespace quorlin

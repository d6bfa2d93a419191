/*
 * Drives the wizard control as a whole, through its buttons, its step and cube setters and its
 * signals, and checks the pages, titles, prompts and files that result. The tests share the
 * fixture's state, error handler and prompt recorder, so what one action leaves there is what the
 * next one meets. Settings, leftover files and stored cubes are put in place before the control is
 * created, because starting it reads them and replaces the current cube. Two tests construct the
 * control directly to look at it before anything else runs; the others go through startWizard().
 */
#include "WizardFixture.h"
#include "build/CubeSetAside.h"
#include "foundation/FrmErrorHand.h"
#include "foundation/SettingsStore.h"
#include "platform/cube/Cube.h"
#include "platform/system/Error.h"
#include "platform/system/FileLock.h"
#include "wizard/pages/ModePage.h"
#include "wizard/pages/TemplatePage.h"
#include "wizard/pages/WelcomePage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>

namespace quorlin {
namespace {

using ControlTest = WizardFixture;

// The comparison with "True" is exact: that text or a missing value opens page 0, while any other
// text tried here, even "true", skips to page 1.
TEST_F(ControlTest, TheStartPageFollowsTheSkipSettingExactly)
{
    struct Case {
        const char* stored; // null: no value
        int page;
        bool skipTicked;
        QString title;
    };
    // The row without a value has to stay first, since the loop never removes what an earlier row
    // wrote.
    const Case cases[] = {
        {nullptr, 0, false, "Cube Wizard"},
        {"True", 0, false, "Cube Wizard"},
        {"False", 1, true, "Cube Wizard (Step 1)"},
        {"true", 1, true, "Cube Wizard (Step 1)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(none)");
        if (c.stored)
            fWriteValue(userRoot, defaultsKey, "ShowCubeWizardStep1", "S", c.stored);
        // A new control for each row, because the setting picks the page during construction and
        // no step is taken afterwards.
        HVVantricCtrl wizard(state, errors, prompts);
        EXPECT_EQ(wizard.currentStep(), c.page);
        EXPECT_EQ(wizard.pageStack().currentIndex(), c.page);
        EXPECT_EQ(wizard.welcomePage().chkSkip->isChecked(), c.skipTicked);
        EXPECT_EQ(wizard.lastStepDescription(), c.title);
        EXPECT_EQ(wizard.lastStepNumber(), c.page);
        // Back works even when the start page was skipped, so the user can still reach it from
        // page 1.
        EXPECT_EQ(wizard.buttons().back->isEnabled(), c.page == 1);
        EXPECT_TRUE(wizard.buttons().next->isEnabled());
    }
}

TEST_F(ControlTest, StartUpMakesAnUntitledCubeAndReadsTheApplicationFolderAndDebugSwitch)
{
    const QString app = folder.filePath("app") + "/";
    // Files under the name that the new untitled cube takes; start-up has to remove both.
    for (const char* stale : {"Untitled.cub", "Untitled.OQF"}) {
        QFile file(app + stale);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // A cube and a corrected cell from an earlier run, to show that start-up replaces the one and
    // empties the other.
    state.theCube = std::make_unique<Cube>("Left from before");
    state.correctedCells << "$C$7";
    fWriteValue(userRoot, preferencesKey, "debug", "D", 1);

    HVVantricCtrl wizard(state, errors, prompts);
    ASSERT_TRUE(state.theCube);
    EXPECT_EQ(state.theCube->name(), "Untitled");
    EXPECT_FALSE(state.theCube->changed());
    EXPECT_FALSE(wizard.fields().existingCube);
    EXPECT_TRUE(state.correctedCells.isEmpty());
    EXPECT_EQ(wizard.helpFile(), app + "Skolvane/OQHelp.chm");
    EXPECT_FALSE(QFile::exists(app + "Untitled.cub"));
    EXPECT_FALSE(QFile::exists(app + "Untitled.OQF"));
    EXPECT_TRUE(state.debugMode);

    // Without the final separator the help file is the same; a debug value other than 1 is off.
    fWriteValue(userRoot, defaultsKey, "ApplicationDir", "S", folder.filePath("app"));
    fWriteValue(userRoot, preferencesKey, "debug", "D", 2);
    // Built on the same state, where debugMode is still true from the first control, so this also
    // shows that start-up switches it off and not only on.
    HVVantricCtrl again(state, errors, prompts);
    EXPECT_EQ(again.helpFile(), app + "Skolvane/OQHelp.chm");
    EXPECT_FALSE(state.debugMode);
}

TEST_F(ControlTest, BeginPutsBackTheCubesThatAKilledBuildSetAsideAndNamesOneThatCannotBe)
{
    const QString app = folder.filePath("app") + "/";
    for (const QString name : {"Costs", "Sales"}) {
        QFile database(app + name + ".OQF");
        ASSERT_TRUE(database.open(QIODevice::WriteOnly));
        // The cube's name is the file's content, so the read at the end can tell the original file
        // from a new, empty one.
        database.write(name.toUtf8());
        database.close();
        // The process that set the cube aside ends here, without putting anything back.
        CubeSetAside(applicationFile(), name).setAside();
        // The temporary CubeSetAside is already destroyed here, so this also shows that its
        // destruction does not put the database back.
        ASSERT_FALSE(QFile::exists(app + name + ".OQF"));
    }
    // Something stands where the database of Costs goes back.
    ASSERT_TRUE(QDir(app).mkpath("Costs.OQF/in the way"));

    // Both cubes are tried: the failure for Costs gives one message and does not keep Sales from
    // coming back.
    startWizard();
    QFile sales(app + "Sales.OQF");
    ASSERT_TRUE(sales.open(QIODevice::ReadOnly));
    EXPECT_EQ(sales.readAll(), "Sales");
    EXPECT_FALSE(QFileInfo::exists(app + "Sales.replaced"));
    EXPECT_TRUE(QFileInfo::exists(app + "Costs.replaced/Costs.OQF")) << "kept for its next build";
    const QStringList said = prompts.takeTexts();
    ASSERT_EQ(said.size(), 1);
    EXPECT_TRUE(said[0].startsWith("A cube that an interrupted build set aside in " + app +
                                   " cannot be put back.  Cannot replace " + app + "Costs.OQF"))
        << said[0].toStdString();
    EXPECT_TRUE(window.isVisible()) << "the wizard goes on";
    EXPECT_EQ(errors.crashDialog(), nullptr);
}

TEST_F(ControlTest, StepDescriptionsListTheNineTexts)
{
    HVVantricCtrl& wizard = startWizard();
    const QStringList texts = wizard.stepDescriptions();
    // Has to be an ASSERT, because the index and last() below would read outside a shorter list.
    ASSERT_EQ(texts.size(), 9);
    EXPECT_EQ(texts.first(), "Welcome to the Cube Wizard");
    EXPECT_EQ(texts[3], "Choose your time periods");
    EXPECT_EQ(texts.last(), "Free format cube creation");
}

TEST_F(ControlTest, TheButtonsWalkThePagesAndTheHostHearsEachTitle)
{
    HVVantricCtrl& wizard = startWizard();
    // The start page's own title is taken off the spy here, so the comparison further down holds
    // only the titles caused by clicks.
    ASSERT_EQ(titles->count(), 1);
    EXPECT_EQ(titles->takeFirst(), (QVariantList{"Cube Wizard", 0}));
    EXPECT_FALSE(wizard.buttons().finish->isEnabled());

    QTest::mouseClick(wizard.buttons().next, Qt::LeftButton);
    QTest::mouseClick(wizard.buttons().next, Qt::LeftButton);
    // The mode decides the length of the walk: the title of step 2 has no total, and from step 3
    // on it says "of 8".
    wizard.modePage().OptionExcel->setChecked(true);
    QTest::mouseClick(wizard.buttons().next, Qt::LeftButton);
    // The measures page is left only with a measure.
    state.theCube->measuresDimension()->hierarchy(1)->level(1)->addMember(std::make_unique<Member>("Sales"));
    QTest::mouseClick(wizard.buttons().next, Qt::LeftButton);
    QTest::mouseClick(wizard.buttons().back, Qt::LeftButton);
    // Five clicks, five titles: Next leads to 1, 2, 3 and 4, and Back returns to 3.
    EXPECT_EQ(*titles, (QList<QVariantList>{{"Cube Wizard (Step 1)", 1},
                                            {"Cube Wizard (Step 2)", 2},
                                            {"Cube Wizard (Step 3 of 8)", 3},
                                            {"Cube Wizard (Step 4 of 8)", 4},
                                            {"Cube Wizard (Step 3 of 8)", 3}}));
    EXPECT_EQ(wizard.pageStack().currentIndex(), 3);
    // Back was enabled on page 4, where the last click used it, but page 3 does not lead back to
    // the mode page.
    EXPECT_FALSE(wizard.buttons().back->isEnabled());

    wizard.setCurrentStep(5);
    EXPECT_EQ(wizard.pageStack().currentIndex(), 5);
    EXPECT_TRUE(wizard.buttons().back->isEnabled());
    EXPECT_TRUE(wizard.buttons().next->isEnabled());
    EXPECT_TRUE(wizard.buttons().finish->isEnabled());
}

TEST_F(ControlTest, CancelEndsTheWizardOnceAfterTheUsersAnswer)
{
    HVVantricCtrl& wizard = startWizard();
    // An unsaved change is what makes Cancel ask.
    state.theCube->setChanged(true);
    prompts.answer = [](const Message&) { return false; };
    QTest::mouseClick(wizard.buttons().cancel, Qt::LeftButton);
    EXPECT_EQ(results->count(), 0);
    // The texts are emptied when the wizard ends, so a text that is still there shows that
    // answering No left it running.
    EXPECT_EQ(wizard.stepDescriptions().first(), "Welcome to the Cube Wizard");

    prompts.answer = [](const Message&) { return true; };
    QTest::mouseClick(wizard.buttons().cancel, Qt::LeftButton);
    ASSERT_EQ(results->count(), 1);
    EXPECT_EQ(results->takeFirst(), QVariantList{false});
    EXPECT_EQ(prompts.takeTexts(),
              QStringList(2, "The Cube has not been saved.  Are you sure you want to close the wizard?"));
    // The list keeps its nine entries after the end, each of them now empty.
    EXPECT_EQ(wizard.stepDescriptions(), QStringList(9, QString()));
    // The control only reports its result; it does not close the window that holds it.
    EXPECT_TRUE(window.isVisible());
}

TEST_F(ControlTest, AnErrorInAControlProcedureClosesTheWindowThatHoldsIt)
{
    HVVantricCtrl& wizard = startWizard();
    ASSERT_TRUE(window.isVisible());
    // The error does not reach this caller: it ends in the crash dialog, and the window is closed.
    wizard.setCurrentStep(12);
    EXPECT_FALSE(window.isVisible());
    ASSERT_TRUE(errors.crashDialog());
    EXPECT_EQ(errors.crashDialog()->details().errModName, "HVVantricCtrl");
    EXPECT_TRUE(state.errorReported);
}

TEST_F(ControlTest, RestoreFormIsPassedOnToTheHost)
{
    HVVantricCtrl& wizard = startWizard();
    QSignalSpy restored(&wizard, &HVVantricCtrl::restoreForm);
    wizard.callbacks().restoreForm();
    // Calling the signal emits it, so this adds one to the emission made through the callback: 1 +
    // 1 = 2.
    wizard.restoreForm();
    EXPECT_EQ(restored.count(), 2);
}

TEST_F(ControlTest, ACubeWhoseLocalFileIsHeldOpenIsMadeCurrentAfterAWarning)
{
    HVVantricCtrl& wizard = startWizard();
    const QString cubeFile = folder.filePath("app/Sales.cub");
    QFile file(cubeFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The lock lasts as long as holder does, so holder has to stay in scope until setTheCube() has
    // run.
    const auto holder = FileLock::tryLock(cubeFile, FileLock::Mode::Shared);
    ASSERT_TRUE(holder);

    auto cube = std::make_unique<Cube>("Sales");
    // Kept for the comparison, as the move below empties the unique_ptr.
    const Cube* given = cube.get();
    wizard.setTheCube(std::move(cube));
    EXPECT_EQ(state.theCube.get(), given);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].title, "Warning");
    EXPECT_TRUE(window.isVisible());
}

TEST_F(ControlTest, InHotTipModeTheTemplatePagesControlsSendTheirTopicsInstead)
{
    storeCube(*cubeWith(1, 1));
    HVVantricCtrl& wizard = startWizard();
    QList<int> topics;
    wizard.setHelpTopicSink([&](int topic) { topics << topic; });
    // Goes from the welcome page to the template page.
    wizard.butNext_Click();
    TemplatePage& page = wizard.templatePage();

    wizard.hotTipSet();
    emit page.cmbExisting->activated(0);
    EXPECT_FALSE(page.radExisting->isChecked());
    // Clicks near the left edge, because a radio button reacts only on its indicator and label,
    // and the centre of a wide one can miss both.
    QTest::mouseClick(page.radExisting, Qt::LeftButton, {}, QPoint(6, page.radExisting->height() / 2));
    EXPECT_EQ(topics, (QList<int>{1103, 1102}));
    // Choosing the stored-cube option still marks the cube existing.
    EXPECT_TRUE(wizard.fields().existingCube);

    wizard.hotTipEnd();
    topics.clear();
    // Reset, since the click above already set it and the check below would pass without the
    // signal doing anything.
    wizard.fields().existingCube = false;
    emit page.cmbExisting->activated(0);
    EXPECT_TRUE(topics.isEmpty());
    EXPECT_TRUE(wizard.fields().existingCube);
}

} // namespace
} // namespace quorlin

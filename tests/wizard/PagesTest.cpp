/*
 * Checks the wizard's first pages, welcome, template and mode, and what they leave in the
 * settings, the cube store, the autosave file and the shared state. Control runs through step
 * numbers: 0 is the welcome page, 1 the template page, 2 the mode page, and from there 3 for a
 * report or 9 for free form. Leaving the template page decides which cube state.theCube holds, and
 * entering the mode page sets its texts and options by that cube. Settings, stored cubes and files
 * are therefore put in place before the step that reads them.
 */
#include "WizardFixture.h"
#include "foundation/FrmErrorHand.h"
#include "foundation/SettingsStore.h"
#include "platform/controls/OQAutoSaveCtrl.h"
#include "platform/cube/Cube.h"
#include "platform/sheet/Workbook.h"
#include "support/Examples.h"
#include "wizard/pages/ModePage.h"
#include "wizard/pages/TemplatePage.h"
#include "wizard/pages/WelcomePage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace quorlin {
namespace {

using PagesTest = WizardFixture;

// "(none)" differs from both values the test expects, so a setting that was not written cannot
// pass for "True" or "False".
QString storedSkip()
{
    QVariant value;
    fReadValue(userRoot, defaultsKey, "ShowCubeWizardStep1", "S", "(none)", value);
    return value.toString();
}

TEST_F(PagesTest, TickingSkipWritesTheSettingAndTheNextWizardStartsOnTheTemplatePage)
{
    HVVantricCtrl& wizard = startWizard();
    QCheckBox* skip = wizard.welcomePage().chkSkip;
    // A check box reacts only to clicks on its indicator and label. The widget may be wider than
    // both, so the click goes 8 pixels from the left edge and not to the centre.
    QTest::mouseClick(skip, Qt::LeftButton, {}, QPoint(8, skip->height() / 2));
    // The stored value is the reverse of the tick: the setting says whether the first step is
    // shown, so ticking skip writes "False".
    EXPECT_EQ(storedSkip(), "False");
    // A temporary second wizard over the same state reads the setting when it is constructed and
    // is gone at the end of the statement.
    EXPECT_EQ(HVVantricCtrl(state, errors, prompts).currentStep(), 1);

    QTest::mouseClick(skip, Qt::LeftButton, {}, QPoint(8, skip->height() / 2));
    EXPECT_EQ(storedSkip(), "True");
}

TEST_F(PagesTest, TheTemplatePageListsTheStoreAndOnlyTheUsersChoiceSelectsAStoredCube)
{
    storeCube(*cubeWith(2, 3));
    auto other = cubeWith(1, 0);
    other->setName("Budget");
    storeCube(*other);
    HVVantricCtrl& wizard = startWizard();
    wizard.butNext_Click();

    TemplatePage& page = wizard.templatePage();
    ASSERT_EQ(page.cmbExisting->count(), 2);
    // "Budget" was stored second but is listed first, so index 1, chosen below, is "Sales".
    EXPECT_EQ(page.cmbExisting->itemText(0), "Budget");
    EXPECT_EQ(page.cmbExisting->currentIndex(), 0);
    EXPECT_TRUE(page.radBlankModel->isChecked());
    // The combo box shows row 0 from the start, but that preselection is not a choice: the blank
    // option stays checked.
    EXPECT_FALSE(wizard.fields().existingCube);

    page.cmbExisting->setCurrentIndex(1);
    // Qt sends activated only when a user picks an entry, not for setCurrentIndex, so the test
    // sends it.
    emit page.cmbExisting->activated(1);
    EXPECT_TRUE(page.radExisting->isChecked());
    EXPECT_TRUE(wizard.fields().existingCube);

    wizard.butNext_Click();
    ASSERT_TRUE(state.theCube);
    EXPECT_EQ(state.theCube->name(), "Sales");
    EXPECT_EQ(state.theCube->dimensionCount(), 2);
    EXPECT_FALSE(state.theCube->changed());
    EXPECT_EQ(wizard.currentStep(), 2);

    // Back and Next with the blank option replaces it by a fresh untitled cube.
    wizard.butBack_Click();
    page.radBlankModel->setChecked(true);
    wizard.butNext_Click();
    EXPECT_EQ(state.theCube->name(), "Untitled");
    EXPECT_EQ(state.theCube->dimensionCount(), 0);
}

TEST_F(PagesTest, ChoicesThatFindNothingKeepTheCurrentCube)
{
    HVVantricCtrl& wizard = startWizard();
    wizard.butNext_Click();
    TemplatePage& page = wizard.templatePage();
    // Kept for comparing identity only: a new cube with equal content would also be a failure.
    const Cube* before = state.theCube.get();

    page.radExisting->setChecked(true); // the store is empty
    wizard.butNext_Click();
    EXPECT_EQ(state.theCube.get(), before);
    // Finding nothing does not hold the user on the template page; the wizard moves on with the
    // cube it had.
    EXPECT_EQ(wizard.currentStep(), 2);

    wizard.butBack_Click();
    page.rdAutosaveCube->setChecked(true); // no autosave file
    wizard.butNext_Click();
    EXPECT_EQ(state.theCube.get(), before);
}

TEST_F(PagesTest, TheAutosavedCubeComesBackMarkedChanged)
{
    // Written before the wizard starts, under the name and in the application folder where the
    // autosave option looks for it.
    cubeWith(1, 2)->saveToFile(folder.filePath("app/") + OQAutoSaveCtrl::fileName, CubeFileKind::Autosave);
    HVVantricCtrl& wizard = startWizard();
    wizard.butNext_Click();
    wizard.templatePage().rdAutosaveCube->setChecked(true);
    wizard.butNext_Click();
    EXPECT_EQ(state.theCube->name(), "Sales");
    // A cube taken from the store comes back unchanged, an autosaved one as changed.
    EXPECT_TRUE(state.theCube->changed());
    EXPECT_TRUE(wizard.fields().existingCube);
}

TEST_F(PagesTest, TheModePageNamesItsChoiceAfterTheCubesContent)
{
    struct Case {
        int dimensions;
        int members;
        bool existing;
    };
    // A cube counts as existing once it has a member or a second dimension: one empty dimension
    // does not suffice, one with 2 members does, and so do two empty ones.
    const Case cases[] = {{0, 0, false}, {1, 0, false}, {1, 2, true}, {2, 0, true}};
    HVVantricCtrl& wizard = startWizard();
    ModePage& page = wizard.modePage();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dimensions << " dimensions, " << c.members << " members");
        state.theCube = cubeWith(c.dimensions, c.members);
        // Checked before the page is entered, so that finding OptionFree checked afterwards proves
        // that entry resets the choice.
        page.OptionExcel->setChecked(true);
        // From the second case on the wizard is already at step 2, so setting the same step again
        // must still enter the page anew and read the new cube.
        wizard.setCurrentStep(2);
        EXPECT_EQ(wizard.fields().existingCube, c.existing);
        EXPECT_TRUE(wizard.fields().cubeChangesMade);
        EXPECT_FALSE(wizard.fields().cubeDataLoaded);
        EXPECT_EQ(page.heading->text(), c.existing
                                            ? "Would you like to edit your cube in free form mode?"
                                            : "Would you like to base your new cube on an Excel report?");
        EXPECT_EQ(page.OptionExcel->text(),
                  c.existing ? "Edit cube based on an Excel report" : "New cube based on an Excel report");
        EXPECT_EQ(page.OptionFree->text(),
                  c.existing ? "Edit cube in free form mode" : "New cube in free form mode");
        EXPECT_TRUE(page.OptionFree->isChecked());
        EXPECT_TRUE(page.OptionExcel->isEnabled());
        EXPECT_TRUE(page.chkCubePlanner->isEnabled());
    }
}

TEST_F(PagesTest, AFreeFormCubeCanOnlyGoToTheFreeFormPage)
{
    HVVantricCtrl& wizard = startWizard();
    state.theCube->setFreeForm(true);
    wizard.setCurrentStep(2);
    EXPECT_FALSE(wizard.modePage().OptionExcel->isEnabled());
    wizard.butNext_Click();
    // Next skips the report pages 3 to 8. The title counts the shorter path, so page 9 is "Step 3
    // of 4".
    EXPECT_EQ(wizard.currentStep(), 9);
    EXPECT_EQ(titles->last(), (QVariantList{"Cube Wizard (Step 3 of 4)", 9}));
}

TEST_F(PagesTest, WithAutosaveOnTheModePageStartsItInTheApplicationFolder)
{
    // Must be written before the mode page is entered, since that is where autosave starts; a
    // wizard still on its first page is not saving.
    fWriteValue(userRoot, preferencesKey, "AutosaveActive", "D", 1);
    HVVantricCtrl& wizard = startWizard();
    EXPECT_FALSE(wizard.autoSave().saving());
    wizard.setCurrentStep(2);
    EXPECT_TRUE(wizard.autoSave().saving());
    EXPECT_EQ(wizard.autoSave().folder(), QDir::toNativeSeparators(folder.filePath("app") + "/"));
    EXPECT_EQ(wizard.autoSave().cube(), state.theCube.get());

    // Cancel stops it.
    wizard.butCancel_Click();
    EXPECT_FALSE(wizard.autoSave().saving());
}

TEST_F(PagesTest, ThePlannerWorkbookOpensOnlyForTheFreeFormChoice)
{
    // QFile::copy does not create folders, so the path has to exist before the copy below.
    QDir(folder.path()).mkpath("install/System");
    fWriteValue(userRoot, defaultsKey, "Installed", "S", folder.filePath("install"));
    ASSERT_TRUE(QFile::copy(examplePath("regional-pl.xlsx"), folder.filePath("install/System/ffcp.oqx")));

    HVVantricCtrl& wizard = startWizard();
    wizard.setCurrentStep(2);
    ModePage& page = wizard.modePage();
    page.chkCubePlanner->setChecked(true);
    page.OptionExcel->setChecked(true);
    wizard.butNext_Click();
    EXPECT_EQ(wizard.currentStep(), 3);
    EXPECT_TRUE(spreadsheet.workbooks().empty());

    // Entering the page again puts the choice back to free form, so only the planner box has to be
    // ticked for the second run.
    wizard.setCurrentStep(2);
    page.chkCubePlanner->setChecked(true);
    wizard.butNext_Click();
    EXPECT_EQ(wizard.currentStep(), 9);
    EXPECT_EQ(spreadsheet.workbooks().size(), 1u);
    EXPECT_FALSE(errors.crashDialog());
}

} // namespace
} // namespace quorlin

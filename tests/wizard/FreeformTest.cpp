/*
 * Drives the free-form page of the wizard with simulated clicks and keystrokes, then checks the
 * widgets, the prompts and the files a build leaves behind. The editor works on the very cube
 * object held in the shared state, so a test can define the cube through the editor or directly
 * and see the same result. Work on the page has two stages: defining the cube at stage 1, then
 * naming and building it at stage 2, with Next and Back moving between them. What was really saved
 * is read back from the cube store and from the cube's SQLite database, not from the cube in
 * memory.
 */
#include "WizardFixture.h"
#include "foundation/CubeFiles.h"
#include "platform/controls/FreeformEdits.h"
#include "platform/controls/HVCalculationsCtrl.h"
#include "platform/controls/HVDimEditCtrl.h"
#include "platform/controls/HVFreeformEditCtrl.h"
#include "platform/controls/MemberEdits.h"
#include "platform/controls/MemberTreeView.h"
#include "platform/cube/Cube.h"
#include "platform/cube/CubeStore.h"
#include "wizard/pages/FreeformPage.h"
#include "wizard/pages/TemplatePage.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <SQLiteCpp/SQLiteCpp.h>

namespace quorlin {
namespace {

using Kind = HVFreeformEditCtrl::ItemKind;
using Command = HVFreeformEditCtrl::Command;

/// Page 9 reached as the user reaches it, with the editor at hand.
class FreeformTest : public WizardFixture {
protected:
    /// From the welcome page through the template page (`existing`: the first stored cube) and the mode page.
    HVFreeformEditCtrl& openFreeform(bool existing = false)
    {
        // A widget holds one layout at a time, so the layout left by an earlier wizard in the same
        // test goes before another wizard is started.
        if (window.layout())
            delete window.layout();
        HVVantricCtrl& wizard = startWizard();
        // A control made after the window was first shown shows with its next layout pass.
        wizard.show();
        wizard.butNext_Click();
        if (existing)
            wizard.templatePage().radExisting->click();
        // The first of these clicks leaves the template page, so the stored cube has to be picked
        // before it; the second leaves the mode page with its choice untouched.
        wizard.butNext_Click();
        wizard.butNext_Click();
        // An ASSERT macro returns without a value and cannot stand in a function that returns a
        // reference, so a wrong page is recorded here and the test runs on.
        EXPECT_EQ(wizard.currentStep(), 9);
        return *wizard.freeformPage().HVFreeformEditCtrl1;
    }

    /// Types the members into the member editor of the dimension, one after the other, as the user does.
    static void typeMembers(HVFreeformEditCtrl& editor, const char* dimension, const QStringList& names)
    {
        // The item chosen in the tree decides which dimension the member editor works on, so this
        // comes before any Add. The dimension must already exist in the cube.
        editor.choose(editor.itemFor(Kind::Dimension, editor.theCube()->dimensionByName(dimension)));
        HVDimEditCtrl& members = *editor.memberEditor;
        for (const QString& name : names) {
            members.action(HVDimEditCtrl::Command::Add)->trigger();
            QLineEdit* line = nullptr;
            // Line edits of members named earlier may still be children of the viewport, so only a
            // visible one counts as the edit now open.
            for (QLineEdit* each : members.view()->viewport()->findChildren<QLineEdit*>())
                if (each->isVisible())
                    line = each;
            // A failure here leaves only this helper; the calling test continues with the members
            // typed so far.
            ASSERT_TRUE(line) << "no member is being named";
            // With everything selected, the typed name replaces whatever text the new member
            // starts with.
            line->selectAll();
            QTest::keyClicks(line, name);
            QTest::keyClick(line, Qt::Key_Return);
            QApplication::processEvents();
            // Objects released with deleteLater are not reliably destroyed by processEvents, so
            // their deletion is forced before the next member is added.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    // Reads the fact table directly, one string per row, such as "Jan North 10 4". The query names
    // its columns, so it fits only a cube with these two dimensions and two measures. Rows sort by
    // the period's text, which puts Feb before Jan.
    QStringList factRows() const
    {
        SQLite::Database database(cubeDatabaseFile(applicationFile(), "Plan").toStdString());
        SQLite::Statement rows(database, "SELECT Periods, Region, Sales, Costs FROM Fact ORDER BY Periods");
        QStringList found;
        while (rows.executeStep())
            found << QString("%1 %2 %3 %4")
                         .arg(rows.getColumn(0).getText(), rows.getColumn(1).getText())
                         .arg(rows.getColumn(2).getDouble())
                         .arg(rows.getColumn(3).getDouble());
        return found;
    }

    // Loads a separate copy of the stored cube by way of a temporary file, which is removed again
    // so that each call starts afresh. The caller owns the copy, and later edits to the cube in
    // the wizard do not show in it.
    std::unique_ptr<Cube> storedPlan() const
    {
        const QString file = folder.filePath("extract.tmp");
        CubeStore(applicationFile()).extractCube("Plan", file);
        auto cube = std::make_unique<Cube>();
        cube->loadFromFile(file, CubeFileKind::StoreExtract);
        QFile::remove(file);
        return cube;
    }
};

} // namespace

TEST_F(FreeformTest, ACubeDefinedInFreeFormIsBuiltReopenedFromTheTemplatePageAndChangedKeepingItsFigures)
{
    HVFreeformEditCtrl& editor = openFreeform();
    EXPECT_EQ(titles->last().at(0).toString(), "Cube Wizard (Step 3 of 4)");
    EXPECT_EQ(editor.theCube(), state.theCube.get());

    // Nothing defined yet: Next says so and stays.
    control->butNext_Click();
    EXPECT_EQ(editor.freeformStage(), 1);
    EXPECT_TRUE(prompts.takeTexts().join("|").contains("The cube definition is not complete."));

    editor.choose(editor.itemFor(Kind::Cube));
    editor.action(Command::AddMeasures)->trigger();
    typeMembers(editor, "Measures", {"Sales", "Costs", "Margin"});
    // Typing members left the dimension chosen in the tree, so the cube item is chosen again
    // before another dimension is added.
    editor.choose(editor.itemFor(Kind::Cube));
    editor.action(Command::AddPeriods)->trigger();
    typeMembers(editor, "Periods", {"Jan", "Feb"});
    // Adding an ordinary dimension asks for its name, so the answer is queued before the action is
    // triggered.
    prompts.inputs = {"Region"};
    editor.choose(editor.itemFor(Kind::Cube));
    editor.action(Command::AddDimension)->trigger();
    typeMembers(editor, "Region", {"North", "South"});
    editor.choose(editor.itemFor(Kind::Calculations));
    editor.calculationActions().at(3)->trigger(); // Difference
    editor.cmbTargetMember->setCurrentText("Margin");
    // The order of the operands matters: Margin is Sales less Costs, so 10 and 4 would give 6.
    editor.calculationEditor->cmbFirst->setCurrentText("Sales");
    editor.calculationEditor->cmbSecond->setCurrentText("Costs");
    editor.calculationEditor->accept();
    ASSERT_EQ(state.theCube->calculatedCellCount(), 1) << editor.calculationEditor->problem().toStdString();
    // Drops the texts gathered so far, because the check after the build compares the whole list.
    prompts.takeTexts();

    control->butNext_Click();
    ASSERT_EQ(editor.freeformStage(), 2) << editor.missing().toStdString();
    EXPECT_EQ(titles->last().at(0).toString(), "Cube Wizard (Step 4 of 4)");
    EXPECT_EQ(control->freeformPage().heading->text(), "Free Format Cube Creation");
    EXPECT_FALSE(control->buttons().next->isEnabled());
    EXPECT_TRUE(control->buttons().back->isEnabled());

    editor.edtCubeName->setText("Plan");
    EXPECT_TRUE(editor.chkInitialise->isChecked());
    bool buttonsOffWhileBuilding = false;
    // Qt calls slots in the order they were connected, so handlers connected before this one have
    // already switched the buttons when it looks at them. The flag starts as false, so a signal
    // that never comes fails the test too.
    QObject::connect(&editor, &HVFreeformEditCtrl::disableButtons, [&](bool flag) {
        if (flag)
            buttonsOffWhileBuilding = !control->buttons().next->isEnabled() &&
                                      !control->buttons().finish->isEnabled() &&
                                      !control->buttons().cancel->isEnabled();
    });
    QTest::mouseClick(editor.butBuild, Qt::LeftButton);
    EXPECT_EQ(prompts.takeTexts(), QStringList{"Cube Creation Successful"});
    EXPECT_TRUE(buttonsOffWhileBuilding);
    EXPECT_TRUE(editor.cubeBuilt());
    EXPECT_TRUE(control->buttons().finish->isEnabled());
    EXPECT_TRUE(control->buttons().cancel->isEnabled());
    EXPECT_FALSE(control->buttons().next->isEnabled());
    EXPECT_FALSE(state.wizardBusy);
    EXPECT_TRUE(QFile::exists(localCubeFile(applicationFile(), "Plan")));
    ASSERT_TRUE(QFile::exists(cubeDatabaseFile(applicationFile(), "Plan")));
    std::unique_ptr<Cube> stored = storedPlan();
    ASSERT_TRUE(stored->dimensionByName("Region"));
    EXPECT_EQ(stored->dimensionByName("Region")->memberCount(), 2);
    EXPECT_EQ(stored->calculatedCellCount(), 1);
    // Calculated cells are numbered from 1.
    EXPECT_EQ(stored->calculatedCell(1)->targetMember()->name(), "Margin");

    // Figures the cube holds, as a load leaves them.
    {
        // SQLiteCpp opens a database read-only unless told otherwise. The block closes this
        // connection before the wizard goes on to use the cube again.
        SQLite::Database database(cubeDatabaseFile(applicationFile(), "Plan").toStdString(),
                                  SQLite::OPEN_READWRITE);
        database.exec("INSERT INTO Fact (Periods, Region, Sales, Costs) VALUES ('Jan', 'North', 10, 4)");
    }
    control->butFinish_Click();
    EXPECT_TRUE(prompts.takeTexts().isEmpty()) << "a built cube closes without asking";
    ASSERT_EQ(results->count(), 1);
    EXPECT_TRUE(results->at(0).at(0).toBool());

    HVFreeformEditCtrl& again = openFreeform(true);
    ASSERT_EQ(again.theCube()->name(), "Plan");
    EXPECT_TRUE(again.itemFor(Kind::Dimension, again.theCube()->dimensionByName("Region")));
    typeMembers(again, "Periods", {"Mar"});
    control->butNext_Click();
    ASSERT_EQ(again.freeformStage(), 2);
    EXPECT_EQ(again.edtCubeName->text(), "Plan");
    EXPECT_FALSE(again.chkInitialise->isChecked()) << "a stored cube is changed in place";
    QTest::mouseClick(again.butBuild, Qt::LeftButton);
    // The question comes before the update, and the default scripted answer lets the build go
    // ahead.
    EXPECT_EQ(prompts.takeTexts(),
              QStringList({"A cube called Plan already exists.  Do you want to overwrite it?",
                           "Cube Update Successful"}));
    EXPECT_TRUE(again.cubeBuilt());
    // The row put in by hand is still there, which shows that the update kept the data; the third
    // period, Mar, shows that the new definition was stored as well.
    EXPECT_EQ(factRows(), QStringList{"Jan North 10 4"});
    EXPECT_EQ(storedPlan()->dimensionByName("Periods")->memberCount(), 3);
    EXPECT_EQ(CubeStore(applicationFile()).cubeCount(), 1);
}

TEST_F(FreeformTest, TheEditorSwitchesTheWizardButtonsAndBackReturnsToTheDefinition)
{
    HVFreeformEditCtrl& editor = openFreeform();
    Cube& cube = *state.theCube;
    // The members go straight into the shared cube, without the editor. One measure and one period
    // are enough for Next to accept the definition.
    addMember(*addMeasuresDimension(cube), nullptr, "Sales");
    addMember(*addPeriodsDimension(cube), nullptr, "Jan");
    control->butNext_Click();
    ASSERT_EQ(editor.freeformStage(), 2);

    // Emitting the signal by hand tests the wizard's response without running a build. Back is not
    // governed by it and stays enabled.
    emit editor.disableButtons(true);
    EXPECT_FALSE(control->buttons().next->isEnabled());
    EXPECT_FALSE(control->buttons().finish->isEnabled());
    EXPECT_FALSE(control->buttons().cancel->isEnabled());
    EXPECT_TRUE(control->buttons().back->isEnabled());
    emit editor.disableButtons(false);
    EXPECT_TRUE(control->buttons().finish->isEnabled());
    EXPECT_TRUE(control->buttons().cancel->isEnabled());
    EXPECT_FALSE(control->buttons().next->isEnabled()) << "not offered at the creation stage";

    // Not built: Finish asks, and No keeps the wizard open.
    prompts.answer = [](const Message&) { return false; };
    control->butFinish_Click();
    EXPECT_EQ(prompts.takeTexts(),
              QStringList{"The Cube has not been built.  Are you sure you want to close the wizard?"});
    EXPECT_EQ(results->count(), 0);

    // From stage 2, Back stays on the same page and returns to the definition, where Back itself
    // is disabled and Next is offered again.
    control->butBack_Click();
    EXPECT_EQ(editor.freeformStage(), 1);
    EXPECT_EQ(editor.editorStep(), 1);
    EXPECT_EQ(control->freeformPage().heading->text(), "Free Format Cube Definition");
    EXPECT_EQ(titles->last().at(0).toString(), "Cube Wizard (Step 3 of 4)");
    EXPECT_FALSE(control->buttons().back->isEnabled());
    EXPECT_TRUE(control->buttons().next->isEnabled());
}

} // namespace quorlin

/*
 * Drives the freeform cube editor through its tree, actions, boxes and buttons, and checks the
 * cube, the tree and the raised signals afterwards. Each test starts from an `Editor`, which owns
 * an empty cube, scripted prompts and the shown widget. A typical step selects a tree item and
 * triggers a command on it; what the command asks or says is recorded in the prompts and read back
 * with `takeTexts`. State carries over from step to step within a test, so the order of the blocks
 * matters. The build tests put lambdas in place of the host's functions and record what reaches
 * them.
 */
#include "platform/controls/HVFreeformEditCtrl.h"

#include "platform/controls/FreeformEdits.h"
#include "platform/controls/HVCalculationsCtrl.h"
#include "platform/controls/HVDimEditCtrl.h"
#include "platform/controls/MemberEdits.h"
#include "platform/controls/MemberTreeView.h"
#include "support/CubeFixture.h"
#include "support/Printers.h"
#include "support/ScriptedPrompts.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace quorlin {
namespace {

using Kind = HVFreeformEditCtrl::ItemKind;
using Command = HVFreeformEditCtrl::Command;

/// The editor shown on a cube of its own, asking through scripted prompts.
struct Editor {
    // Declared before the editor, so the cube and the prompts are destroyed after it: members go
    // in reverse order, and the editor is handed plain pointers to both.
    std::unique_ptr<Cube> cube = std::make_unique<Cube>("Untitled");
    ScriptedPrompts prompts;
    HVFreeformEditCtrl editor;

    Editor()
    {
        editor.setPrompts(&prompts);
        // An empty string accepts the name; any other text is the refusal shown to the user. The
        // slash stands in for whatever a host forbids.
        editor.setNameCheck([](const QString& name) {
            return name.contains('/') ? QString("%1 holds an illegal character").arg(name) : QString();
        });
        editor.setTheCube(cube.get());
        editor.resize(800, 500);
        editor.show();
    }

    // Commands work on the current tree item, so the item is chosen first. `object` is null for
    // the cube, which has a single item. A disabled action ignores `trigger()`, so a command that
    // is unavailable leaves everything as it was. Names and answers must be in `prompts` before
    // the call.
    void run(Kind kind, const void* object, Command command)
    {
        editor.choose(editor.itemFor(kind, object));
        editor.action(command)->trigger();
    }
    /// The tree as text, an item a line, indented by its depth.
    QStringList tree() const
    {
        // The iterator visits a parent before its children, and the depth is the number of
        // ancestors. "All Region" lies under Region, which lies under the cube, so its depth is 2
        // and it gets four spaces.
        QStringList lines;
        for (QTreeWidgetItemIterator at(editor.trvCube); *at; ++at) {
            int depth = 0;
            for (const QTreeWidgetItem* up = (*at)->parent(); up; up = up->parent())
                ++depth;
            lines << QString(depth * 2, ' ') + (*at)->text(0);
        }
        return lines;
    }
    Dimension* dimension(const char* name) const { return cube->dimensionByName(name); }
};

/// A cube that lacks nothing: Sales, Costs and Margin, two periods.
void fillMeasuresAndPeriods(Cube& cube)
{
    // A null parent puts the members on the first level. The cube is changed directly, not through
    // the editor's commands.
    Dimension& measures = *addMeasuresDimension(cube);
    for (const char* name : {"Sales", "Costs", "Margin"})
        addMember(measures, nullptr, name);
    Dimension& periods = *addPeriodsDimension(cube);
    for (const char* name : {"Jan", "Feb"})
        addMember(periods, nullptr, name);
}

} // namespace

TEST(HVFreeformEditCtrl,
     TheTreeMenuAddsRenamesAndDeletesDimensionsAndLevelsButMeasuresAndPeriodsKeepTheirNames)
{
    Editor e;
    e.run(Kind::Cube, nullptr, Command::AddMeasures);
    // Adding a dimension also opens it in the member editor, ready for its first members.
    EXPECT_EQ(e.editor.editors->currentWidget(), e.editor.memberEditor);
    EXPECT_EQ(e.editor.memberEditor->dimension(), e.dimension("Measures"));
    e.run(Kind::Cube, nullptr, Command::AddPeriods);
    e.editor.choose(e.editor.itemFor(Kind::Cube));
    // A cube takes one measures and one periods dimension, so each command goes off once its
    // dimension exists.
    EXPECT_FALSE(e.editor.action(Command::AddMeasures)->isEnabled());
    EXPECT_FALSE(e.editor.action(Command::AddPeriods)->isEnabled());

    // A kept name and an illegal character are refused, and the box asks again.
    e.prompts.inputs = {"periods", "Re/gion", "Region"};
    e.run(Kind::Cube, nullptr, Command::AddDimension);
    const QStringList said = e.prompts.takeTexts();
    // Three questions and two refusals alternate: indexes 0, 2 and 4 ask for the name, 1 and 3 say
    // why the last one was refused. "periods" is refused although its case differs from Periods.
    ASSERT_EQ(said.size(), 5);
    EXPECT_TRUE(said[1].contains("kept for the measures")) << said[1].toStdString();
    EXPECT_EQ(said[3], "Re/gion holds an illegal character");
    // Each dimension arrives with a first level, listed below it. The hierarchy between them gets
    // no line in the tree, so its name is checked through the cube.
    EXPECT_EQ(e.tree(), QStringList({"Untitled", "  Measures", "    Measures", "  Periods", "    Period",
                                     "  Region", "    All Region", "  Calculations"}));
    EXPECT_EQ(e.dimension("Region")->hierarchy(1)->name(), "Default");

    Dimension* measures = e.dimension("Measures");
    e.editor.choose(e.editor.itemFor(Kind::Dimension, measures));
    EXPECT_FALSE(e.editor.action(Command::Rename)->isEnabled());
    EXPECT_FALSE(e.editor.action(Command::AddLevel)->isEnabled()) << "measures are never nested";
    // The rule also holds in the edit function itself, not just in the disabled menu: a text that
    // is not empty is the refusal.
    EXPECT_FALSE(renameDimension(*e.cube, *e.dimension("Periods"), "Time").isEmpty());

    Dimension* region = e.dimension("Region");
    e.prompts.inputs = {"Area"};
    e.run(Kind::Dimension, region, Command::Rename);
    e.prompts.inputs = {"all region", "Town"};
    e.run(Kind::Dimension, region, Command::AddLevel);
    // The texts since the last `takeTexts` are the question for Area, the question for the level,
    // this refusal and the repeated question, hence index 2. Renaming the dimension has left its
    // level called All Region, and the match ignores case.
    EXPECT_EQ(e.prompts.takeTexts().at(2), "A Level called All Region already exists");
    EXPECT_EQ(e.tree().mid(5, 3), QStringList({"  Area", "    All Region", "    Town"}));

    Level* town = region->hierarchy(1)->level(2);
    // Answering no keeps the level. Answering yes deletes it, and `town` must not be used after
    // that.
    e.prompts.answer = [](const Message&) { return false; };
    e.run(Kind::Level, town, Command::Delete);
    EXPECT_EQ(region->hierarchy(1)->levelCount(), 2);
    e.prompts.answer = [](const Message&) { return true; };
    e.run(Kind::Level, town, Command::Delete);
    EXPECT_EQ(region->hierarchy(1)->levelCount(), 1);
    // The deleted item was the current one, so the selection moves up to its parent: from level to
    // dimension, and below from dimension to cube.
    EXPECT_EQ(e.editor.trvCube->currentItem(), e.editor.itemFor(Kind::Dimension, region));
    e.run(Kind::Dimension, region, Command::Delete);
    EXPECT_EQ(e.cube->dimensionCount(), 2);
    EXPECT_EQ(e.editor.trvCube->currentItem(), e.editor.itemFor(Kind::Cube));
}

TEST(HVFreeformEditCtrl, TheDefinitionIsCompleteOnlyWithMeasuresPeriodsAndAMemberInEveryDimension)
{
    Editor e;
    EXPECT_FALSE(e.editor.definitionComplete());
    EXPECT_EQ(e.editor.missing(), "Add the Measures dimension and at least one measure.\n"
                                  "Add the Periods dimension and at least one period.");
    const QStringList said = e.prompts.takeTexts();
    // `definitionComplete` tells the user what is lacking, while `missing` just returns the text,
    // so one message is expected after both calls.
    ASSERT_EQ(said.size(), 1);
    EXPECT_TRUE(said[0].startsWith("The cube definition is not complete.")) << said[0].toStdString();

    addMeasuresDimension(*e.cube);
    addPeriodsDimension(*e.cube);
    addCategoryDimension(*e.cube, "Region");
    // Once the dimensions exist, the gaps are about their members, in the order of the dimensions.
    // A category dimension may be deleted instead of filled, which its text offers.
    EXPECT_EQ(definitionGaps(*e.cube),
              QStringList({"Add at least one measure to Measures.", "Add at least one period to Periods.",
                           "Add at least one member to the dimension Region, or delete it."}));
    addMember(*e.dimension("Measures"), nullptr, "Sales");
    addMember(*e.dimension("Periods"), nullptr, "Jan");
    addMember(*e.dimension("Region"), nullptr, "North");
    EXPECT_TRUE(e.editor.definitionComplete());
    EXPECT_TRUE(e.prompts.takeTexts().isEmpty());
    EXPECT_TRUE(e.editor.missing().isEmpty());
}

TEST(HVFreeformEditCtrl, ACalculationIsMadeForTheChosenMemberAndFollowsTheCubeInTheTree)
{
    Editor e;
    fillMeasuresAndPeriods(*e.cube);
    // Set again because the cube was filled after the constructor handed it over, and the items
    // are looked up at once.
    e.editor.setTheCube(e.cube.get());
    e.editor.choose(e.editor.itemFor(Kind::Calculations));
    // Difference, the fourth kind.
    e.editor.calculationActions().at(3)->trigger();
    EXPECT_EQ(e.editor.editors->currentWidget()->objectName(), "calculationPanel");
    EXPECT_EQ(e.editor.cmbTargetDimension->currentText(), "Measures");
    e.editor.cmbTargetMember->setCurrentText("Margin");
    HVCalculationsCtrl& form = *e.editor.calculationEditor;
    form.cmbFirst->setCurrentText("Sales");
    form.cmbSecond->setCurrentText("Costs");
    form.accept();
    ASSERT_EQ(e.cube->calculatedCellCount(), 1) << form.problem().toStdString();
    CalculatedCell* cell = e.cube->calculatedCell(1);
    EXPECT_EQ(cell->targetMember(), e.cube->memberByName("Margin"));
    // Accepting the form selects the new calculation in the tree, and the form goes on showing
    // that same cell.
    EXPECT_EQ(e.editor.trvCube->currentItem(), e.editor.itemFor(Kind::Calculation, cell));
    EXPECT_EQ(e.editor.calculationEditor->calculatedCell(), cell);

    // A calculation may bear the name of a member: Margin is taken by the measure, yet no refusal
    // keeps the rename from happening.
    e.prompts.inputs = {"Margin"};
    e.run(Kind::Calculation, cell, Command::Rename);
    EXPECT_EQ(e.tree().last(), "    Margin");
    // Removing the member it calculates, in the member editor, takes the calculation out of the tree too.
    removeMembers(*e.dimension("Measures"), {e.cube->memberByName("Margin")});
    // Runs the event loop and retries, so the tree may catch up after `removeMembers` has
    // returned.
    QTRY_COMPARE(e.tree().last(), QString("  Calculations"));
    EXPECT_EQ(e.editor.trvCube->currentItem(), e.editor.itemFor(Kind::Cube));
}

TEST(HVFreeformEditCtrl, BuildDisablesTheHostButtonsAndTheCubeCountsAsBuiltUntilItChanges)
{
    Editor e;
    fillMeasuresAndPeriods(*e.cube);
    QStringList existing{"Plan"};
    e.editor.setExistsFunction([&](const QString& name) { return existing.contains(name); });
    std::vector<bool> raised;
    QObject::connect(&e.editor, &HVFreeformEditCtrl::disableButtons,
                     [&](bool flag) { raised.push_back(flag); });
    std::vector<FreeformBuildRequest> asked;
    // Called inside the click on the build button, so `asked` and `raised` are complete when the
    // click returns. The signal must carry true before this call and false after it.
    e.editor.setBuildFunction([&](const FreeformBuildRequest& request) {
        asked.push_back(request);
        EXPECT_TRUE(!raised.empty() && raised.back()) << "the host's buttons are off while it builds";
        return FreeformBuildOutcome{true, false};
    });

    e.editor.setFreeformStage(2);
    // The name box starts with the cube's name. Untitled is not among the existing cubes, so the
    // initialise box starts checked; typing Plan, which is, clears it.
    EXPECT_EQ(e.editor.edtCubeName->text(), "Untitled");
    EXPECT_TRUE(e.editor.chkInitialise->isChecked());
    e.editor.edtCubeName->setText("Plan");
    EXPECT_FALSE(e.editor.chkInitialise->isChecked()) << "a cube of that name exists: its figures stay";
    QTest::keyClicks(e.editor.edtCubeDescription, "Monthly");
    QTest::mouseClick(e.editor.butBuild, Qt::LeftButton);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].typedName, "Plan");
    EXPECT_EQ(asked[0].description, "Monthly");
    EXPECT_FALSE(asked[0].initialize);
    EXPECT_EQ(raised, (std::vector<bool>{true, false}));
    EXPECT_TRUE(e.editor.cubeBuilt());

    // Either a change to the cube or a change to the boxes ends the built state. The second build
    // restores it, so that the typed "2" is tested on its own.
    addMember(*e.dimension("Periods"), nullptr, "Mar");
    EXPECT_FALSE(e.editor.cubeBuilt());
    QTest::mouseClick(e.editor.butBuild, Qt::LeftButton);
    EXPECT_TRUE(e.editor.cubeBuilt());
    QTest::keyClicks(e.editor.edtCubeName, "2");
    EXPECT_FALSE(e.editor.cubeBuilt()) << "the boxes changed since";
}

TEST(HVFreeformEditCtrl, InHotTipModeAClickShowsTheControlsTopicInPlaceOfItsWork)
{
    Editor e;
    fillMeasuresAndPeriods(*e.cube);
    e.editor.setTheCube(e.cube.get());
    int builds = 0;
    e.editor.setBuildFunction([&](const FreeformBuildRequest&) {
        ++builds;
        return FreeformBuildOutcome{};
    });
    std::vector<int> topics;
    QObject::connect(&e.editor, &HVFreeformEditCtrl::lookForHelp,
                     [&](int topic) { topics.push_back(topic); });
    QTreeWidgetItem* periods = e.editor.itemFor(Kind::Dimension, e.dimension("Periods"));
    // The rectangle is in viewport coordinates, which is why the click below goes to the viewport
    // and not to the tree. It is taken while the tree is still the visible stage.
    const QPoint onPeriods = e.editor.trvCube->visualItemRect(periods).center();

    e.editor.hotTipSet();
    EXPECT_EQ(e.editor.trvCube->cursor().shape(), Qt::WhatsThisCursor);
    QTest::mouseClick(e.editor.trvCube->viewport(), Qt::LeftButton, {}, onPeriods);
    e.editor.setFreeformStage(2);
    QTest::mouseClick(e.editor.butBuild, Qt::LeftButton);
    QTest::mouseClick(e.editor.chkInitialise, Qt::LeftButton);
    EXPECT_EQ(topics, (std::vector<int>{HVFreeformEditCtrl::treeTopic, HVFreeformEditCtrl::buildTopic,
                                        HVFreeformEditCtrl::initializeTopic}));
    // Help replaces the work of each click: nothing was built, the box kept its check and the
    // selection did not move to Periods.
    EXPECT_EQ(builds, 0);
    EXPECT_TRUE(e.editor.chkInitialise->isChecked());
    EXPECT_NE(e.editor.trvCube->currentItem(), periods);

    e.editor.hotTipEnd();
    // Leaving the mode gives a control its own cursor back, here the text cursor of a line edit.
    EXPECT_EQ(e.editor.edtCubeName->cursor().shape(), Qt::IBeamCursor);
    QTest::mouseClick(e.editor.butBuild, Qt::LeftButton);
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(topics.size(), 3u);
}

} // namespace quorlin

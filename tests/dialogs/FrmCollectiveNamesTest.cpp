/*
 * Tests the listing and renaming of level names, first through collectiveNameRows and
 * renameCollectiveName, then through the dialog that offers both. The tests build their cubes with
 * groupedCube, so a rename in one cannot reach another. The dialog test goes through one life of
 * the form: show, open the row menu, rename, hide and show again.
 */
#include "dialogs/FrmCollectiveNames.h"

#include "DialogFixture.h"
#include "dialogs/CollectiveNames.h"
#include "platform/cube/Cube.h"

#include <QMenu>
#include <QTest>
#include <QTreeWidget>

namespace quorlin {
namespace {

/// A level under the previous one (or the first) with members named by their captions.
void addLevel(Hierarchy& hierarchy, const QString& name, const QStringList& captions)
{
    // Levels are numbered from 1 in the order they are added, and the number decides below where
    // the members go.
    Level* level = hierarchy.addLevel(std::make_unique<Level>(name));
    for (const QString& caption : captions) {
        // The first argument puts the dimension's name before the caption, as in "RegionOslo",
        // while the caption alone is what the rows show.
        auto member = std::make_unique<Member>(hierarchy.dimension()->name() + caption, caption);
        if (level->number() == 1)
            level->addMember(std::move(member));
        else
            hierarchy.level(level->number() - 1)->member(1)->addChild(std::move(member));
    }
}

/// Region with three groups, Product with levels but no members, and the time dimension Periods.
std::unique_ptr<Cube> groupedCube()
{
    auto cube = std::make_unique<Cube>("Sales");
    Hierarchy& region = *cube->addDimension(std::make_unique<Dimension>("Region"))
                             ->addHierarchy(std::make_unique<Hierarchy>("Default"));
    addLevel(region, "All Region", {"World"});
    addLevel(region, "Country", {"Norway", "Spain"});
    addLevel(region, "City", {"Oslo", "Bergen", "Tromso", "Bodo"});
    Hierarchy& product = *cube->addDimension(std::make_unique<Dimension>("Product"))
                              ->addHierarchy(std::make_unique<Hierarchy>("Default"));
    addLevel(product, "All Product", {});
    addLevel(product, "Brand", {});
    Hierarchy& periods = *cube->addDimension(std::make_unique<Dimension>("Periods", DimensionType::Time))
                              ->addHierarchy(std::make_unique<Hierarchy>("Default"));
    addLevel(periods, "Year", {"2026"});
    addLevel(periods, "Month", {"Jan", "Feb"});
    return cube;
}

using FrmCollectiveNamesTest = DialogFixture;

TEST_F(FrmCollectiveNamesTest, EachGroupOfADimensionWithMembersIsARowWithASample)
{
    // A sample takes at most three captions, so Bodo is left out, and it ends in dots even when
    // nothing was cut, as in "World ...". Product gives no rows because its levels are empty, and
    // the time dimension is listed only under its own type.
    const auto cube = groupedCube();
    EXPECT_EQ(collectiveNameRows(*cube, DimensionType::Category),
              (std::vector<CollectiveNameRow>{{"Region", "World ...", "All Region"},
                                              {"Region", "Norway, Spain ...", "Country"},
                                              {"Region", "Oslo, Bergen, Tromso ...", "City"}}));
    EXPECT_EQ(collectiveNameRows(*cube, DimensionType::Time),
              (std::vector<CollectiveNameRow>{{"Periods", "2026 ...", "Year"},
                                              {"Periods", "Jan, Feb ...", "Month"}}));
}

TEST_F(FrmCollectiveNamesTest, ARenameRefusesANameOfTheSameDimensionInBothDialogs)
{
    struct Case {
        const char* dimension;
        const char* group;
        const char* answer;
        bool renamed;
    };
    // A name is taken if any level of the same dimension has it, the renamed level included, and
    // case is ignored: "city" collides with City. "Year" is free in Region because only Periods
    // uses it.
    const std::vector<Case> cases{
        {"Region", "Country", "Country", false}, {"Region", "Country", "city", false},
        {"Periods", "Month", "Year", false},     {"Region", "Country", "Year", true},
        {"Region", "Country", "", false},        {"Gone", "Country", "Nation", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.dimension) + " " + c.answer);
        // A new cube for each case keeps the one rename that succeeds from changing the names
        // later cases meet.
        const auto cube = groupedCube();
        const bool renamed = renameCollectiveName(*cube, c.dimension, c.group, c.answer, prompts);
        EXPECT_EQ(renamed, c.renamed);
        // An empty answer and an unknown dimension also rename nothing, but they do so without a
        // message.
        const bool refused = !c.renamed && QString(c.answer) != "" && QString(c.dimension) != "Gone";
        EXPECT_EQ(prompts.takeTexts(), refused ? QStringList{QString("The collective name ") + c.answer +
                                                             " already exists. Please try again."}
                                               : QStringList{});
        if (renamed) {
            // The level can be looked up by number because the only case that renames is Country,
            // the second level of Region.
            EXPECT_EQ(cube->dimensionByName(c.dimension)->hierarchy(1)->level(2)->name(), c.answer);
        }
    }
}

TEST_F(FrmCollectiveNamesTest, TheDialogListsOnShowingAndRenamesFromTheRowMenu)
{
    const auto cube = groupedCube();
    FrmCollectiveNames dialog(CollectiveNamesKind::Time, state, prompts);
    // The cube has to be set before the dialog is shown, since showing is what fills the list.
    dialog.aCube = cube.get();
    dialog.show();
    ASSERT_EQ(dialog.lstDims->topLevelItemCount(), 2);
    EXPECT_EQ(dialog.lstDims->topLevelItem(1)->text(2), "Month");

    // A left click or a click beside the rows opens no menu.
    QWidget* viewport = dialog.lstDims->viewport();
    const QPoint month = dialog.lstDims->visualItemRect(dialog.lstDims->topLevelItem(1)).center();
    QTest::mouseClick(viewport, Qt::LeftButton, {}, month);
    EXPECT_FALSE(dialog.mnuLevMenu->isVisible());
    // Two rows do not fill the list, so a point just above the lower edge lies beside them.
    QTest::mouseClick(viewport, Qt::RightButton, {}, {month.x(), viewport->height() - 2});
    EXPECT_FALSE(dialog.mnuLevMenu->isVisible());

    QTest::mouseClick(viewport, Qt::RightButton, {}, month);
    EXPECT_TRUE(dialog.mnuLevMenu->isVisible());
    // An open popup menu takes the mouse input, so it is put away before the test goes on.
    dialog.mnuLevMenu->hide();
    // The right click must also select its row, because the menu command works on the selection.
    EXPECT_EQ(dialog.lstDims->selectedItems(), QList{dialog.lstDims->topLevelItem(1)});

    // The answer is queued before the command asks for it. The single message recorded afterwards
    // is the question itself, so no refusal followed.
    prompts.inputs = {"Quarter"};
    dialog.mnuModifyCollectiveName_Click();
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].title, "Modify Collective Name");
    EXPECT_EQ(prompts.messages[0].text, "Collective Name:");
    EXPECT_EQ(dialog.lstDims->topLevelItem(1)->text(2), "Quarter");
    EXPECT_EQ(cube->dimensionByName("Periods")->hierarchy(1)->level(2)->name(), "Quarter");

    // OK only hides; the next showing lists the cube anew.
    dialog.butOK_Click();
    EXPECT_FALSE(dialog.isVisible());
    // Changes the cube behind the hidden dialog, so that a list kept from the first showing would
    // be found out.
    cube->dimensionByName("Periods")->hierarchy(1)->level(1)->setName("Decade");
    dialog.show();
    EXPECT_EQ(dialog.lstDims->topLevelItem(0)->text(2), "Decade");
    dialog.butClose_Click();
    EXPECT_FALSE(state.errorReported);
}

} // namespace
} // namespace quorlin

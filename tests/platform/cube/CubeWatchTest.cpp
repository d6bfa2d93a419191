/*
 * Tests how a cube reports its changes and how members are put in order among their siblings. A
 * watcher that counts its calls is registered with a cube, and each edit must both raise the
 * revision and reach the watcher. Saving and clearing the changed mark must do neither. The order
 * test moves members about, then saves and reloads the cube to see that the order is part of the
 * file.
 */
#include "SampleCube.h"
#include "support/Printers.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace quorlin {
namespace {

struct CountingWatcher : CubeWatcher {
    int changes = 0;
    int destroyed = 0;
    void cubeChanged() override { ++changes; }
    void cubeDestroyed() override { ++destroyed; }
};

QStringList childNames(const Member& parent)
{
    QStringList names;
    for (int index = 1; index <= parent.childCount(); ++index)
        names << parent.child(index)->name();
    return names;
}

// Reads the members across the whole level, where childNames reads those under one parent. Top
// members have no parent, so their order can be seen only here.
QStringList levelNames(const Level& level)
{
    QStringList names;
    for (int index = 1; index <= level.memberCount(); ++index)
        names << level.member(index)->name();
    return names;
}

TEST(CubeWatcher, IsToldOfEachChangeAndOfTheCubesEnd)
{
    auto cube = sampleCube();
    addCell(*cube, "Profit", {"[Measures].[Profit]"}, "[Sales]-[Costs]", 1);
    CountingWatcher watcher;
    cube->addWatcher(&watcher);
    // Registering the same watcher twice must count once; the single destroyed call near the end
    // of the test proves it.
    cube->addWatcher(&watcher);

    std::uint64_t revision = cube->revision();
    // Asks for at least one call and not exactly one, so an edit may notify more than once. It
    // then takes the new revision and resets the counter, which lets each edit be judged by
    // itself.
    const auto expectChange = [&](const char* what) {
        EXPECT_GT(cube->revision(), revision) << what;
        EXPECT_GT(watcher.changes, 0) << what;
        revision = cube->revision();
        watcher.changes = 0;
    };
    cube->memberByName("North")->setName("Northern");
    expectChange("member name");
    cube->dimensionByName("Region")->hierarchy(1)->removeMember(cube->memberByName("West"));
    expectChange("member removed");
    cube->calculatedCell(1)->setEnabled(false);
    expectChange("calculated cell");
    cube->setName("Other");
    expectChange("cube name");
    // The cube is already marked by the edits above, yet setting the mark again still counts as a
    // change.
    cube->setChanged(true);
    expectChange("changed mark set");

    cube->setChanged(false);
    EXPECT_EQ(cube->revision(), revision) << "clearing the mark changes nothing";
    EXPECT_EQ(watcher.changes, 0);

    const QTemporaryDir folder;
    const QString path = folder.filePath("cube.oqc");
    cube->saveToFile(path, CubeFileKind::Autosave);
    EXPECT_EQ(watcher.changes, 0) << "saving is no change";
    // Loading replaces the content, so the watcher stays registered and is told, but the cube
    // counts as unchanged afterwards.
    cube->loadFromFile(path, CubeFileKind::StoreExtract);
    expectChange("loaded from a file");
    EXPECT_FALSE(cube->changed());

    // The watcher was declared after the cube and would be destroyed first at the end of the test.
    // Ending the cube here lets it call a watcher that still exists.
    cube.reset();
    EXPECT_EQ(watcher.destroyed, 1);

    auto other = sampleCube();
    CountingWatcher gone;
    other->addWatcher(&gone);
    other->removeWatcher(&gone);
    other->setName("Again");
    other.reset();
    EXPECT_EQ(gone.changes + gone.destroyed, 0);
}

TEST(Hierarchy, PlacingAmongSiblingsKeepsTheOrderThroughASave)
{
    const auto cube = sampleCube();
    Hierarchy& measures = *cube->measuresDimension()->hierarchy(1);
    Hierarchy& periods = *cube->timeDimension()->hierarchy(1);
    Member* q1 = cube->memberByName("Q1");

    ASSERT_TRUE(measures.placeAmongSiblings(cube->memberByName("Profit"), 1));
    EXPECT_EQ(levelNames(*measures.level(1)), QStringList({"Profit", "Sales", "Costs"}));
    // The position is the one the member has after the move: from first to 3 puts Profit last,
    // with Sales and Costs moving up.
    ASSERT_TRUE(measures.placeAmongSiblings(cube->memberByName("Profit"), 3));
    EXPECT_EQ(levelNames(*measures.level(1)), QStringList({"Sales", "Costs", "Profit"}));

    ASSERT_TRUE(periods.placeAmongSiblings(cube->memberByName("Jan-26"), 3));
    EXPECT_EQ(childNames(*q1), QStringList({"Feb-26", "Mar-26", "Jan-26"}));
    ASSERT_TRUE(periods.placeAmongSiblings(cube->memberByName("Q2"), 1));
    EXPECT_EQ(childNames(*cube->memberByName("FY 2026")), QStringList({"Q2", "Q1"}));
    EXPECT_TRUE(cube->changed());

    // Q1 and Q2 are the only children of FY 2026, so just positions 1 and 2 are valid. A refused
    // move returns false and does not pull the position into range.
    EXPECT_FALSE(periods.placeAmongSiblings(q1, 0));
    EXPECT_FALSE(periods.placeAmongSiblings(q1, 3));
    EXPECT_FALSE(periods.placeAmongSiblings(cube->memberByName("Sales"), 1)) << "another hierarchy";
    EXPECT_FALSE(periods.placeAmongSiblings(nullptr, 1));

    const QTemporaryDir folder;
    const QString path = folder.filePath("cube.oqc");
    cube->saveToFile(path, CubeFileKind::StoreExtract);
    Cube loaded;
    loaded.loadFromFile(path, CubeFileKind::StoreExtract);
    EXPECT_EQ(childNames(*loaded.memberByName("Q1")), QStringList({"Feb-26", "Mar-26", "Jan-26"}));
    EXPECT_EQ(childNames(*loaded.memberByName("FY 2026")), QStringList({"Q2", "Q1"}));
    EXPECT_EQ(levelNames(*loaded.measuresDimension()->hierarchy(1)->level(1)),
              QStringList({"Sales", "Costs", "Profit"}));
}

} // namespace
} // namespace quorlin

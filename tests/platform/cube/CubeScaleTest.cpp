/*
 * Builds one very large cube and runs lookups, a renumbering, a rename and a removal on it. The
 * counts are chosen so that each expected result can be worked out from the index of a cell. No
 * time is measured; a lookup that searched the whole cube would show as a very slow run. The steps
 * at the end change the cube, so the lookups have to come before them.
 */
#include "SampleCube.h"
#include "support/Printers.h"

#include <gtest/gtest.h>

namespace quorlin {
namespace {

// Measures, periods and regions add up to 100 + 1,000 + 98,900 = 100,000 members. The 20,000 cells
// use each measure 200 times and need only the first 200 periods.
constexpr int measureCount = 100;
constexpr int periodCount = 1'000;
constexpr int regionCount = 98'900;
constexpr int cellCount = 20'000;

QString measure(int index)
{
    // The remainder makes the names wrap, so the measure after M99 is M0.
    return QString("M%1").arg(index % measureCount);
}

QString period(int index)
{
    return QString("P%1").arg(index);
}

/// One dimension of `count` members: groups of `perGroup` children under top members.
void addDimension(Cube& cube, const QString& name, DimensionType type, int count, int perGroup,
                  const std::function<QString(int)>& nameOf)
{
    Dimension& dimension = *cube.addDimension(std::make_unique<Dimension>(name, type));
    Level& top =
        *dimension.addHierarchy(std::make_unique<Hierarchy>(name))->addLevel(std::make_unique<Level>(name));
    Member* group = nullptr;
    for (int index = 0; index < count; ++index) {
        auto member = std::make_unique<Member>(nameOf(index));
        // The first of every perGroup + 1 members opens a group. With 99, members 0, 100, 200 and
        // so on become top members, which gives 10 groups of periods; 988 gives 100 groups of
        // regions. Zero puts all members at the top.
        if (perGroup == 0 || index % (perGroup + 1) == 0)
            group = top.addMember(std::move(member));
        else
            ASSERT_TRUE(group->addChild(std::move(member)));
    }
}

/// A report's worth: 100,000 members and 20,000 calculated cells, each pinning its own measure and period
/// and referring to the next measure.
std::unique_ptr<Cube> largeCube()
{
    auto cube = std::make_unique<Cube>("Large");
    addDimension(*cube, "Measures", DimensionType::Measures, measureCount, 0, measure);
    addDimension(*cube, "Periods", DimensionType::Time, periodCount, 99, period);
    addDimension(*cube, "Region", DimensionType::Category, regionCount, 988,
                 [](int i) { return QString("R%1").arg(i); });
    for (int index = 0; index < cellCount; ++index) {
        const QString pinnedMeasure = measure(index);
        // The period moves on once all the measures have been used, so no two cells share a pair:
        // cell 250 pins M50 and P2, and the last cell pins M99 and P199.
        const QString pinnedPeriod = period(index / measureCount);
        auto cell = std::make_unique<CalculatedCell>(cube.get());
        cell->setName(QString("cell %1").arg(index));
        cell->setSolveOrder(index + 1);
        Member* target = cube->memberByName(pinnedMeasure);
        cell->setTargetMember(target);
        cell->setSubCubeMember(target->dimension(), target);
        Member* time = cube->memberByName(pinnedPeriod);
        cell->setSubCubeMember(time->dimension(), time);
        // Cell 0 gets ([M0],[Periods].[P0])-([M1],[Periods].[P0]). The measures stand without
        // their dimension, which the rename check further down relies on.
        cell->setFormula(QString("([%1],[Periods].[%2])-([%3],[Periods].[%2])")
                             .arg(pinnedMeasure, pinnedPeriod, measure(index + 1)));
        cube->addCalculatedCell(std::move(cell));
    }
    return cube;
}

TEST(CubeScale, AReportOfTenThousandsOfCalculationsIsAnsweredByIndexes)
{
    const auto cube = largeCube();
    int members = 0;
    for (int index = 1; index <= cube->dimensionCount(); ++index)
        members += cube->dimension(index)->totalMemberCount();
    ASSERT_EQ(members, 100'000);
    ASSERT_EQ(cube->calculatedCellCount(), cellCount);

    const Hierarchy& region = *cube->dimensionByName("Region")->hierarchy(1);
    // Every seventh region is enough to reach both top members and children.
    for (int index = 1; index <= region.memberCount(); index += 7) {
        const Member* member = region.member(index);
        ASSERT_EQ(cube->memberByPath(member->fullPathI()), member);
    }
    const Member* someRegion = cube->memberByName("R4711");
    for (int index = 0; index < cellCount; ++index) {
        const CalculatedCell* cell = cube->calculatedCellByName(QString("cell %1").arg(index));
        ASSERT_TRUE(cell);
        // The coordinates come in another order than the dimensions, and the region is one that no
        // cell pins. Neither may keep the cell from being found.
        const std::vector<const Member*> coordinates{cube->memberByName(period(index / measureCount)),
                                                     someRegion, cube->memberByName(measure(index))};
        ASSERT_EQ(cube->calculatedCellFor(coordinates), cell) << index;
    }
    // Only cells that pin M7 count, 20,000 / 100 = 200 of them. Those that merely name it in their
    // formula, such as cell 6, do not.
    EXPECT_EQ(cube->calculatedCellsForMember("[Measures].[M7]").size(),
              std::size_t(cellCount / measureCount));

    QStringList reversed;
    for (int index = 1; index <= cellCount; ++index)
        reversed << cube->calculatedCell(index)->name();
    cube->renumberSolveOrders(reversed);
    EXPECT_EQ(cube->calculatedCell(1)->name(), "cell 0");
    EXPECT_EQ(cube->calculatedCell(cellCount)->name(), QString("cell %1").arg(cellCount - 1));

    // Renaming a member must rewrite the formulas that refer to it. Cell 0 names M1 as its next
    // measure.
    ASSERT_TRUE(cube->memberByName("M1")->setName("Revenue"));
    EXPECT_EQ(cube->calculatedCellByName("cell 0")->formula(),
              "([M0],[Periods].[P0])-([Revenue],[Periods].[P0])");

    // M0 is pinned by every hundredth cell and named in the formulas of those that pin M99.
    cube->measuresDimension()->hierarchy(1)->removeMember(cube->memberByName("M0"));
    // 200 cells pin M0 and another 200 name it, so 20,000 - 400 = 19,600 remain. Cell 0 stands for
    // the first group and cell 99 for the second.
    EXPECT_EQ(cube->calculatedCellCount(), cellCount - 2 * cellCount / measureCount);
    EXPECT_FALSE(cube->calculatedCellByName("cell 0"));
    EXPECT_FALSE(cube->calculatedCellByName("cell 99"));
    EXPECT_TRUE(cube->calculatedCellByName("cell 1"));
}

} // namespace
} // namespace quorlin

/*
 * Turns a cube definition into a local cube without figures. The structure is checked first, so
 * that nothing is built from a cube that is refused; then each dimension is added with its
 * hierarchies, and the calculations come last. A map from the definition's members to their new
 * ids ties the steps together: adding a hierarchy fills it, and parents and calculation pins are
 * looked up in it. The definition counts from 1, the local cube from 0.
 */
#include "platform/olap/LocalCubeFromDefinition.h"

#include "platform/cube/Cube.h"
#include "platform/system/Error.h"

#include <unordered_map>

namespace quorlin {
namespace {

const QString kSource = QStringLiteral("Cube builder");

[[noreturn]] void refuse(const QString& what)
{
    throw Error(kSource, what);
}

DimensionKind kindOf(DimensionType type)
{
    switch (type) {
    case DimensionType::Measures:
        return DimensionKind::Measures;
    case DimensionType::Time:
        return DimensionKind::Time;
    case DimensionType::Category:
        break;
    }
    // Reached for Category, and for a value outside the enumeration too.
    return DimensionKind::Category;
}

void checkStructure(const Cube& cube)
{
    if (cube.dimensionCount() > CubeSpace::kMaxDimensions)
        refuse(QStringLiteral("The cube has %1 dimensions, but a cube can hold at most %2. Remove some "
                              "dimensions and build again.")
                   .arg(cube.dimensionCount())
                   .arg(CubeSpace::kMaxDimensions));
    // The first measures dimension in slot 0 and the first time dimension in slot 1, null until
    // one is found. Category dimensions are not counted, as a cube may have several.
    const Dimension* kinds[2] = {};
    for (int index = 1; index <= cube.dimensionCount(); ++index) {
        const Dimension& dimension = *cube.dimension(index);
        if (dimension.totalMemberCount() == 0)
            refuse(QStringLiteral("Dimension \"%1\" has no members. Give it members, or remove it, and build "
                                  "again.")
                       .arg(dimension.name()));
        if (dimension.dimensionType() == DimensionType::Category)
            continue;
        // A reference to the slot, so that the assignment at the end of the loop fills `kinds`
        // itself. A second time dimension then finds slot 1 taken and is refused with both names.
        const Dimension*& first = kinds[dimension.dimensionType() == DimensionType::Measures ? 0 : 1];
        if (first)
            refuse(QStringLiteral("Dimensions \"%1\" and \"%2\" are both %3 dimensions, but a cube has only "
                                  "one. Make one of them a category dimension.")
                       .arg(first->name(), dimension.name(),
                            dimension.dimensionType() == DimensionType::Measures ? "measures" : "time"));
        first = &dimension;
    }
    if (!kinds[0])
        refuse(QStringLiteral("The cube has no measures dimension, so it has nothing to hold figures in."));
}

using MemberIds = std::unordered_map<const Member*, MemberId>;

void addHierarchy(LocalCube& local, int dimension, const Hierarchy& hierarchy, MemberIds& ids)
{
    QStringList levelNames;
    for (int level = 1; level <= hierarchy.levelCount(); ++level)
        levelNames << hierarchy.level(level)->name();
    const int index = local.addHierarchy(dimension, hierarchy.name(), levelNames);
    // Levels go from the top down, so that a parent has its id before its children look it up;
    // `at` throws for a parent that has none. In a cube still empty, two top members get the ids 0
    // and 1, and three children on the next level 2 to 4.
    for (int number = 1; number <= hierarchy.levelCount(); ++number) {
        const Level& level = *hierarchy.level(number);
        for (int at = 1; at <= level.memberCount(); ++at) {
            const Member* member = level.member(at);
            const MemberId parent = member->parent() ? ids.at(member->parent()) : kNoMember;
            ids[member] = local.addMember(dimension, index, member->name(), member->caption(), parent);
        }
    }
}

void addCalculations(LocalCube& local, const Cube& cube, const MemberIds& ids)
{
    for (int index = 1; index <= cube.calculatedCellCount(); ++index) {
        const CalculatedCell& cell = *cube.calculatedCell(index);
        SpaceCalculation calculation{cell.name(), cell.formula(), cell.solveOrder(), cell.enabled(), {}};
        // The subcube lists one entry per dimension, in the cube's order, as the space numbers them.
        const std::vector<SubCubeEntry> entries = cell.subCube();
        // An entry without a member leaves its dimension unpinned.
        for (int dimension = 0; dimension < int(entries.size()); ++dimension)
            if (const Member* pinned = entries[dimension].subCubeMember)
                calculation.pins.set(dimension, ids.at(pinned));
        local.space.addCalculation(calculation);
    }
}

} // namespace

LocalCube localCubeFromDefinition(const Cube& cube)
{
    checkStructure(cube);
    LocalCube local;
    local.name = cube.name();
    MemberIds ids;
    for (int index = 1; index <= cube.dimensionCount(); ++index) {
        const Dimension& dimension = *cube.dimension(index);
        const int added = local.addDimension(dimension.name(), kindOf(dimension.dimensionType()));
        for (int hierarchy = 1; hierarchy <= dimension.hierarchyCount(); ++hierarchy)
            addHierarchy(local, added, *dimension.hierarchy(hierarchy), ids);
    }
    // Comes after all dimensions, since a pin may name a member of any of them and its id must be
    // in the map by then.
    addCalculations(local, cube, ids);
    return local;
}

} // namespace quorlin

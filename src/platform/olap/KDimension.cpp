/*
 * Walks down a cube's structure, from a dimension to its hierarchies, their levels and their
 * members. Each step makes new handles that carry the shared cube pointer and the indexes gathered
 * so far, and looks names and members up in the cube when asked. The indexes count from 0 and must
 * exist in the cube, as those that the collections give out do.
 */
#include "platform/olap/KDimension.h"

namespace quorlin {

KLevel::KLevel(KCubePointer cube, int dimension, int hierarchy, int depth)
    : m_cube(std::move(cube)), m_dimension(dimension), m_hierarchy(hierarchy), m_depth(depth)
{
}

QString KLevel::name() const
{
    return m_cube->cube.hierarchy(m_dimension, m_hierarchy).levelNames[m_depth];
}

KMemberList KLevel::members() const
{
    KMemberList members;
    // The level's list spans all parents, in the order in which the members were added to the
    // cube.
    for (const MemberId member : m_cube->cube.hierarchy(m_dimension, m_hierarchy).levels[m_depth])
        members.add(KMember(m_cube, member));
    return members;
}

KHierarchy::KHierarchy(KCubePointer cube, int dimension, int hierarchy)
    : m_cube(std::move(cube)), m_dimension(dimension), m_hierarchy(hierarchy)
{
}

QString KHierarchy::name() const
{
    return m_cube->cube.hierarchy(m_dimension, m_hierarchy).name;
}

KCollection<KLevel> KHierarchy::levels() const
{
    std::vector<KLevel> levels;
    const int count = int(m_cube->cube.hierarchy(m_dimension, m_hierarchy).levels.size());
    for (int depth = 0; depth < count; ++depth)
        levels.emplace_back(m_cube, m_dimension, m_hierarchy, depth);
    return KCollection<KLevel>(std::move(levels));
}

QString KDimension::name() const
{
    return m_cube->cube.space.dimension(m_dimension).name;
}

KCollection<KHierarchy> KDimension::hierarchies() const
{
    std::vector<KHierarchy> hierarchies;
    for (int hierarchy = 0; hierarchy < m_cube->cube.hierarchyCount(m_dimension); ++hierarchy)
        hierarchies.emplace_back(m_cube, m_dimension, hierarchy);
    return KCollection<KHierarchy>(std::move(hierarchies));
}

} // namespace quorlin

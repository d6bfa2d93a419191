/*
 * Answers questions about a loaded cube by handing out handles that hold the shared cube data and
 * an index or id, so no member is copied and a caption is found with one hash lookup.
 */
#include "platform/olap/KCubeDefinition.h"

namespace quorlin {

KCollection<KDimension> KCubeDefinition::dimensions() const
{
    std::vector<KDimension> dimensions;
    for (int dimension = 0; dimension < m_cube->cube.space.dimensionCount(); ++dimension)
        dimensions.emplace_back(m_cube, dimension);
    return KCollection<KDimension>(std::move(dimensions));
}

std::optional<KMember> KCubeDefinition::memberByCaption(const QString& caption) const
{
    const auto found = m_cube->memberByCaption.constFind(caption);
    if (found == m_cube->memberByCaption.cend())
        return std::nullopt;
    return KMember(m_cube, *found);
}

} // namespace quorlin

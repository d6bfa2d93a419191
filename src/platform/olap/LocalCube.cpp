/*
 * Builds a local cube step by step and keeps the client's lists in step with the cube space.
 * Dimensions come first, then their hierarchies with empty levels, then members, each after its
 * parent. A member's id is its index in the caption and hierarchy lists, so both must grow by one
 * with each member that the space takes.
 */
#include "platform/olap/LocalCube.h"

#include "platform/system/Error.h"

namespace quorlin {
namespace {

const QString kSource = QStringLiteral("Local cube");

} // namespace

int LocalCube::addDimension(const QString& dimensionName, DimensionKind kind)
{
    const int dimension = space.addDimension(dimensionName, kind);
    m_hierarchies.emplace_back();
    return dimension;
}

int LocalCube::addHierarchy(int dimension, const QString& hierarchyName, const QStringList& levelNames)
{
    auto& hierarchies = m_hierarchies[dimension];
    if (hierarchies.empty())
        space.setLevelNames(dimension, levelNames);
    hierarchies.push_back({hierarchyName, levelNames, std::vector<std::vector<MemberId>>(levelNames.size())});
    return int(hierarchies.size()) - 1;
}

MemberId LocalCube::addMember(int dimension, int hierarchy, const QString& memberName, const QString& caption,
                              MemberId parent)
{
    LocalHierarchy& target = m_hierarchies[dimension][hierarchy];
    if (parent != kNoMember &&
        (space.member(parent).dimension != dimension || hierarchyOf(parent) != hierarchy))
        throw Error(kSource,
                    QStringLiteral("Member %1 lies under a member of another hierarchy.").arg(memberName));
    // A child of a top member gets depth 1, which a hierarchy of two levels holds and one of a
    // single level refuses. The test comes before the space is touched, so a refused member leaves
    // no trace in the space or the lists.
    const int depth = parent == kNoMember ? 0 : space.member(parent).depth + 1;
    if (depth >= int(target.levels.size()))
        throw Error(kSource, QStringLiteral("Member %1 lies below the last level of hierarchy %2.")
                                 .arg(memberName, target.name));
    const MemberId member = space.addMember(dimension, memberName, parent);
    target.levels[depth].push_back(member);
    m_captions.push_back(caption);
    m_hierarchyOf.push_back(hierarchy);
    return member;
}

} // namespace quorlin

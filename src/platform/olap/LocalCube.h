#pragma once

#include "platform/olap/CubeSpace.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace quorlin {

/// A hierarchy of a local cube's dimension: its name and, level by level from the top, the level's name
/// and its members in the level's order.
struct LocalHierarchy {
    QString name;
    QStringList levelNames;
    /// By depth; as many as there are level names.
    std::vector<std::vector<MemberId>> levels;
};

/// A built cube as the local cube file holds it: the cube space that values are computed from, and what a
/// client shows besides, namely the cube's name, each member's caption and each dimension's hierarchies
/// with their levels. The builder makes one from a definition and its fact table; the client reads it back
/// from the file and needs nothing else.
///
/// The space holds every hierarchy's members in one tree per dimension; its level names are those of each
/// dimension's first hierarchy. A member is added after its parent, so ids rise down a tree and, within a
/// level, in the level's order: that is what lets the file list members by id alone. Members are added
/// only through `addMember`, figures and calculations straight to the space.
class LocalCube {
public:
    QString name;
    CubeSpace space;

    int addDimension(const QString& dimensionName, DimensionKind kind);
    /// Its levels get the names given, empty. The first hierarchy of a dimension names the space's levels.
    int addHierarchy(int dimension, const QString& hierarchyName, const QStringList& levelNames);
    /// Adds the member to the hierarchy, in the level below its parent's (the top level without one).
    /// Throws Error for a parent of another hierarchy, or a member below the hierarchy's last level.
    MemberId addMember(int dimension, int hierarchy, const QString& memberName, const QString& caption,
                       MemberId parent = kNoMember);

    int hierarchyCount(int dimension) const { return int(m_hierarchies[dimension].size()); }
    const LocalHierarchy& hierarchy(int dimension, int index) const
    {
        return m_hierarchies[dimension][index];
    }
    /// The hierarchy that holds the member, by its index in the member's dimension.
    int hierarchyOf(MemberId member) const { return m_hierarchyOf[member]; }
    const QString& caption(MemberId member) const { return m_captions[member]; }

private:
    std::vector<std::vector<LocalHierarchy>> m_hierarchies;
    std::vector<QString> m_captions;
    std::vector<int> m_hierarchyOf;
};

} // namespace quorlin

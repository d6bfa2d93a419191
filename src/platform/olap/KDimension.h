#pragma once

#include "platform/olap/KCollection.h"
#include "platform/olap/KCubeData.h"
#include "platform/olap/KMember.h"

#include <QString>

namespace quorlin {

/// A level of a hierarchy of a local cube: its members in the level's order. A view fills an axis with
/// the members of every level, and the validation looks members up level by level.
class KLevel {
public:
    KLevel(KCubePointer cube, int dimension, int hierarchy, int depth);

    QString name() const;
    KMemberList members() const;

private:
    KCubePointer m_cube;
    int m_dimension;
    int m_hierarchy;
    int m_depth;
};

/// A hierarchy of a dimension of a local cube: its levels from the top down.
class KHierarchy {
public:
    KHierarchy(KCubePointer cube, int dimension, int hierarchy);

    QString name() const;
    KCollection<KLevel> levels() const;

private:
    KCubePointer m_cube;
    int m_dimension;
    int m_hierarchy;
};

/// A dimension of a local cube. Its `hierarchy` is the first, whose levels fill a view's axis.
class KDimension {
public:
    KDimension(KCubePointer cube, int dimension) : m_cube(std::move(cube)), m_dimension(dimension) {}

    /// Without brackets.
    QString name() const;
    KHierarchy hierarchy() const { return hierarchies().item(0); }
    KCollection<KHierarchy> hierarchies() const;
    int index() const { return m_dimension; }

private:
    KCubePointer m_cube;
    int m_dimension;
};

} // namespace quorlin

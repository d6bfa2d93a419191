#pragma once

#include "platform/cube/Cube.h"

#include <memory>

namespace quorlin {

/// Appends a dimension with its one hierarchy and that hierarchy's first level.
inline Dimension& addDimension(Cube& cube, const QString& name, DimensionType type, const QString& hierarchy,
                               const QString& firstLevel)
{
    Dimension& dimension = *cube.addDimension(std::make_unique<Dimension>(name, type));
    dimension.addHierarchy(std::make_unique<Hierarchy>(hierarchy))
        ->addLevel(std::make_unique<Level>(firstLevel));
    return dimension;
}

/// Adds a member to the dimension's first level; its caption is its name unless another is given.
inline Member* addTop(Dimension& dimension, const QString& name, const QString& caption = {})
{
    return dimension.hierarchy(1)->level(1)->addMember(
        std::make_unique<Member>(name, caption.isEmpty() ? name : caption));
}

} // namespace quorlin

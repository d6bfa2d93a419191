#pragma once

#include <QString>
#include <QStringList>

namespace quorlin {

class Cube;
class Dimension;
enum class DimensionType;
class Hierarchy;
class Level;

/// The edits of the free-form editor's cube tree, apart from its window: the dimensions and levels it adds
/// and renames, and what a cube still lacks before it can be built. A refusal is a reason in words the
/// user can read, and nothing changes then.
///
/// The measures dimension is always "Measures" and the time dimension always "Periods": the verification
/// of a cube reads its figures by those two names, so neither is renamed and no other dimension takes them.

/// Appends a dimension of the name and type holding one hierarchy with one level: the shape in which every
/// new dimension starts, here and on the wizard's pages. Only the measures dimension holds measures. The
/// name is not checked: `Cube::addDimension` throws for a blank one or one in use.
Dimension* addDimensionWithLevel(Cube& cube, const QString& name, DimensionType type,
                                 const QString& hierarchy, const QString& level);

/// The measures dimension "Measures", with the hierarchy and first level "Measures"; null, and nothing
/// added, when the cube has a measures dimension already.
Dimension* addMeasuresDimension(Cube& cube);
/// The time dimension "Periods", with the hierarchy "Periods" and the first level "Period"; null, and
/// nothing added, when the cube has a time dimension already.
Dimension* addPeriodsDimension(Cube& cube);
/// A category dimension of the name (trimmed), with the hierarchy "Default" and the first level "All "
/// and its name; null when `dimensionNameRefusal` refuses the name.
Dimension* addCategoryDimension(Cube& cube, const QString& name);

/// Why `dimension` (null for a new category dimension) may not take the name (trimmed), or empty when it
/// may: a name must not be blank, nor held by another dimension, nor be one of the two kept names; and the
/// measures and time dimensions keep theirs.
QString dimensionNameRefusal(const Cube& cube, const Dimension* dimension, const QString& name);
/// Renames the dimension to the name (trimmed); the refusal, or empty when it was renamed.
QString renameDimension(Cube& cube, Dimension& dimension, const QString& name);

/// Why `level` (null for a new level) may not take the name (trimmed) in the hierarchy, or empty when it
/// may: a name must not be blank nor held by another level of the hierarchy.
QString levelNameRefusal(const Hierarchy& hierarchy, const Level* level, const QString& name);
/// Appends a level of the name (trimmed) below the hierarchy's last; null when the name is refused.
Level* appendLevel(Hierarchy& hierarchy, const QString& name);

/// What the cube lacks before it can be built, one sentence each, in cube order: the measures dimension
/// and a measure, the time dimension and a period, and a member in every other dimension. Empty for a
/// complete definition.
QStringList definitionGaps(const Cube& cube);

} // namespace quorlin

#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace quorlin {

class Cube;

/// A column of the "Fact" table of a cube database. A row of the table stands for one combination of
/// members of the dimensions other than measures: a text column per such dimension, named after it, holds
/// the name of the row's member; a number column per measure, named after the measure's caption, holds the
/// figure of that measure there, or NULL for none.
struct FactColumn {
    enum class Kind : std::uint8_t { Dimension, Measure };

    Kind kind = Kind::Dimension;
    QString name;
    /// The dimension's index in the cube's order, from 0; for a measure, its dimension's.
    int dimension = 0;
    /// For a measure column, the measure's name; empty for a dimension column.
    QString measure;
};

/// The columns that the definition calls for: one per dimension other than measures in the cube's order,
/// then one per measure, level by level in each hierarchy. The builder lays the table out by them and reads
/// it back by them.
///
/// Throws Error, in words an analyst can act on, when two columns would have one name (as the database
/// compares names: see `columnKey`), when a measure has no caption, and when the columns are more than
/// `columnLimit`, the most that a table of the database can hold.
std::vector<FactColumn> factColumns(const Cube& cube, int columnLimit);

/// Column names are one name for the database when they differ only in the letter case of A to Z.
QString columnKey(QStringView name);

} // namespace quorlin

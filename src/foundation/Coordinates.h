#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace quorlin {

/// One cube coordinate of a report cell: the member that the report's labels give it in one dimension.
struct DataCell {
    /// The member's unique path (`Member::fullPathI`); empty when no label named a member.
    QString member;
    QString dimension;
    /// The member's caption; empty when no label named a member.
    QString memberCaption;

    bool isResolved() const { return !member.isEmpty(); }
    friend bool operator==(const DataCell&, const DataCell&) = default;
};

/// The coordinates of a report cell, one per dimension of the cube: those that stayed unresolved first,
/// then the resolved ones, each group in the cube's dimension order.
class CellCoordinates {
public:
    CellCoordinates() = default;
    explicit CellCoordinates(std::vector<DataCell> cells) : m_cells(std::move(cells)) {}

    const std::vector<DataCell>& cells() const { return m_cells; }
    std::vector<DataCell>& cells() { return m_cells; }
    /// The coordinate of the dimension, its name compared without regard to case; null when there is none.
    const DataCell* of(const QString& dimension) const;
    /// Whether every dimension has a member.
    bool isComplete() const;
    bool isEmpty() const { return m_cells.empty(); }

    friend bool operator==(const CellCoordinates&, const CellCoordinates&) = default;

private:
    std::vector<DataCell> m_cells;
};

/// Where a dimension's labels lie on the current report sheet: along one row, or down one column.
struct DimensionLocation {
    QString dimension;
    /// The labels run along row `value`; otherwise down column `value`.
    bool inRow = false;
    int value = 0;

    friend bool operator==(const DimensionLocation&, const DimensionLocation&) = default;
};

/// The label positions of one report sheet, for every dimension but the one whose members are the sheet
/// names.
class DimensionLocations {
public:
    void clear() { m_locations.clear(); }
    /// Replaces the dimension's entry.
    void set(const DimensionLocation& location);
    /// Null for a dimension without an entry.
    const DimensionLocation* of(const QString& dimension) const;
    const std::vector<DimensionLocation>& all() const { return m_locations; }

private:
    std::vector<DimensionLocation> m_locations;
};

} // namespace quorlin

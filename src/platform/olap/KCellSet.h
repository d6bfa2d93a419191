#pragma once

#include "platform/olap/Evaluator.h"
#include "platform/olap/KCollection.h"
#include "platform/olap/KCubeData.h"
#include "platform/olap/KMember.h"

#include <QString>

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace quorlin {

/// What a view's refresh fixed: the filter members, and for each axis the dimensions it shows and its
/// positions, each a member of each of those dimensions. The cells are not in it: they are computed when
/// read, by the evaluator that the view shares with all its cell sets.
struct KCellSetData {
    KCubePointer cube;
    std::shared_ptr<Evaluator> evaluator;
    MemberTuple filter;
    std::array<std::vector<int>, 3> dimensions;
    std::array<std::vector<std::vector<MemberId>>, 3> positions;
};

/// A row or a column of a cell set: its member of each dimension of the axis.
class KPosition {
public:
    KPosition(std::shared_ptr<const KCellSetData> data, int axis, int index);

    /// Item 0 is the member of the axis's first dimension.
    KMemberList members() const;

private:
    std::shared_ptr<const KCellSetData> m_data;
    int m_axis;
    int m_index;
};

/// An axis of a cell set: 0 the filter (one position, the filter members), 1 the rows, 2 the columns.
class KCellSetAxis {
public:
    KCellSetAxis(std::shared_ptr<const KCellSetData> data, int axis) : m_data(std::move(data)), m_axis(axis)
    {
    }

    /// The combinations of the current members of the axis's dimensions, the last dimension changing
    /// fastest; one position without members when the axis shows no dimension.
    KCollection<KPosition> positions() const;

private:
    std::shared_ptr<const KCellSetData> m_data;
    int m_axis;
};

/// A cell as `KCells::formattedValue` and `KCells::value` give it.
struct KCell {
    QString formattedValue;
    std::optional<double> value;
};

/// The cells of a cell set, by column and row index from 0. A cell's value is computed on the first read
/// and remembered by the view's evaluator. Throws Error for an index outside the axes.
class KCells {
public:
    explicit KCells(std::shared_ptr<const KCellSetData> data) : m_data(std::move(data)) {}

    /// The number as text (up to 15 significant digits, "." for the decimal point, no grouping), a text or
    /// TRUE or FALSE as the formula gave it; empty for a cell without a value, which includes a division by
    /// zero or any other error.
    QString formattedValue(int column, int row) const;
    /// Nothing for a cell without a number.
    std::optional<double> value(int column, int row) const;
    /// Both of the above from one reading of the cell, for a caller that wants the text and the number.
    KCell item(int column, int row) const;

private:
    Value cell(int column, int row) const;

    std::shared_ptr<const KCellSetData> m_data;
};

/// The result of a view's last refresh: its axes and its cells.
class KCellSet {
public:
    explicit KCellSet(std::shared_ptr<const KCellSetData> data) : m_data(std::move(data)) {}

    /// Items 0 (filter), 1 (rows) and 2 (columns).
    KCollection<KCellSetAxis> axes() const;
    KCells cells() const { return KCells(m_data); }

private:
    std::shared_ptr<const KCellSetData> m_data;
};

} // namespace quorlin

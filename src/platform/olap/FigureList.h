#pragma once

#include "platform/olap/MemberTuple.h"

#include <QtGlobal>

#include <vector>

namespace quorlin {

/// The figures of a cube on their way from the fact table into the local cube file: each figure's members,
/// one per dimension, and its value, packed one after the other. A million figures of three dimensions
/// take 20 MB here, where a hash of tuples takes several times that; the builder needs no lookup by cell,
/// only the figures in a fixed order.
///
/// Figures are added in any order, a cell any number of times; `sort` then orders them by their members
/// (by the first dimension's member id, then the second's, and so on) and keeps, of each cell, the figure
/// added last. Read them only after `sort`.
class FigureList {
public:
    explicit FigureList(int dimensionCount) : m_dimensions(dimensionCount) {}

    int dimensionCount() const { return m_dimensions; }
    /// `cell` names a member of each of the first `dimensionCount` dimensions.
    void add(const MemberTuple& cell, double value);
    /// Makes room for this many figures in all, so that adding them does not move those added before.
    void reserve(qsizetype figures);
    void sort();

    qsizetype size() const { return qsizetype(m_values.size()); }
    /// The members of the figure at `index`, `dimensionCount` of them.
    const MemberId* members(qsizetype index) const
    {
        return m_members.data() + std::size_t(index) * std::size_t(m_dimensions);
    }
    double value(qsizetype index) const { return m_values[std::size_t(index)]; }

private:
    void sortPacked(int bits);
    void sortByMembers();

    int m_dimensions;
    std::vector<MemberId> m_members;
    std::vector<double> m_values;
};

} // namespace quorlin

#include "platform/olap/FigureList.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <numeric>

namespace quorlin {
namespace {

/// The bits that each member id takes in a packed cell, or 0 when a cell does not fit in 64 bits.
int packedBits(const std::vector<MemberId>& members, int dimensions)
{
    const MemberId highest = members.empty() ? 0 : *std::max_element(members.begin(), members.end());
    const int bits = std::max(1, int(std::bit_width(std::uint32_t(highest))));
    return bits * dimensions <= 64 ? bits : 0;
}

} // namespace

void FigureList::add(const MemberTuple& cell, double value)
{
    for (int d = 0; d < m_dimensions; ++d)
        m_members.push_back(cell[d]);
    m_values.push_back(value);
}

void FigureList::sort()
{
    const std::size_t dimensions = std::size_t(m_dimensions);
    const auto cellOf = [&](std::uint32_t index) { return m_members.data() + index * dimensions; };
    // The figures' indexes, in the order of their cells and, within a cell, of their adding.
    std::vector<std::uint32_t> order(m_values.size());
    if (const int bits = packedBits(m_members, m_dimensions)) {
        // A cell packed into one number, the first dimension highest, sorts as its members do and far
        // faster than they compare one by one.
        std::vector<std::pair<std::uint64_t, std::uint32_t>> packed(m_values.size());
        for (std::uint32_t index = 0; index < packed.size(); ++index) {
            std::uint64_t key = 0;
            for (std::size_t d = 0; d < dimensions; ++d)
                key = key << bits | std::uint32_t(cellOf(index)[d]);
            packed[index] = {key, index};
        }
        std::sort(packed.begin(), packed.end());
        std::transform(packed.begin(), packed.end(), order.begin(),
                       [](const auto& cell) { return cell.second; });
    } else {
        std::iota(order.begin(), order.end(), 0U);
        std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
            return std::lexicographical_compare(cellOf(a), cellOf(a) + dimensions, cellOf(b),
                                                cellOf(b) + dimensions);
        });
    }
    std::vector<MemberId> members;
    std::vector<double> values;
    members.reserve(m_members.size());
    values.reserve(m_values.size());
    for (std::size_t at = 0; at < order.size(); ++at) {
        const std::uint32_t index = order[at];
        // Of the figures of one cell, the one added last ends its run.
        if (at + 1 < order.size() &&
            std::equal(cellOf(index), cellOf(index) + dimensions, cellOf(order[at + 1])))
            continue;
        members.insert(members.end(), cellOf(index), cellOf(index) + dimensions);
        values.push_back(m_values[index]);
    }
    m_members = std::move(members);
    m_values = std::move(values);
}

} // namespace quorlin

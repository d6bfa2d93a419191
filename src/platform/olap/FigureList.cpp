#include "platform/olap/FigureList.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <numeric>
#include <utility>

namespace quorlin {
namespace {

/// A figure whose cell is packed into one number.
struct PackedFigure {
    std::uint64_t key;
    double value;
};

/// The bits that each member id takes in a packed cell, or 0 when a cell does not fit in 64 bits or an id
/// is no member's.
int packedBits(const std::vector<MemberId>& members, int dimensions)
{
    if (members.empty())
        return 1;
    const auto [lowest, highest] = std::minmax_element(members.begin(), members.end());
    if (*lowest < 0)
        return 0;
    const int bits = std::max(1, int(std::bit_width(std::uint32_t(*highest))));
    return bits * dimensions <= 64 ? bits : 0;
}

/// Orders the figures by their keys, of `keyBits` bits, keeping the order of figures of equal keys: a
/// pass for each digit, the lowest first, each pass stable.
void radixSort(std::vector<PackedFigure>& figures, int keyBits)
{
    constexpr int kDigitBits = 11;
    constexpr std::uint64_t kDigitMask = (1U << kDigitBits) - 1;
    std::vector<PackedFigure> sorted(figures.size());
    std::vector<std::size_t> starts(std::size_t(1) << kDigitBits);
    for (int shift = 0; shift < keyBits && !figures.empty(); shift += kDigitBits) {
        std::fill(starts.begin(), starts.end(), 0);
        for (const PackedFigure& figure : figures)
            ++starts[(figure.key >> shift) & kDigitMask];
        // A digit that all the keys share leaves the order as it is.
        if (starts[(figures.front().key >> shift) & kDigitMask] == figures.size())
            continue;
        std::size_t start = 0;
        for (std::size_t& count : starts)
            start += std::exchange(count, start);
        for (const PackedFigure& figure : figures)
            sorted[starts[(figure.key >> shift) & kDigitMask]++] = figure;
        figures.swap(sorted);
    }
}

} // namespace

void FigureList::add(const MemberTuple& cell, double value)
{
    for (int d = 0; d < m_dimensions; ++d)
        m_members.push_back(cell[d]);
    m_values.push_back(value);
}

void FigureList::reserve(qsizetype figures)
{
    m_members.reserve(std::size_t(figures) * std::size_t(m_dimensions));
    m_values.reserve(std::size_t(figures));
}

void FigureList::sort()
{
    if (const int bits = packedBits(m_members, m_dimensions))
        sortPacked(bits);
    else
        sortByMembers();
}

/// A cell packed into one number, the first dimension highest, sorts as its members do and far faster
/// than they compare one by one: a radix sort of the numbers, which keeps the figures of a cell in the
/// order of their adding, and gives the members back from the numbers.
void FigureList::sortPacked(int bits)
{
    const std::size_t dimensions = std::size_t(m_dimensions);
    std::vector<PackedFigure> packed(m_values.size());
    for (std::size_t index = 0; index < packed.size(); ++index) {
        std::uint64_t key = 0;
        for (std::size_t d = 0; d < dimensions; ++d)
            key = key << bits | std::uint32_t(m_members[index * dimensions + d]);
        packed[index] = {key, m_values[index]};
    }
    radixSort(packed, bits * m_dimensions);
    m_members.clear();
    m_values.clear();
    const std::uint64_t mask = (std::uint64_t(1) << bits) - 1;
    for (std::size_t at = 0; at < packed.size(); ++at) {
        // Of the figures of one cell, the one added last ends its run.
        if (at + 1 < packed.size() && packed[at + 1].key == packed[at].key)
            continue;
        for (std::size_t d = dimensions; d-- > 0;)
            m_members.push_back(MemberId((packed[at].key >> (d * std::size_t(bits))) & mask));
        m_values.push_back(packed[at].value);
    }
}

void FigureList::sortByMembers()
{
    const std::size_t dimensions = std::size_t(m_dimensions);
    const auto cellOf = [&](std::uint32_t index) { return m_members.data() + index * dimensions; };
    // The figures' indexes, in the order of their cells and, within a cell, of their adding.
    std::vector<std::uint32_t> order(m_values.size());
    std::iota(order.begin(), order.end(), 0U);
    std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        return std::lexicographical_compare(cellOf(a), cellOf(a) + dimensions, cellOf(b),
                                            cellOf(b) + dimensions);
    });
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

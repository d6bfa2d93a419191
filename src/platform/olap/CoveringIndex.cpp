/*
 * Builds a two-step lookup: a bit mask per pattern of pinned dimensions, then a hash from pins to
 * a linked chain of calculations.
 */
#include "platform/olap/CoveringIndex.h"

#include <algorithm>

namespace quorlin {

void CoveringIndex::add(std::int32_t calculation, const MemberTuple& pins, int dimensionCount)
{
    m_dimensionCount = dimensionCount;
    // Pins on dimensions 0 and 2 give 1 + 4 = 5; 32 bits allow at most 32 dimensions.
    std::uint32_t mask = 0;
    for (int d = 0; d < dimensionCount; ++d)
        if (pins[d] != kNoMember)
            mask |= 1u << d;
    if (std::find(m_masks.begin(), m_masks.end(), mask) == m_masks.end())
        m_masks.push_back(mask);

    if (m_nextWithSamePins.size() <= static_cast<size_t>(calculation))
        m_nextWithSamePins.resize(calculation + 1, -1);
    const auto found = m_firstByPins.find(pins);
    if (found == m_firstByPins.end()) {
        m_firstByPins.insert(pins, calculation);
    } else {
        // The newest becomes the chain's head, so add each calculation only once.
        m_nextWithSamePins[calculation] = *found;
        *found = calculation;
    }
}

MemberTuple CoveringIndex::project(const MemberTuple& cell, std::uint32_t mask) const
{
    MemberTuple key;
    for (int d = 0; d < m_dimensionCount; ++d)
        if (mask & (1u << d))
            key.set(d, cell[d]);
    return key;
}

} // namespace quorlin

#pragma once

#include "platform/olap/MemberTuple.h"

#include <QHash>

#include <cstdint>
#include <vector>

namespace quorlin {

/// Finds the calculations that cover a cell without looking at the others. Calculations are grouped by
/// their pattern of pinned dimensions; within a pattern they are keyed by their pinned members. A cell is
/// looked up once per distinct pattern, and a cube has few patterns however many calculations it holds:
/// the rules of a report pin every dimension, the calculation editor's kinds pin one or two.
class CoveringIndex {
public:
    /// `pins` holds kNoMember for the free dimensions.
    void add(std::int32_t calculation, const MemberTuple& pins, int dimensionCount);

    /// Calls `visit(calculation)` for each calculation whose pins all equal the cell's members.
    template <typename Visit>
    void forEachCovering(const MemberTuple& cell, Visit visit) const
    {
        for (const std::uint32_t mask : m_masks) {
            const auto found = m_firstByPins.constFind(project(cell, mask));
            if (found == m_firstByPins.cend())
                continue;
            for (std::int32_t id = *found; id >= 0; id = m_nextWithSamePins[id])
                visit(id);
        }
    }

private:
    MemberTuple project(const MemberTuple& cell, std::uint32_t mask) const;

    int m_dimensionCount = 0;
    std::vector<std::uint32_t> m_masks;
    QHash<MemberTuple, std::int32_t> m_firstByPins;
    /// By calculation: the next one with the same pins, or -1.
    std::vector<std::int32_t> m_nextWithSamePins;
};

} // namespace quorlin

/*
 * Lays out the members of a cube space once, depth first, as one list per level of each dimension,
 * and answers navigation by moving an index along those lists. The constructor fills the lists and
 * notes a member's index in its level; steps, ranges and periods are then cut from them, while
 * parents and children are read from the CubeSpace. Returned spans point into these lists or into
 * the space, so both must outlive them, and the space must not change after construction. Negative
 * ids are caught before they index anything.
 */
#include "platform/olap/MemberNavigation.h"

#include "platform/olap/CubeSpace.h"

#include <algorithm>

namespace quorlin {

// Walks each hierarchy with an explicit stack. With top members A (children A1, A2) and B (child
// B1), m_all becomes A, A1, A2, B, B1 and level 1 becomes A1, A2, B1, so B1 gets position 2.
MemberNavigation::MemberNavigation(const CubeSpace& space)
    : m_space(space),
      m_levels(space.dimensionCount()),
      m_all(space.dimensionCount()),
      m_position(space.memberCount(), 0)
{
    std::vector<MemberId> stack;
    for (int d = 0; d < space.dimensionCount(); ++d) {
        const auto& roots = space.dimension(d).roots;
        // Pushed in reverse, since the stack gives back the last entry first and the first top
        // member has to come out first.
        stack.assign(roots.rbegin(), roots.rend());
        while (!stack.empty()) {
            const MemberId member = stack.back();
            stack.pop_back();
            const SpaceMember& info = space.member(member);
            if (m_levels[d].size() <= static_cast<size_t>(info.depth))
                m_levels[d].resize(info.depth + 1);
            // The size before the push is the index the member is about to take, so this must stay
            // ahead of push_back.
            m_position[member] = static_cast<int>(m_levels[d][info.depth].size());
            m_levels[d][info.depth].push_back(member);
            m_all[d].push_back(member);
            stack.insert(stack.end(), info.children.rbegin(), info.children.rend());
        }
    }
}

MemberId MemberNavigation::navigate(MemberId member, MethodId move) const
{
    if (member < 0)
        return kNullMember;
    const SpaceMember& info = m_space.member(member);
    switch (move) {
    case MethodId::PrevMember:
        return lag(member, 1);
    case MethodId::NextMember:
        return lag(member, -1);
    case MethodId::Parent:
        return info.parent == kNoMember ? kNullMember : info.parent;
    case MethodId::FirstChild:
        return info.children.empty() ? kNullMember : info.children.front();
    case MethodId::LastChild:
        return info.children.empty() ? kNullMember : info.children.back();
    case MethodId::FirstSibling:
        // A member is in its own sibling list, so front() has something to return.
        return siblings(member).front();
    case MethodId::LastSibling:
        return siblings(member).back();
    default:
        return kNullMember;
    }
}

MemberId MemberNavigation::lag(MemberId member, int distance) const
{
    if (member < 0)
        return kNullMember;
    const SpaceMember& info = m_space.member(member);
    const auto& members = m_levels[info.dimension][info.depth];
    // Widened so that an extreme distance cannot overflow the subtraction. From position 2, a
    // distance of 3 gives -1, before the level begins, and so the null member.
    const long long at = static_cast<long long>(m_position[member]) - distance;
    return at < 0 || at >= static_cast<long long>(members.size()) ? kNullMember : members[at];
}

MemberId MemberNavigation::ancestorAtDepth(MemberId member, int depth) const
{
    if (member < 0 || depth < 0)
        return kNullMember;
    // A depth deeper than the member's own makes the distance negative, which ancestorUp answers
    // with the null member; its own depth gives the member itself.
    return ancestorUp(member, m_space.member(member).depth - depth);
}

MemberId MemberNavigation::ancestorUp(MemberId member, int distance) const
{
    if (member < 0 || distance < 0)
        return kNullMember;
    for (; distance > 0 && member != kNoMember; --distance)
        member = m_space.member(member).parent;
    // Climbing past the top ends on kNoMember, which in a tuple would mean a dimension left open,
    // so it becomes kNullMember.
    return member == kNoMember ? kNullMember : member;
}

bool MemberNavigation::isLeaf(MemberId member) const
{
    return member >= 0 && m_space.member(member).children.empty();
}

int MemberNavigation::depth(MemberId member) const
{
    return member < 0 ? -1 : m_space.member(member).depth;
}

std::span<const MemberId> MemberNavigation::children(MemberId member) const
{
    if (member < 0)
        return {};
    return m_space.member(member).children;
}

std::span<const MemberId> MemberNavigation::siblings(MemberId member) const
{
    if (member < 0)
        return {};
    const SpaceMember& info = m_space.member(member);
    return info.parent == kNoMember ? std::span<const MemberId>(m_space.dimension(info.dimension).roots)
                                    : std::span<const MemberId>(m_space.member(info.parent).children);
}

std::span<const MemberId> MemberNavigation::level(int dimension, int depth) const
{
    if (depth < 0 || static_cast<size_t>(depth) >= m_levels[dimension].size())
        return {};
    return m_levels[dimension][depth];
}

std::span<const MemberId> MemberNavigation::all(int dimension) const
{
    return m_all[dimension];
}

std::span<const MemberId> MemberNavigation::periodsToDate(MemberId member, int depth) const
{
    if (member < 0 || depth > m_space.member(member).depth)
        return {};
    const SpaceMember& info = m_space.member(member);
    const std::span<const MemberId> members = m_levels[info.dimension][info.depth];
    const int end = m_position[member] + 1;
    if (depth < 0)
        return members.first(end);
    // The members below one ancestor lie side by side in hierarchy order.
    const MemberId ancestor = ancestorAtDepth(member, depth);
    // With twelve months to a year, the third month of the second year is at position 14. The walk
    // back stops at 12, because position 11 has another ancestor, and three members are returned.
    int start = m_position[member];
    while (start > 0 && ancestorAtDepth(members[start - 1], depth) == ancestor)
        --start;
    return members.subspan(start, end - start);
}

std::span<const MemberId> MemberNavigation::lastPeriods(MemberId member, int count) const
{
    if (member < 0 || count == 0)
        return {};
    const SpaceMember& info = m_space.member(member);
    const std::span<const MemberId> members = m_levels[info.dimension][info.depth];
    const long long at = m_position[member];
    const long long size = static_cast<long long>(members.size());
    // Both ends are clamped to the level, so fewer than `count` members may come back: at position
    // 1 a count of 3 gives positions 0 and 1; at position 10 of 12 a count of -3 gives 10 and 11.
    const long long first = count > 0 ? std::max(0LL, at - count + 1) : at;
    const long long last = count > 0 ? at : std::min(size - 1, at - count - 1);
    return members.subspan(first, last - first + 1);
}

std::span<const MemberId> MemberNavigation::range(MemberId from, MemberId to) const
{
    if (from < 0 || to < 0 || m_space.member(from).depth != m_space.member(to).depth ||
        m_space.member(from).dimension != m_space.member(to).dimension)
        return {};
    const SpaceMember& info = m_space.member(from);
    const std::span<const MemberId> members = m_levels[info.dimension][info.depth];
    // The ends may be given in either order. std::minmax returns references, which here point into
    // m_position and so stay valid.
    const auto [first, last] = std::minmax(m_position[from], m_position[to]);
    return members.subspan(first, last - first + 1);
}

} // namespace quorlin

#pragma once

#include "platform/olap/MdxFunctions.h"
#include "platform/olap/MemberTuple.h"

#include <span>
#include <vector>

namespace quorlin {

class CubeSpace;

/// The members of each dimension in hierarchy order, level by level, so that navigation is an index step:
/// the previous member of March is February, of January the December before, across parents, as MDX
/// moves along a level. Built once when an evaluator is made; a null member (kNullMember) navigates to
/// the null member and has no children.
class MemberNavigation {
public:
    explicit MemberNavigation(const CubeSpace& space);

    /// PrevMember, NextMember, Parent, FirstChild, LastChild, FirstSibling, LastSibling.
    MemberId navigate(MemberId member, MethodId move) const;
    /// `distance` members back along the level; forward when negative.
    MemberId lag(MemberId member, int distance) const;
    MemberId ancestorAtDepth(MemberId member, int depth) const;
    MemberId ancestorUp(MemberId member, int distance) const;
    bool isLeaf(MemberId member) const;
    int depth(MemberId member) const;

    std::span<const MemberId> children(MemberId member) const;
    /// The member's parent's children, or its dimension's top members.
    std::span<const MemberId> siblings(MemberId member) const;
    std::span<const MemberId> level(int dimension, int depth) const;
    /// All members of the dimension, each before its children.
    std::span<const MemberId> all(int dimension) const;
    /// The members of the member's level from the first below its ancestor at `depth` up to the member;
    /// from the first of the level when `depth` is -1.
    std::span<const MemberId> periodsToDate(MemberId member, int depth) const;
    /// `count` members of the level ending at the member; starting at it when `count` is negative.
    std::span<const MemberId> lastPeriods(MemberId member, int count) const;
    /// The members of one level from `from` to `to`; empty when they lie on different levels.
    std::span<const MemberId> range(MemberId from, MemberId to) const;

private:
    const CubeSpace& m_space;
    std::vector<std::vector<std::vector<MemberId>>> m_levels;
    std::vector<std::vector<MemberId>> m_all;
    std::vector<int> m_position;
};

} // namespace quorlin

#pragma once

#include <QHashFunctions>

#include <array>
#include <cstdint>

namespace quorlin {

/// A member of the cube space: an index into the space's members, the same across all dimensions.
using MemberId = std::int32_t;

/// "No member given for this dimension": a free dimension of a calculation, or the part of a partial tuple
/// that the cell being computed fills in.
inline constexpr MemberId kNoMember = -1;

/// The member beyond an end of a level or a hierarchy, as navigation gives it (the previous member of the
/// first month, the parent of a top member). A cell with a null member has no value.
inline constexpr MemberId kNullMember = -2;

/// One member for each dimension of a cube, by dimension index. A full tuple names a cell; a partial one
/// leaves some dimensions at kNoMember, to be taken from another tuple. The size is fixed so that a tuple
/// is a plain value that hashes and compares without allocating.
class MemberTuple {
public:
    static constexpr int kCapacity = 16;

    MemberTuple() { m_members.fill(kNoMember); }

    MemberId operator[](int dimension) const { return m_members[dimension]; }
    void set(int dimension, MemberId member) { m_members[dimension] = member; }

    /// This tuple with every member that `other` gives in its place.
    MemberTuple overriddenBy(const MemberTuple& other) const
    {
        MemberTuple result = *this;
        for (int d = 0; d < kCapacity; ++d)
            if (other.m_members[d] != kNoMember)
                result.m_members[d] = other.m_members[d];
        return result;
    }

    bool hasNullMember() const
    {
        for (const MemberId member : m_members)
            if (member == kNullMember)
                return true;
        return false;
    }

    friend bool operator==(const MemberTuple&, const MemberTuple&) = default;

    friend size_t qHash(const MemberTuple& tuple, size_t seed = 0)
    {
        return qHashBits(tuple.m_members.data(), sizeof(tuple.m_members), seed);
    }

private:
    std::array<MemberId, kCapacity> m_members;
};

} // namespace quorlin

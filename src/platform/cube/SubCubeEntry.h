#pragma once

namespace quorlin {

class Dimension;
class Member;

/// What a calculated cell covers along one dimension of its cube: the one member pinned there, or, when
/// none is pinned, every member of the dimension. A calculated cell lists one entry per dimension of its
/// cube, in the cube's order; entries are values, changed through `CalculatedCell::setSubCubeMember`.
struct SubCubeEntry {
    Dimension* subCubeDimension = nullptr;
    Member* subCubeMember = nullptr;

    /// 1 when a member is pinned, 0 when the entry covers the whole dimension.
    int subCubeMemberSet() const { return subCubeMember ? 1 : 0; }
};

} // namespace quorlin

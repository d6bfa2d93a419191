#pragma once

#include "platform/olap/MemberTuple.h"
#include "platform/olap/StaticType.h"

#include <QStringList>

namespace quorlin {

class CubeSpace;

/// What a path of names stands for in a cube: a member, a dimension or a level. The compiler calls it for
/// each path of a formula, telling it what the place of the path calls for, since a name may be read more
/// than one way: [Periods] is the dimension before .CurrentMember, [Periods].[Quarter] the level inside
/// PeriodsToDate.
class PathResolver {
public:
    enum class Preference : std::uint8_t { Member, Dimension, Level };

    struct Resolved {
        StaticType type;
        MemberId member = kNoMember;
        int depth = -1;
    };

    explicit PathResolver(const CubeSpace& space) : m_space(space) {}

    /// Throws FormulaDiagnostic at `position` when the names stand for nothing in the cube. `bare` tells
    /// that a name was written without brackets, and so may be a misspelt function.
    Resolved resolve(const QStringList& names, Preference preference, qsizetype position, bool bare) const;

private:
    Resolved single(const QString& name, Preference preference, qsizetype position, bool bare) const;
    Resolved member(int dimension, MemberId member) const;

    const CubeSpace& m_space;
};

} // namespace quorlin

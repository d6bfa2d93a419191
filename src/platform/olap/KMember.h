#pragma once

#include "platform/olap/KCollection.h"
#include "platform/olap/KCubeData.h"

#include <QString>

namespace quorlin {

/// A member of a local cube as the client shows it. The validation finds members by caption and matches
/// measures and periods by `uniqueName` and `caption`; a member is also what a view's axes are set to.
class KMember {
public:
    KMember(KCubePointer cube, MemberId id) : m_cube(std::move(cube)), m_id(id) {}

    /// The text as captured on the report.
    QString caption() const { return m_cube->cube.caption(m_id); }
    /// The name that formulas and the fact table use.
    QString name() const { return m_cube->cube.space.member(m_id).name; }
    /// "[" dimension "].[" caption "]", the names as they are, without escapes: how the validation writes
    /// the name of a measure to compare it.
    QString uniqueName() const;

    MemberId id() const { return m_id; }
    int dimensionIndex() const { return m_cube->cube.space.member(m_id).dimension; }
    const KCubeData* cube() const { return m_cube.get(); }

    friend bool operator==(const KMember& a, const KMember& b)
    {
        return a.m_cube == b.m_cube && a.m_id == b.m_id;
    }

private:
    KCubePointer m_cube;
    MemberId m_id;
};

/// Members in order: a level's members, the members an axis shows, the members of a position, or a list
/// that the caller fills (`KCubeDefinition::newMemberList`) to set an axis's members.
class KMemberList : public KCollection<KMember> {
public:
    using KCollection::KCollection;

    void add(const KMember& member) { m_items.push_back(member); }
};

} // namespace quorlin

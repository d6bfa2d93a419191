#pragma once

#include <QString>

#include <memory>
#include <vector>

namespace quorlin {

class Dimension;
class Level;
class Member;

/// The ordered levels of a dimension and, through them, its members as a tree: a child lies one level below
/// its parent. A dimension made by the wizard has one hierarchy.
///
/// Members are counted and listed across every level, level by level from the first, each level in its own
/// order; that is the order of the member editor's flat lists and of the calculation tree. Removing members
/// (one with its descendants, a level, or all with `clear`) removes the calculated cells that refer to them
/// (see `Cube`). Indexes are 1-based.
class Hierarchy {
public:
    explicit Hierarchy(const QString& name = {});
    ~Hierarchy();
    Hierarchy(const Hierarchy&) = delete;
    Hierarchy& operator=(const Hierarchy&) = delete;

    QString name() const { return m_name; }
    void setName(const QString& name);
    /// Null until the hierarchy is added to a dimension.
    Dimension* dimension() const { return m_dimension; }

    /// Appends the level after the existing ones. Level names are not checked; callers refuse duplicates
    /// where they need to.
    Level* addLevel(std::unique_ptr<Level> level);
    int levelCount() const { return int(m_levels.size()); }
    /// Null outside 1 to `levelCount`.
    Level* level(int index) const;
    /// The first level of that name, compared as `nameKey` does; null when none.
    Level* levelByName(const QString& name) const;
    /// Removes the level, every level below it and all their members; members above lose the children
    /// that lay there.
    void removeLevel(Level* level);
    /// Removes every member before a new member list is captured. The levels stay, with their names,
    /// descriptions and property names: the capture adds straight to the first level, and the level
    /// names are the user's collective names.
    void clear();

    int memberCount() const;
    /// Null outside 1 to `memberCount`.
    Member* member(int index) const;
    /// The members of that name (as `nameKey` compares): one at most, since names are unique in a cube.
    std::vector<Member*> membersNamed(const QString& name) const;
    /// Removes the member and its descendants.
    void removeMember(Member* member);
    /// Moves the member, with its descendants, under `newParent` (to the first level when null), making
    /// levels as needed; property values of the moved members are dropped, since they belonged to the
    /// levels they left. False, and nothing moves, when `newParent` lies in another hierarchy or inside
    /// the member.
    bool moveMember(Member* member, Member* newParent);
    /// Puts the member at `position` (1-based) among its siblings: the other members of the first level,
    /// or its parent's other children. The level keeps each parent's children in that order, so the order
    /// lasts through a save. False, and nothing moves, for a member of another hierarchy or a position
    /// outside 1 to the number of siblings.
    bool placeAmongSiblings(Member* member, int position);

private:
    friend class Dimension;
    friend class Member;

    /// The level below `level`, made when there is none.
    Level* levelBelow(const Level* level);
    Level* levelAt(int number);
    /// Forgets and destroys these members of the hierarchy; their parents that stay lose them as children.
    void discard(const std::vector<Member*>& members);
    std::vector<Member*> allMembers() const;
    void markChanged();

    QString m_name;
    Dimension* m_dimension = nullptr;
    std::vector<std::unique_ptr<Level>> m_levels;
};

} // namespace quorlin

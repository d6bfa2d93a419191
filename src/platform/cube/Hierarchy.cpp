/*
 * Keeps the member tree of one hierarchy consistent while levels and members are added, moved and
 * removed. The tree is held twice: each level owns its members in a flat list, while parents and
 * children refer to each other by plain pointers, so a change of structure has to update both.
 * Removals go through discard, which clears the outside references before it destroys anything.
 * Moves hand ownership from level to level with Level::release and Level::place, and levelAt makes
 * the levels they lack.
 */
#include "platform/cube/Hierarchy.h"

#include "platform/cube/Cube.h"
#include "platform/cube/NameKey.h"

#include <algorithm>
#include <deque>
#include <unordered_set>

namespace quorlin {
namespace {

/// The member and everything below it, the member first.
std::vector<Member*> subtree(Member* top)
{
    std::vector<Member*> members{top};
    // The list serves as its own queue, which gives breadth-first order: A with children B and C,
    // and D under B, gives A, B, C, D. It is walked by index because push_back may reallocate it.
    for (std::size_t at = 0; at < members.size(); ++at)
        for (int child = 1; child <= members[at]->childCount(); ++child)
            members.push_back(members[at]->child(child));
    return members;
}

} // namespace

Hierarchy::Hierarchy(const QString& name) : m_name(name) {}

// Defined here because the header only declares Level, and unique_ptr needs the complete type to
// delete one.
Hierarchy::~Hierarchy() = default;

void Hierarchy::setName(const QString& name)
{
    m_name = name;
    markChanged();
}

Level* Hierarchy::addLevel(std::unique_ptr<Level> level)
{
    level->m_hierarchy = this;
    m_levels.push_back(std::move(level));
    markChanged();
    return m_levels.back().get();
}

Level* Hierarchy::level(int index) const
{
    return index >= 1 && index <= levelCount() ? m_levels[index - 1].get() : nullptr;
}

Level* Hierarchy::levelByName(const QString& name) const
{
    const QString key = nameKey(name);
    for (const auto& each : m_levels)
        if (nameKey(each->name()) == key)
            return each.get();
    return nullptr;
}

void Hierarchy::removeLevel(Level* level)
{
    const int number = level->number();
    if (number == 0 || level->hierarchy() != this)
        return;
    std::vector<Member*> doomed;
    for (int index = number; index <= levelCount(); ++index)
        for (int member = 1; member <= this->level(index)->memberCount(); ++member)
            doomed.push_back(this->level(index)->member(member));
    // The members go first, while their levels still exist, so that the index, the cube and the
    // parents above let go of them. Removing level 2 of 3 then erases levels 2 and 3, and the
    // pointer passed in is no longer valid.
    discard(doomed);
    m_levels.erase(m_levels.begin() + (number - 1), m_levels.end());
    markChanged();
}

void Hierarchy::clear()
{
    discard(allMembers());
    markChanged();
}

int Hierarchy::memberCount() const
{
    int count = 0;
    for (const auto& each : m_levels)
        count += each->memberCount();
    return count;
}

Member* Hierarchy::member(int index) const
{
    for (const auto& each : m_levels) {
        // The index is reduced by each level passed: with 3 and 4 members, index 5 becomes 2 in
        // the second level. An index below 1 stops at the first level, which returns null for it.
        if (index <= each->memberCount())
            return each->member(index);
        index -= each->memberCount();
    }
    return nullptr;
}

std::vector<Member*> Hierarchy::membersNamed(const QString& name) const
{
    Member* found = m_dimension ? m_dimension->memberByName(name) : nullptr;
    if (found && found->hierarchy() == this)
        return {found};
    return {};
}

void Hierarchy::removeMember(Member* member)
{
    if (!member || member->hierarchy() != this)
        return;
    discard(subtree(member));
    markChanged();
}

bool Hierarchy::moveMember(Member* member, Member* newParent)
{
    if (!member || member->hierarchy() != this || (newParent && newParent->hierarchy() != this) ||
        member->contains(newParent))
        return false;
    // Only the links of the moved member itself change; its descendants keep theirs, and the
    // dimension's index stays valid because no name changes.
    if (Member* oldParent = member->m_parent)
        std::erase(oldParent->m_children, member);
    member->m_parent = newParent;
    if (newParent)
        newParent->m_children.push_back(member);
    // Level by level, so that each parent's children keep their order within their new level.
    const int shift = (newParent ? newParent->level()->number() + 1 : 1) - member->level()->number();
    for (Member* moving : subtree(member)) {
        Level* target = levelAt(moving->level()->number() + shift);
        target->place(moving->level()->release(moving));
    }
    markChanged();
    return true;
}

bool Hierarchy::placeAmongSiblings(Member* member, int position)
{
    if (!member || member->hierarchy() != this)
        return false;
    auto& held = member->level()->m_members;
    const auto slotOf = [&](const Member* wanted) {
        return std::find_if(held.begin(), held.end(), [&](const auto& each) { return each.get() == wanted; });
    };
    // Takes the member out of the list directly, because Level::release would also drop its
    // property values and clear its level.
    const auto takeOut = [&] {
        const auto slot = slotOf(member);
        std::unique_ptr<Member> taken = std::move(*slot);
        held.erase(slot);
        return taken;
    };
    Member* parent = member->m_parent;
    if (!parent) {
        if (position < 1 || position > int(held.size()))
            return false;
        std::unique_ptr<Member> taken = takeOut();
        // The position counts in the finished order: moving A to 3 in A, B, C leaves B, C, and
        // inserting at offset 2 gives B, C, A.
        held.insert(held.begin() + (position - 1), std::move(taken));
        markChanged();
        return true;
    }
    std::vector<Member*>& siblings = parent->m_children;
    if (position < 1 || position > int(siblings.size()))
        return false;
    std::erase(siblings, member);
    siblings.insert(siblings.begin() + (position - 1), member);
    // In the level the member goes just before its next sibling, or just after its previous one.
    std::unique_ptr<Member> taken = takeOut();
    const bool last = position == int(siblings.size());
    // With children A, B, C in a level A, B, C, X, moving A to 3 makes the siblings B, C, A; the
    // neighbour is C and the level becomes B, C, A, X. An only child has no neighbour and goes to
    // the end of the level.
    const Member* neighbour = last ? (position > 1 ? siblings[position - 2] : nullptr) : siblings[position];
    const auto place = neighbour ? slotOf(neighbour) + (last ? 1 : 0) : held.end();
    held.insert(place, std::move(taken));
    markChanged();
    return true;
}

Level* Hierarchy::levelBelow(const Level* level)
{
    return levelAt(level->number() + 1);
}

Level* Hierarchy::levelAt(int number)
{
    // Asking for level 3 when there is one adds "Level 2" and "Level 3".
    while (levelCount() < number)
        addLevel(std::make_unique<Level>(QString("Level %1").arg(levelCount() + 1)));
    return level(number);
}

void Hierarchy::discard(const std::vector<Member*>& members)
{
    if (members.empty())
        return;
    const std::unordered_set<const Member*> doomed(members.begin(), members.end());
    // Must come before the members are destroyed, since the dimension reads their names to clear
    // its index.
    if (m_dimension)
        m_dimension->forgetMembers(members, doomed);
    // Parents that are doomed too are skipped, as their child lists vanish with them.
    for (Member* each : members)
        if (each->m_parent && !doomed.contains(each->m_parent))
            std::erase(each->m_parent->m_children, each);
    for (const auto& each : m_levels) {
        std::erase_if(each->m_members,
                      [&](const std::unique_ptr<Member>& held) { return doomed.contains(held.get()); });
        // Values are keyed by the member's address, so one left behind could turn up on a later
        // member allocated at the same address.
        for (Level::Property& property : each->m_properties)
            std::erase_if(property.values, [&](const auto& value) { return doomed.contains(value.first); });
    }
}

std::vector<Member*> Hierarchy::allMembers() const
{
    std::vector<Member*> members;
    members.reserve(memberCount());
    for (const auto& each : m_levels)
        for (const auto& held : each->m_members)
            members.push_back(held.get());
    return members;
}

void Hierarchy::markChanged()
{
    if (Cube* owner = m_dimension ? m_dimension->cube() : nullptr)
        owner->setChanged(true);
}

} // namespace quorlin

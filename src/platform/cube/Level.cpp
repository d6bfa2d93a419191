/*
 * Owns the members of one level and the property values recorded for them. A new first-level
 * member passes through addMember, which checks it, and adopt, which links it to its parent,
 * places it and enters it in the dimension's index. The halves place and release only transfer
 * ownership, so Hierarchy::moveMember can use them without disturbing the index or the family
 * links.
 */
#include "platform/cube/Level.h"

#include "platform/cube/Cube.h"
#include "platform/cube/NameKey.h"
#include "platform/system/Error.h"

#include <algorithm>

namespace quorlin {

Level::Level(const QString& name) : m_name(name) {}

Level::~Level() = default;

void Level::setName(const QString& name)
{
    m_name = name;
    markChanged();
}

void Level::setDescription(const QString& description)
{
    m_description = description;
    markChanged();
}

int Level::number() const
{
    // The position is searched for rather than stored, so it stays right when levels are added or
    // removed; 0 means that the level is in no hierarchy.
    if (!m_hierarchy)
        return 0;
    for (int index = 1; index <= m_hierarchy->levelCount(); ++index)
        if (m_hierarchy->level(index) == this)
            return index;
    return 0;
}

Member* Level::member(int index) const
{
    return index >= 1 && index <= memberCount() ? m_members[index - 1].get() : nullptr;
}

Member* Level::addMember(std::unique_ptr<Member> member)
{
    Dimension* owner = m_hierarchy ? m_hierarchy->dimension() : nullptr;
    if (!owner)
        throw Error("Level", QString("Level %1 belongs to no dimension and can take no members").arg(m_name));
    // Null means refused: members enter directly only on the first level. The member was passed by
    // value, so a refused one is destroyed.
    if (number() != 1 || !owner->isMemberNameFree(member->name(), nullptr))
        return nullptr;
    Member* added = adopt(std::move(member), nullptr);
    markChanged();
    return added;
}

// Expects a level inside a dimension and a name already found free, because indexing a taken name
// would replace the other member's entry. Marking the change is left to the caller.
Member* Level::adopt(std::unique_ptr<Member> member, Member* parent)
{
    Member* added = member.get();
    added->m_parent = parent;
    if (parent)
        parent->m_children.push_back(added);
    place(std::move(member));
    m_hierarchy->dimension()->indexMember(added);
    return added;
}

void Level::place(std::unique_ptr<Member> member)
{
    member->m_level = this;
    m_members.push_back(std::move(member));
}

// The member must be in this level, as the search result is used unchecked. Its property values
// are dropped, while its parent, children and index entry stay.
std::unique_ptr<Member> Level::release(Member* member)
{
    const auto found =
        std::find_if(m_members.begin(), m_members.end(),
                     [&](const std::unique_ptr<Member>& held) { return held.get() == member; });
    std::unique_ptr<Member> released = std::move(*found);
    m_members.erase(found);
    for (Property& each : m_properties)
        each.values.erase(member);
    released->m_level = nullptr;
    return released;
}

QString Level::propertyName(int index) const
{
    return index >= 1 && index <= propertyCount() ? m_properties[index - 1].name : QString();
}

Level::Property* Level::property(const QString& name)
{
    const QString key = nameKey(name);
    const auto found = std::find_if(m_properties.begin(), m_properties.end(),
                                    [&](const Property& each) { return nameKey(each.name) == key; });
    // Points into the property list, so it holds only until a property is added or removed.
    return found == m_properties.end() ? nullptr : &*found;
}

const Level::Property* Level::property(const QString& name) const
{
    return const_cast<Level*>(this)->property(name);
}

bool Level::addProperty(const QString& name)
{
    if (name.trimmed().isEmpty() || property(name))
        return false;
    m_properties.push_back({name, {}});
    markChanged();
    return true;
}

bool Level::removeProperty(const QString& name)
{
    const Property* found = property(name);
    if (!found)
        return false;
    // The property's values go with it. The pointer's distance from the start of the list gives
    // the position to erase.
    m_properties.erase(m_properties.begin() + (found - m_properties.data()));
    markChanged();
    return true;
}

bool Level::renameProperty(const QString& name, const QString& newName)
{
    Property* found = property(name);
    const Property* other = property(newName);
    // A new name that finds the same property is allowed, so its spelling can change. The values
    // are keyed by member and stay.
    if (!found || newName.trimmed().isEmpty() || (other && other != found))
        return false;
    found->name = newName;
    markChanged();
    return true;
}

QString Level::propertyValue(const QString& property, const Member* member) const
{
    const Property* found = this->property(property);
    if (!found)
        return {};
    const auto value = found->values.find(member);
    // An unknown property and a member without a value both give an empty string.
    return value == found->values.end() ? QString() : value->second;
}

bool Level::setPropertyValue(const QString& property, const Member* member, const QString& value)
{
    Property* found = this->property(property);
    // A value is accepted only for a member of this very level, since release and discard clean up
    // by level.
    if (!found || !member || member->level() != this)
        return false;
    found->values[member] = value;
    markChanged();
    return true;
}

void Level::markChanged()
{
    Cube* owner = m_hierarchy && m_hierarchy->dimension() ? m_hierarchy->dimension()->cube() : nullptr;
    if (owner)
        owner->setChanged(true);
}

} // namespace quorlin

/*
 * Edits a dimension and keeps its index from nameKey to member in step with the trees of its
 * hierarchies. The index holds plain pointers to members that the levels own, so whoever adds or
 * destroys members must report it: Level::adopt does so through indexMember, Hierarchy::discard
 * through forgetMembers. Edits reach the cube through markChanged, which does nothing while the
 * dimension belongs to no cube.
 */
#include "platform/cube/Dimension.h"

#include "platform/cube/Cube.h"
#include "platform/cube/MemberPath.h"
#include "platform/cube/NameKey.h"

namespace quorlin {

// The flag is derived from the type only here: false for Measures, true for Time and Category.
Dimension::Dimension(const QString& name, DimensionType type)
    : m_name(name), m_type(type), m_nonMeasures(type != DimensionType::Measures)
{
}

Dimension::~Dimension() = default;

bool Dimension::setName(const QString& name)
{
    if (name.trimmed().isEmpty())
        return false;
    if (m_cube) {
        // Finding this dimension itself is no conflict, so a new spelling that still leads to it
        // is accepted.
        const Dimension* holder = m_cube->dimensionByName(name);
        if (holder && holder != this)
            return false;
    }
    m_name = name;
    markChanged();
    return true;
}

void Dimension::setDescription(const QString& description)
{
    m_description = description;
    markChanged();
}

void Dimension::setDimensionType(DimensionType type)
{
    m_type = type;
    markChanged();
}

void Dimension::setNonMeasuresFlag(bool nonMeasures)
{
    m_nonMeasures = nonMeasures;
    markChanged();
}

Hierarchy* Dimension::addHierarchy(std::unique_ptr<Hierarchy> hierarchy)
{
    // A hierarchy outside a dimension holds no members (levels take members only inside one), so there
    // is nothing to index yet.
    hierarchy->m_dimension = this;
    m_hierarchies.push_back(std::move(hierarchy));
    markChanged();
    return m_hierarchies.back().get();
}

Hierarchy* Dimension::hierarchy(int index) const
{
    return index >= 1 && index <= hierarchyCount() ? m_hierarchies[index - 1].get() : nullptr;
}

int Dimension::memberCount() const
{
    return m_hierarchies.empty() ? 0 : m_hierarchies.front()->memberCount();
}

Member* Dimension::memberByName(const QString& name) const
{
    return m_membersByKey.value(nameKey(name));
}

Member* Dimension::memberByPath(const QString& path) const
{
    // In a dimension named Region, the names Region and North look up North, while Time and North
    // give null.
    return resolvePath(path, [this](const QStringList& names) -> Member* {
        if (names.size() == 1)
            return memberByName(names[0]);
        if (names.size() == 2 && nameKey(names[0]) == nameKey(m_name))
            return memberByName(names[1]);
        return nullptr;
    });
}

void Dimension::setSheets(const QStringList& sheets)
{
    m_sheets = sheets;
    markChanged();
}

void Dimension::setUseSheetNames(bool useSheetNames)
{
    // The loop clears the fields directly, this dimension's included, so the assignment must come
    // after it. Passing false leaves the other dimensions as they are.
    if (useSheetNames && m_cube)
        for (int index = 1; index <= m_cube->dimensionCount(); ++index)
            m_cube->dimension(index)->m_useSheetNames = false;
    m_useSheetNames = useSheetNames;
    markChanged();
}

void Dimension::setSheetRange(const DataRange& range)
{
    m_sheetRanges.set(range);
    markChanged();
}

void Dimension::removeSheetRange(const QString& sheetName)
{
    if (m_sheetRanges.remove(sheetName))
        markChanged();
}

bool Dimension::isMemberNameFree(const QString& name, const Member* except) const
{
    if (name.trimmed().isEmpty())
        return false;
    // In a cube the name must be free across all its dimensions, not only in this one.
    const Member* holder = m_cube ? m_cube->memberByName(name) : memberByName(name);
    return !holder || holder == except;
}

void Dimension::indexMember(Member* member)
{
    m_membersByKey.insert(nameKey(member->name()), member);
}

void Dimension::renameMember(Member* member, const QString& newName)
{
    // The old key is read from the member, so this must run before the member takes its new name.
    // Removing comes first because both names may share one key, and the entry just inserted would
    // then be lost.
    m_membersByKey.remove(nameKey(member->name()));
    m_membersByKey.insert(nameKey(newName), member);
}

void Dimension::forgetMembers(const std::vector<Member*>& members,
                              const std::unordered_set<const Member*>& doomed)
{
    // Reads each member's name, so the members must still be alive here.
    for (const Member* each : members)
        m_membersByKey.remove(nameKey(each->name()));
    if (m_cube)
        m_cube->forgetReferences(doomed, nullptr);
}

std::vector<Member*> Dimension::allMembers() const
{
    std::vector<Member*> members;
    for (const auto& each : m_hierarchies) {
        const std::vector<Member*> ofHierarchy = each->allMembers();
        members.insert(members.end(), ofHierarchy.begin(), ofHierarchy.end());
    }
    return members;
}

void Dimension::markChanged()
{
    if (m_cube)
        m_cube->setChanged(true);
}

} // namespace quorlin

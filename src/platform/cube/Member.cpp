/*
 * Edits one member's name, texts and place in the tree, and reports each change to the cube above
 * it. Owners are looked up on demand along level, hierarchy, dimension and cube, and the lookup
 * gives null at the first missing link. A member that is not yet added can therefore be edited
 * freely, with no uniqueness check and no cube to mark.
 */
#include "platform/cube/Member.h"

#include "platform/cube/Cube.h"
#include "platform/cube/MemberPath.h"
#include "platform/system/Error.h"

namespace quorlin {

Member::Member(const QString& name, const QString& caption) : m_name(name), m_caption(caption) {}

Member::~Member() = default;

bool Member::setName(const QString& name)
{
    Dimension* owner = dimension();
    if (name.trimmed().isEmpty() || (owner && !owner->isMemberNameFree(name, this)))
        return false;
    // Runs while name() still returns the old name, so the dimension can see both names during the
    // rename.
    if (owner)
        owner->renameMember(this, name);
    m_name = name;
    markChanged();
    return true;
}

void Member::setCaption(const QString& caption)
{
    m_caption = caption;
    markChanged();
}

void Member::setDescription(const QString& description)
{
    m_description = description;
    markChanged();
}

void Member::setNew(bool isNew)
{
    m_isNew = isNew;
    markChanged();
}

void Member::setOrderNumber(int orderNumber)
{
    m_orderNumber = orderNumber;
    markChanged();
}

QString Member::fullPathI() const
{
    const Dimension* owner = dimension();
    return owner ? bracketed(owner->name()) + u'.' + mdxName() : mdxName();
}

QString Member::mdxName() const
{
    return bracketed(m_name);
}

Member* Member::child(int index) const
{
    return index >= 1 && index <= childCount() ? m_children[index - 1] : nullptr;
}

bool Member::contains(const Member* other) const
{
    // Climbs from `other` through its parents, so the cost is its depth; null gives false.
    for (; other; other = other->m_parent)
        if (other == this)
            return true;
    return false;
}

Member* Member::addChild(std::unique_ptr<Member> child)
{
    Dimension* owner = dimension();
    if (!owner)
        throw Error("Member", QString("%1 lies in no level and can have no children").arg(fullPathI()));
    if (!owner->isMemberNameFree(child->name(), nullptr))
        return nullptr;
    // A dimension was found, so hierarchy() cannot be null here. The level takes ownership of the
    // child.
    Member* added = hierarchy()->levelBelow(m_level)->adopt(std::move(child), this);
    markChanged();
    return added;
}

Hierarchy* Member::hierarchy() const
{
    return m_level ? m_level->hierarchy() : nullptr;
}

Dimension* Member::dimension() const
{
    const Hierarchy* owner = hierarchy();
    return owner ? owner->dimension() : nullptr;
}

Cube* Member::cube() const
{
    const Dimension* owner = dimension();
    return owner ? owner->cube() : nullptr;
}

void Member::markChanged()
{
    if (Cube* owner = cube())
        owner->setChanged(true);
}

} // namespace quorlin

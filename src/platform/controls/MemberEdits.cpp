/*
 * Edits a dimension's member tree: adding, renaming, removing, reordering and moving members. The
 * edits that can be refused with a reason run their checks before touching the tree, so a refusal
 * leaves it as it was. Lists of members are first cut down to the topmost ones, because
 * descendants travel or vanish with their ancestor. Positions among siblings count from 1, and
 * members without a parent are siblings on their level. Moves come down to one placement step that
 * puts a member before an anchor or at the end.
 */
#include "platform/controls/MemberEdits.h"

#include "platform/cube/Cube.h"

#include <algorithm>
#include <unordered_set>

namespace quorlin {
namespace {

/// The first level, made with its hierarchy for a dimension that has none yet.
Level& firstLevel(Dimension& dimension)
{
    // For a category dimension "Region" this makes the hierarchy "Default" with the level "All
    // Region"; for a measures dimension "Figures" the hierarchy and the level are both "Figures".
    // A hierarchy that exists without levels just gets the level.
    const bool measures = dimension.dimensionType() == DimensionType::Measures;
    Hierarchy* hierarchy = dimension.hierarchy(1);
    if (!hierarchy)
        hierarchy = dimension.addHierarchy(std::make_unique<Hierarchy>(
            dimension.dimensionType() == DimensionType::Category ? QString("Default") : dimension.name()));
    if (hierarchy->levelCount() == 0)
        hierarchy->addLevel(std::make_unique<Level>(measures ? dimension.name() : "All " + dimension.name()));
    return *hierarchy->level(1);
}

int subtreeSize(const Member& member)
{
    int size = 1;
    for (int index = 1; index <= member.childCount(); ++index)
        size += subtreeSize(*member.child(index));
    return size;
}

QString belongsElsewhere(const Member& member)
{
    const Dimension* owner = member.dimension();
    return QString("%1 belongs to the dimension %2.").arg(member.name(), owner ? owner->name() : QString());
}

/// Puts `member`, a sibling of `anchor`, just before it, or after every sibling when there is no anchor.
void placeBefore(Member& member, const Member* anchor)
{
    // The position is the one that the member has after the move. Among A B C D, putting A before
    // D means 3, not 4, because the siblings after A close up: B C A D. Putting D before B means
    // 2, the anchor's own place. The member must be a sibling of the anchor already.
    int position = siblingCount(member);
    if (anchor) {
        const int anchorAt = siblingPosition(*anchor);
        position = siblingPosition(member) < anchorAt ? anchorAt - 1 : anchorAt;
    }
    member.hierarchy()->placeAmongSiblings(&member, position);
}

} // namespace

std::vector<Member*> topMostMembers(const std::vector<Member*>& members)
{
    // All members are collected before any is judged, so a child listed ahead of its parent is
    // still left out. With A1 below A, the list A1, B, A, B gives B, A.
    const std::unordered_set<const Member*> chosen(members.begin(), members.end());
    std::unordered_set<const Member*> taken;
    std::vector<Member*> tops;
    for (Member* member : members) {
        bool below = false;
        for (const Member* above = member->parent(); above && !below; above = above->parent())
            below = chosen.contains(above);
        if (!below && taken.insert(member).second)
            tops.push_back(member);
    }
    return tops;
}

QString nameRefusal(const Dimension& dimension, const Member* member, const QString& name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return "A member needs a name.";
    // Names are unique across the cube; a dimension that belongs to no cube can be searched only
    // by itself. Finding `member` itself is no clash, so a member may keep its name.
    const Cube* cube = dimension.cube();
    const Member* holder = cube ? cube->memberByName(trimmed) : dimension.memberByName(trimmed);
    if (holder && holder != member)
        return QString("The name \"%1\" is already used in the dimension %2.")
            .arg(trimmed, holder->dimension()->name());
    return {};
}

QString freeMemberName(const Dimension& dimension, const QString& base)
{
    QString name = base;
    // Each try starts from `base` again, so "New Member" is followed by "New Member 2" and "New
    // Member 3". The number starts at 2 because the bare name counts as the first.
    for (int number = 2; !nameRefusal(dimension, nullptr, name).isEmpty(); ++number)
        name = QString("%1 %2").arg(base).arg(number);
    return name;
}

MemberEdit addMember(Dimension& dimension, Member* parent, const QString& name, const Member* after)
{
    // With an empty member list moveRefusal() judges the parent alone. Both checks come before
    // firstLevel(), which would otherwise leave a new hierarchy or level behind after a refusal.
    if (QString refusal = parent ? moveRefusal(dimension, {}, parent) : QString(); !refusal.isEmpty())
        return {nullptr, refusal};
    if (QString refusal = nameRefusal(dimension, nullptr, name); !refusal.isEmpty())
        return {nullptr, refusal};
    const QString trimmed = name.trimmed();
    auto made = std::make_unique<Member>(trimmed, trimmed);
    made->setNew(true);
    Member* added =
        parent ? parent->addChild(std::move(made)) : firstLevel(dimension).addMember(std::move(made));
    // The new member was added last, so moving it forward does not shift `after`: among A B C,
    // adding after A means position 2. An `after` that is no sibling is ignored and the member
    // stays last.
    if (after && after != added && after->parent() == parent && after->hierarchy() == added->hierarchy())
        added->hierarchy()->placeAmongSiblings(added, siblingPosition(*after) + 1);
    return {added, {}};
}

MemberEdit renameMember(Member& member, const QString& name)
{
    const QString trimmed = name.trimmed();
    // Copied before the rename, because the caption is compared with the old name afterwards. If
    // name and caption are both "Sales", renaming to "Revenue" changes both; a caption "Net sales"
    // stays.
    const QString old = member.name();
    if (const Dimension* owner = member.dimension())
        if (QString refusal = nameRefusal(*owner, &member, trimmed); !refusal.isEmpty())
            return {&member, refusal};
    if (trimmed == old)
        return {&member, {}};
    if (!member.setName(trimmed))
        return {&member, "A member needs a name."};
    if (member.caption() == old || member.caption().isEmpty())
        member.setCaption(trimmed);
    return {&member, {}};
}

int countWithDescendants(const std::vector<Member*>& members)
{
    int count = 0;
    for (const Member* top : topMostMembers(members))
        count += subtreeSize(*top);
    return count;
}

void removeMembers(Dimension& dimension, const std::vector<Member*>& members)
{
    // The topmost members are worked out before the first removal, so the loop never reaches a
    // member that already went with its ancestor.
    for (Member* top : topMostMembers(members))
        if (top->dimension() == &dimension)
            top->hierarchy()->removeMember(top);
}

int siblingPosition(const Member& member)
{
    if (const Member* parent = member.parent()) {
        for (int index = 1; index <= parent->childCount(); ++index)
            if (parent->child(index) == &member)
                return index;
        return 0;
    }
    const Level* level = member.level();
    for (int index = 1; level && index <= level->memberCount(); ++index)
        if (level->member(index) == &member)
            return index;
    // 0 stands for a member that is not found among its siblings or has no level.
    return 0;
}

int siblingCount(const Member& member)
{
    if (const Member* parent = member.parent())
        return parent->childCount();
    return member.level() ? member.level()->memberCount() : 0;
}

Member* siblingAt(const Dimension& dimension, const Member* parent, int position)
{
    if (parent)
        return parent->child(position);
    // Without a parent the siblings are those on the first level of the first hierarchy; other
    // hierarchies are not looked at.
    const Hierarchy* hierarchy = dimension.hierarchy(1);
    const Level* level = hierarchy ? hierarchy->level(1) : nullptr;
    return level ? level->member(position) : nullptr;
}

bool shiftAmongSiblings(Member& member, int offset)
{
    const int position = siblingPosition(member) + offset;
    return member.hierarchy() && member.hierarchy()->placeAmongSiblings(&member, position);
}

QString moveRefusal(const Dimension& dimension, const std::vector<Member*>& members, const Member* newParent)
{
    for (const Member* member : members)
        if (member->dimension() != &dimension)
            return belongsElsewhere(*member);
    // The first level is open to members of the dimension, measures included, so the nesting rules
    // below apply just to a real parent.
    if (!newParent)
        return {};
    if (newParent->dimension() != &dimension)
        return belongsElsewhere(*newParent);
    if (dimension.dimensionType() == DimensionType::Measures)
        return QString("Measures are not nested: the members of %1 stay on one level.").arg(dimension.name());
    for (const Member* member : members) {
        if (member == newParent)
            return QString("%1 cannot be placed under itself.").arg(member->name());
        if (member->contains(newParent))
            return QString("%1 cannot be placed under %2, which lies below it.")
                .arg(member->name(), newParent->name());
    }
    return {};
}

MemberEdit moveMembers(Dimension& dimension, const std::vector<Member*>& members, Member* newParent,
                       Member* before)
{
    if (QString refusal = moveRefusal(dimension, members, newParent); !refusal.isEmpty())
        return {nullptr, refusal};
    const std::vector<Member*> tops = topMostMembers(members);
    if (tops.empty())
        return {nullptr, "No member is chosen."};
    const std::unordered_set<const Member*> moving(tops.begin(), tops.end());
    const Member* anchor =
        before && before->parent() == newParent && before->dimension() == &dimension ? before : nullptr;
    // The anchor must stay put while the others are placed around it. Moving B and C before B
    // among A B C D makes D the anchor; if no sibling is left, the anchor is null and the members
    // go to the end.
    while (anchor && moving.contains(anchor))
        anchor = siblingAt(dimension, newParent, siblingPosition(*anchor) + 1);
    for (Member* member : tops) {
        if (member->parent() != newParent)
            member->hierarchy()->moveMember(member, newParent);
        // Placing one member after another before the same anchor, or at the end, keeps them in
        // the order given. The member has to be under its new parent first, as placeBefore() works
        // among siblings.
        placeBefore(*member, anchor);
    }
    return {tops.front(), {}};
}

MemberEdit moveOut(Dimension& dimension, Member& member)
{
    Member* parent = member.parent();
    if (!parent)
        return {nullptr, QString("%1 lies on the first level already.").arg(member.name())};
    Member* grandparent = parent->parent();
    // The sibling after the parent serves as the anchor. If the parent is the last one, this is
    // null and the member goes to the end, which is again just after the parent.
    return moveMembers(dimension, {&member}, grandparent,
                       siblingAt(dimension, grandparent, siblingPosition(*parent) + 1));
}

} // namespace quorlin

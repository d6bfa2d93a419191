#pragma once

#include "platform/cube/Dimension.h"

#include <QString>

#include <vector>

namespace quorlin {

/// The edits that the member editor makes to a dimension's member tree, kept apart from any window so
/// that they can be checked on their own. Each edit either happens whole or is refused with a reason in
/// words the user can read, and nothing changes then.
///
/// Siblings are the members of the first level (for a member without parent) or a parent's children.
/// Members of the measures dimension stay on the first level: they may be reordered but never nested.

/// What an edit did: the member it made or changed, or why it was refused.
struct MemberEdit {
    Member* member = nullptr;
    QString refusal;

    bool done() const { return refusal.isEmpty(); }
};

/// Why `member` (null for a new member) may not take the name, or empty when it may: a name must not be
/// blank, and no other member of the cube may hold it (see `Cube::memberNameUsedIn`).
QString nameRefusal(const Dimension& dimension, const Member* member, const QString& name);
/// `base` when no member of the cube holds it, else the first free one of "base 2", "base 3" and so on.
QString freeMemberName(const Dimension& dimension, const QString& base);

/// Adds a member named `name` (trimmed), its caption the same: under `parent`, or on the first level when
/// it is null; just after the sibling `after` when one is given, else after every sibling. A dimension
/// without hierarchy or level gets them first, named as the wizard names a new dimension's.
MemberEdit addMember(Dimension& dimension, Member* parent, const QString& name,
                     const Member* after = nullptr);
/// Renames the member to `name` (trimmed). A caption that read as the old name follows the new one; a
/// caption that differs (the cell text as captured) stays.
MemberEdit renameMember(Member& member, const QString& name);

/// The members without an ancestor among them, in the order given, each once: the ones that an edit of
/// all of them moves or removes, the others going along.
std::vector<Member*> topMostMembers(const std::vector<Member*>& members);
/// The members and everything below them; with `members` only the top ones count, those below another
/// of them go with it. For a warning before `removeMembers`.
int countWithDescendants(const std::vector<Member*>& members);
/// Removes the members with their descendants; a member below another of them goes with that one.
void removeMembers(Dimension& dimension, const std::vector<Member*>& members);

/// The member's place among its siblings, 1 for the first.
int siblingPosition(const Member& member);
int siblingCount(const Member& member);
/// The child of `parent` (a member of the first level when null) at `position`, 1-based; null outside.
Member* siblingAt(const Dimension& dimension, const Member* parent, int position);
/// Moves the member `offset` places among its siblings; false, and nothing moves, past either end.
bool shiftAmongSiblings(Member& member, int offset);

/// Why the members may not go under `newParent` (to the first level when null), or empty when they may:
/// a member of another dimension, a member of the measures dimension given a parent, or a parent that is
/// one of the members or lies below one.
QString moveRefusal(const Dimension& dimension, const std::vector<Member*>& members, const Member* newParent);
/// Places the members under `newParent` (on the first level when null), in the order given, just before
/// `before` (one of the new siblings; a member among those moved stands for the next one that is not),
/// or after every sibling when it is null. Members below another of them travel with it. `member` of the
/// result is the first member placed.
MemberEdit moveMembers(Dimension& dimension, const std::vector<Member*>& members, Member* newParent,
                       Member* before = nullptr);
/// Takes the member out of its parent to just after that parent among the parent's siblings.
MemberEdit moveOut(Dimension& dimension, Member& member);

} // namespace quorlin

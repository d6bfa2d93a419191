#pragma once

#include <QString>

#include <memory>
#include <unordered_map>
#include <vector>

namespace quorlin {

class Cube;
class Hierarchy;
class Member;

/// A level of a hierarchy: the members that lie at one depth, in the order they were added, and the
/// level's properties. Its name is the collective name that the wizard shows for the group; names need not
/// be unique (see `Hierarchy::levelByName`).
///
/// A property is a name with a text for each member of the level, typed into the level property editor;
/// a member without a value reads as empty. Indexes are 1-based.
class Level {
public:
    explicit Level(const QString& name = {});
    ~Level();
    Level(const Level&) = delete;
    Level& operator=(const Level&) = delete;

    QString name() const { return m_name; }
    void setName(const QString& name);
    QString description() const { return m_description; }
    void setDescription(const QString& description);

    /// Null until the level is added to a hierarchy.
    Hierarchy* hierarchy() const { return m_hierarchy; }
    /// The level's place in its hierarchy, 1 for the first; 0 outside one.
    int number() const;

    int memberCount() const { return int(m_members.size()); }
    /// Null outside 1 to `memberCount`.
    Member* member(int index) const;
    /// Adds a member without parent to the first level of a hierarchy; members of lower levels are added
    /// under their parent (`Member::addChild`). Null, and the member is dropped, when the level is not the
    /// first or the member's name is refused as in `Member::setName`; the capture stops at that answer.
    /// Throws Error while the level belongs to no dimension, since a name can only be checked there.
    Member* addMember(std::unique_ptr<Member> member);

    int propertyCount() const { return int(m_properties.size()); }
    /// Empty outside 1 to `propertyCount`.
    QString propertyName(int index) const;
    /// False for an empty name or one that the level already has (compared as `nameKey` does).
    bool addProperty(const QString& name);
    bool removeProperty(const QString& name);
    bool renameProperty(const QString& name, const QString& newName);
    QString propertyValue(const QString& property, const Member* member) const;
    /// False when the level has no such property or the member lies in another level.
    bool setPropertyValue(const QString& property, const Member* member, const QString& value);

private:
    friend class Hierarchy;
    friend class Member;

    struct Property {
        QString name;
        std::unordered_map<const Member*, QString> values;
    };

    /// Takes a new member in, under `parent` when given, and makes it known to its dimension.
    Member* adopt(std::unique_ptr<Member> member, Member* parent);
    /// Appends a member that moves here from another level, its links and names as they are.
    void place(std::unique_ptr<Member> member);
    /// Gives a member up with its property values, leaving its links as they are.
    std::unique_ptr<Member> release(Member* member);
    Property* property(const QString& name);
    const Property* property(const QString& name) const;
    void markChanged();

    QString m_name;
    QString m_description;
    Hierarchy* m_hierarchy = nullptr;
    std::vector<std::unique_ptr<Member>> m_members;
    std::vector<Property> m_properties;
};

} // namespace quorlin

#pragma once

#include <QString>

#include <memory>
#include <vector>

namespace quorlin {

class Cube;
class Dimension;
class Hierarchy;
class Level;

/// A member of a dimension: a measure, a period or a category item. It lies in one level of a hierarchy;
/// its children lie in the level below (made when the first child needs it) and are owned by that level,
/// like every member. A member's name is unique in its cube (see `nameKey`); the caption is the cell text
/// as captured, which the fact table and the report use.
///
/// A member is created on its own, given its name and texts, and then added: to the first level with
/// `Level::addMember`, or under a parent with `addChild`. Changes to a member of a cube mark the cube
/// changed. Indexes are 1-based.
class Member {
public:
    explicit Member(const QString& name = {}, const QString& caption = {});
    ~Member();
    Member(const Member&) = delete;
    Member& operator=(const Member&) = delete;

    QString name() const { return m_name; }
    /// False, and nothing changes, for an empty name or one that another member of the cube holds (of the
    /// dimension while it belongs to no cube). Calculations that refer to the member follow the new name.
    bool setName(const QString& name);
    QString caption() const { return m_caption; }
    void setCaption(const QString& caption);
    QString description() const { return m_description; }
    void setDescription(const QString& description);
    /// Set by the capture on the members it makes; the definition only keeps it.
    bool isNew() const { return m_isNew; }
    void setNew(bool isNew);
    /// A measure's position on its sheet (1, 2, ...); 0 when none was given.
    int orderNumber() const { return m_orderNumber; }
    void setOrderNumber(int orderNumber);

    /// "[Dimension].[Member]", escaped as `bracketed` does; what `Cube::memberByPath` takes back. Without a
    /// dimension, `mdxName`.
    QString fullPathI() const;
    /// "[Member]": the reference inside its dimension that generated formulas use.
    QString mdxName() const;

    /// Null for a member of the first level.
    Member* parent() const { return m_parent; }
    int childCount() const { return int(m_children.size()); }
    /// Null outside 1 to `childCount`.
    Member* child(int index) const;
    /// Whether `other` is this member or lies below it.
    bool contains(const Member* other) const;
    /// Places `child` in the level below this member's, making that level when there is none. Null, and
    /// the child is dropped, when its name is refused as in `setName`. Throws Error for a member that lies
    /// in no level.
    Member* addChild(std::unique_ptr<Member> child);

    Level* level() const { return m_level; }
    Hierarchy* hierarchy() const;
    Dimension* dimension() const;
    Cube* cube() const;

private:
    friend class Level;
    friend class Hierarchy;

    void markChanged();

    QString m_name;
    QString m_caption;
    QString m_description;
    bool m_isNew = false;
    int m_orderNumber = 0;
    Level* m_level = nullptr;
    Member* m_parent = nullptr;
    std::vector<Member*> m_children;
};

} // namespace quorlin

#pragma once

#include "platform/cube/Hierarchy.h"
#include "platform/cube/Level.h"
#include "platform/cube/Member.h"
#include "platform/cube/SheetRangeList.h"

#include <QHash>
#include <QStringList>

#include <memory>
#include <optional>
#include <unordered_set>
#include <vector>

namespace quorlin {

class Cube;

/// The codes that the definition gives the kinds of dimension.
enum class DimensionType { Time = 1, Measures = 2, Category = 3 };

/// A dimension of the cube: its hierarchies with their members, and where the members came from: the
/// worksheets they were captured on and one member range per worksheet. When `useSheetNames` is set the
/// members are those sheets' names, and at most one dimension of a cube has it.
///
/// The dimension finds its members by name without scanning: it keeps every member of every hierarchy in
/// an index keyed by `nameKey`. Indexes are 1-based.
class Dimension {
public:
    explicit Dimension(const QString& name = {}, DimensionType type = DimensionType::Category);
    ~Dimension();
    Dimension(const Dimension&) = delete;
    Dimension& operator=(const Dimension&) = delete;

    QString name() const { return m_name; }
    /// False, and nothing changes, for an empty name or one that another dimension of the cube holds.
    /// Member paths and calculations that refer to the dimension follow the new name.
    bool setName(const QString& name);
    QString description() const { return m_description; }
    void setDescription(const QString& description);
    DimensionType dimensionType() const { return m_type; }
    void setDimensionType(DimensionType type);
    /// Kept for the cube builder: set for time and category dimensions.
    bool nonMeasuresFlag() const { return m_nonMeasures; }
    void setNonMeasuresFlag(bool nonMeasures);

    /// Null until the dimension is added to a cube.
    Cube* cube() const { return m_cube; }

    Hierarchy* addHierarchy(std::unique_ptr<Hierarchy> hierarchy);
    int hierarchyCount() const { return int(m_hierarchies.size()); }
    /// Null outside 1 to `hierarchyCount`.
    Hierarchy* hierarchy(int index) const;

    /// The members of the first hierarchy, every level; 0 before the first capture.
    int memberCount() const;
    /// The members of every hierarchy.
    int totalMemberCount() const { return int(m_membersByKey.size()); }
    Member* memberByName(const QString& name) const;
    /// Takes "[Dimension].[Member]" (this dimension's name) or "[Member]", letter case and blanks aside, as
    /// `resolvePath` reads them. Null when the path names no member of this dimension.
    Member* memberByPath(const QString& path) const;

    /// The worksheets that the members are captured from, in the order the user chose them.
    QStringList sheets() const { return m_sheets; }
    void setSheets(const QStringList& sheets);
    bool useSheetNames() const { return m_useSheetNames; }
    /// Setting it clears it on the cube's other dimensions.
    void setUseSheetNames(bool useSheetNames);

    /// Member ranges, one per worksheet (see `SheetRangeList`).
    void setSheetRange(const DataRange& range);
    std::optional<DataRange> sheetRangeFor(const QString& sheetName) const
    {
        return m_sheetRanges.find(sheetName);
    }
    int sheetRangeCount() const { return m_sheetRanges.count(); }
    std::optional<DataRange> sheetRange(int index) const { return m_sheetRanges.at(index); }
    void removeSheetRange(const QString& sheetName);
    /// Every member range, one line each beginning with its sheet's name and "!", lines joined by carriage
    /// return and line feed.
    QString rangeText() const { return m_sheetRanges.text(); }

private:
    friend class Cube;
    friend class Hierarchy;
    friend class Level;
    friend class Member;

    /// Whether a member may take the name: not empty, and held by no member but `except` in the cube (in
    /// this dimension while it belongs to no cube).
    bool isMemberNameFree(const QString& name, const Member* except) const;
    void indexMember(Member* member);
    void renameMember(Member* member, const QString& newName);
    /// The members are about to be destroyed: forget them, and have the cube forget them.
    void forgetMembers(const std::vector<Member*>& members, const std::unordered_set<const Member*>& doomed);
    std::vector<Member*> allMembers() const;
    void markChanged();

    QString m_name;
    QString m_description;
    DimensionType m_type;
    bool m_nonMeasures = false;
    Cube* m_cube = nullptr;
    std::vector<std::unique_ptr<Hierarchy>> m_hierarchies;
    QHash<QString, Member*> m_membersByKey;
    QStringList m_sheets;
    bool m_useSheetNames = false;
    SheetRangeList m_sheetRanges;
};

} // namespace quorlin

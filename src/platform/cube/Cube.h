#pragma once

#include "platform/cube/CalculatedCell.h"
#include "platform/cube/CalculationIndex.h"
#include "platform/cube/CubeFile.h"
#include "platform/cube/CubeWatcher.h"
#include "platform/cube/Dimension.h"
#include "platform/cube/SheetRangeList.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <unordered_set>
#include <vector>

namespace quorlin {

/// The cube definition that the wizard edits: its dimensions, their members, the report range of each
/// worksheet and the calculated cells. One cube is current at a time; the wizard, the editors, the build,
/// the load, the validation and the rule examination all read and change it.
///
/// Names. A member's name is unique in the cube and a dimension's in its cube; all names compare as
/// `nameKey` does. A member's path is "[Dimension].[Member]" (`Member::fullPathI`), escaped as
/// `bracketed` does, and `memberByPath` takes it back. Lookups by name or path use indexes, not scans.
///
/// Calculated cells are listed by falling solve order, the later added first among equal ones, so the
/// rule list, which shows them from the last to the first, reads solve orders 1, 2, 3 from the top; after
/// `renumberSolveOrders` a redraw shows the order the user made. A calculated cell covers a cell of the
/// cube (one member per dimension) when every member it pins is that cell's member of the same dimension;
/// a pin covers its member alone, not the member's descendants, since a report rule computes one cell and
/// the cube aggregates parents itself. An entry without a pin covers the whole dimension.
///
/// Removing members or a dimension removes every calculated cell that refers to them (as target, as a
/// pinned member or in its formula): such a calculation can no longer be built, and nothing is left
/// pointing at what is gone. Every change marks the cube changed; saving does not clear the mark (the
/// wizard does after a build). Each change also counts up `revision` and tells the cube's watchers (see
/// `CubeWatcher`), so that an editor or the autosave can follow changes made elsewhere.
///
/// Indexes are 1-based, as the wizard counts; an index out of range gives null.
class Cube {
public:
    explicit Cube(const QString& name = {});
    ~Cube();
    Cube(const Cube&) = delete;
    Cube& operator=(const Cube&) = delete;

    QString name() const { return m_name; }
    void setName(const QString& name);
    QString description() const { return m_description; }
    void setDescription(const QString& description);
    bool changed() const { return m_changed; }
    /// Setting the mark counts as a change; clearing it does not, since the contents stay as they are.
    void setChanged(bool changed);
    /// Counts every change since the cube was made; equal revisions mean equal contents.
    std::uint64_t revision() const { return m_revision; }
    /// The watcher is told of every change until it is removed or the cube is destroyed. Adding one twice
    /// registers it once.
    void addWatcher(CubeWatcher* watcher);
    void removeWatcher(CubeWatcher* watcher);
    /// The cube can be edited only in free form.
    bool freeForm() const { return m_freeForm; }
    void setFreeForm(bool freeForm);

    int dimensionCount() const { return int(m_dimensions.size()); }
    Dimension* dimension(int index) const;
    Dimension* dimensionByName(const QString& name) const;
    /// The first dimension of that type, or null.
    Dimension* measuresDimension() const { return dimensionOfType(DimensionType::Measures); }
    Dimension* timeDimension() const { return dimensionOfType(DimensionType::Time); }
    bool hasTimeDimension() const { return timeDimension(); }
    Dimension* dimensionOfType(DimensionType type) const;
    /// Appends the dimension. Throws Error, changing nothing, when it has no name, when another dimension
    /// has its name, or when one of its members has a name that the cube already holds.
    Dimension* addDimension(std::unique_ptr<Dimension> dimension);
    /// Removes the dimension with its members and the calculated cells that refer to them.
    void removeDimension(Dimension* dimension);

    Member* memberByName(const QString& name) const;
    /// The name of the dimension that holds a member of that name; empty when none does.
    QString memberNameUsedIn(const QString& name) const;
    /// Takes "[Dimension].[Member]" or "[Member]", letter case and blanks aside, as `resolvePath` reads
    /// them; null when the path names no member. The answers are remembered until the cube changes.
    Member* memberByPath(const QString& path) const;

    /// The report range of each worksheet (see `SheetRangeList`).
    std::optional<DataRange> reportRange(const QString& sheetName) const
    {
        return m_reportRanges.find(sheetName);
    }
    void setReportRange(const DataRange& range);
    void removeReportRange(const QString& sheetName);
    int reportRangeCount() const { return m_reportRanges.count(); }
    std::optional<DataRange> reportRangeAt(int index) const { return m_reportRanges.at(index); }

    int calculatedCellCount() const { return m_calculations.count(); }
    /// In list order: falling solve order.
    CalculatedCell* calculatedCell(int index) const { return m_calculations.at(index); }
    CalculatedCell* calculatedCellByName(const QString& name) const { return m_calculations.byName(name); }
    /// The cells whose target is the member at the path, in list order; empty when none or no such member.
    std::vector<CalculatedCell*> calculatedCellsForMember(const QString& path) const;
    /// The enabled calculated cell of highest solve order that covers the cell of these members, one per
    /// dimension in any order (null items are ignored); null when none does.
    CalculatedCell* calculatedCellFor(std::span<const Member* const> members) const
    {
        return m_calculations.covering(members);
    }
    /// Takes the cell in; a cell without a cube gets this one first. Throws Error, and the cell is dropped,
    /// when its name is empty or another calculated cell has it.
    CalculatedCell* addCalculatedCell(std::unique_ptr<CalculatedCell> cell);
    void removeCalculatedCell(CalculatedCell* cell);
    void removeAllCalculatedCells();
    /// Gives the cells named, from the top of the rule list down, solve orders 1, 2, 3 and so on. Throws
    /// Error, changing nothing, when a name names no calculated cell.
    void renumberSolveOrders(const QStringList& cellNamesFromTop);

    /// Writes the definition (see `writeCubeFile`).
    void saveToFile(const QString& path, CubeFileKind kind) const;
    /// Replaces the whole definition by the file's. A cube read from a store extract is unchanged; one read
    /// from the autosave file is marked changed, since what it holds was never stored. Throws Error when the
    /// file cannot be read (see `readCubeFile`), and the cube stays as it was.
    void loadFromFile(const QString& path, CubeFileKind kind);

private:
    friend class CalculatedCell;
    friend class Dimension;

    /// Cells that name this cube but are not yet added; they lose their references to what is removed.
    void bind(CalculatedCell* cell) { m_boundCells.insert(cell); }
    void unbind(CalculatedCell* cell) { m_boundCells.erase(cell); }
    void calculatedCellChanged(CalculatedCell* cell, CalculatedCell::Change change);
    /// These members, or the dimension, are about to be destroyed.
    void forgetReferences(const std::unordered_set<const Member*>& members, const Dimension* dimension);
    void drop(std::vector<std::unique_ptr<CalculatedCell>> cells);
    void discardContents();
    void noteChange();
    void adopt(Cube& other);

    QString m_name;
    QString m_description;
    bool m_changed = false;
    std::uint64_t m_revision = 0;
    std::vector<CubeWatcher*> m_watchers;
    bool m_freeForm = false;
    std::vector<std::unique_ptr<Dimension>> m_dimensions;
    SheetRangeList m_reportRanges;
    CalculationIndex m_calculations;
    std::unordered_set<CalculatedCell*> m_boundCells;
    /// What `memberByPath` answered at revision `m_pathsRevision`, up to a bound.
    static constexpr qsizetype kRememberedPaths = 100'000;
    mutable QHash<QString, Member*> m_membersByPath;
    mutable std::uint64_t m_pathsRevision = 0;
};

} // namespace quorlin

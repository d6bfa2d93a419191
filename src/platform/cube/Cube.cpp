/*
 * Holds the dimensions, calculated cells and report ranges, checks names when dimensions and cells
 * join, and keeps the references between them valid. `noteChange` raises the revision and tells
 * the watchers; the revision also makes `memberByPath` discard its remembered answers. Before
 * members or dimensions are destroyed, `forgetReferences` or `discardContents` has to run:
 * affected cells that the cube owns are dropped, while bound cells waiting to be added turn their
 * references into text. Loading reads a second cube and moves its contents in through `adopt`.
 */
#include "platform/cube/Cube.h"

#include "platform/cube/MemberPath.h"
#include "platform/cube/NameKey.h"
#include "platform/system/Error.h"

#include <algorithm>
#include <utility>

namespace quorlin {

Cube::Cube(const QString& name) : m_name(name) {}

Cube::~Cube()
{
    // The list is emptied first, so a watcher that removes itself during the callback does not
    // disturb this loop.
    for (CubeWatcher* watcher : std::exchange(m_watchers, {}))
        watcher->cubeDestroyed();
    // The dimensions still exist here, so the waiting cells can write out the names they refer to.
    // With their cube set to null, their destructors will not call `unbind` on this one.
    for (CalculatedCell* cell : m_boundCells) {
        cell->forgetAll();
        cell->m_cube = nullptr;
    }
}

void Cube::setChanged(bool changed)
{
    if (changed)
        noteChange();
    else
        m_changed = false;
}

void Cube::addWatcher(CubeWatcher* watcher)
{
    if (std::find(m_watchers.begin(), m_watchers.end(), watcher) == m_watchers.end())
        m_watchers.push_back(watcher);
}

void Cube::removeWatcher(CubeWatcher* watcher)
{
    std::erase(m_watchers, watcher);
}

void Cube::noteChange()
{
    m_changed = true;
    // Raised before the watchers are told, so a path that they look up is resolved afresh.
    ++m_revision;
    for (CubeWatcher* watcher : m_watchers)
        watcher->cubeChanged();
}

void Cube::setName(const QString& name)
{
    m_name = name;
    noteChange();
}

void Cube::setDescription(const QString& description)
{
    m_description = description;
    noteChange();
}

void Cube::setFreeForm(bool freeForm)
{
    m_freeForm = freeForm;
    noteChange();
}

Dimension* Cube::dimension(int index) const
{
    return index >= 1 && index <= dimensionCount() ? m_dimensions[index - 1].get() : nullptr;
}

Dimension* Cube::dimensionByName(const QString& name) const
{
    const QString key = nameKey(name);
    for (const auto& each : m_dimensions)
        if (nameKey(each->name()) == key)
            return each.get();
    return nullptr;
}

Dimension* Cube::dimensionOfType(DimensionType type) const
{
    for (const auto& each : m_dimensions)
        if (each->dimensionType() == type)
            return each.get();
    return nullptr;
}

Dimension* Cube::addDimension(std::unique_ptr<Dimension> dimension)
{
    if (dimension->name().trimmed().isEmpty())
        throw Error("Cube", QString("A dimension of the cube %1 needs a name").arg(m_name));
    if (dimensionByName(dimension->name()))
        throw Error("Cube", QString("The cube %1 has a dimension %2 already").arg(m_name, dimension->name()));
    // A member name must be free in the whole cube, not just in its dimension, because
    // `memberByName` returns the first match over all dimensions.
    for (const Member* member : dimension->allMembers())
        if (const QString holder = memberNameUsedIn(member->name()); !holder.isEmpty())
            throw Error("Cube",
                        QString("The dimension %1 cannot join the cube %2: its member %3 has the name "
                                "of a member of %4")
                            .arg(dimension->name(), m_name, member->name(), holder));
    dimension->m_cube = this;
    // A newcomer that uses sheet names takes that role over from the dimensions already here.
    if (dimension->useSheetNames())
        for (const auto& each : m_dimensions)
            each->m_useSheetNames = false;
    m_dimensions.push_back(std::move(dimension));
    noteChange();
    return m_dimensions.back().get();
}

void Cube::removeDimension(Dimension* dimension)
{
    const auto found =
        std::find_if(m_dimensions.begin(), m_dimensions.end(),
                     [&](const std::unique_ptr<Dimension>& held) { return held.get() == dimension; });
    if (found == m_dimensions.end())
        return;
    const std::vector<Member*> members = dimension->allMembers();
    forgetReferences({members.begin(), members.end()}, dimension);
    m_dimensions.erase(found);
    // Needed although `forgetReferences` has noted a change: a watcher told then may have looked
    // up paths, and the new revision discards remembered pointers into the dimension just
    // destroyed.
    noteChange();
}

Member* Cube::memberByName(const QString& name) const
{
    for (const auto& each : m_dimensions)
        if (Member* member = each->memberByName(name))
            return member;
    return nullptr;
}

QString Cube::memberNameUsedIn(const QString& name) const
{
    const Member* member = memberByName(name);
    return member ? member->dimension()->name() : QString();
}

Member* Cube::memberByPath(const QString& path) const
{
    // The load and the checks ask for the same few paths cell after cell; any change may alter the answer.
    if (m_pathsRevision != m_revision || m_membersByPath.size() >= kRememberedPaths) {
        m_membersByPath.clear();
        m_pathsRevision = m_revision;
    }
    // Tested through the iterator, since null is a remembered answer too: a path that names
    // nothing is not resolved anew each time.
    if (const auto found = m_membersByPath.constFind(path); found != m_membersByPath.constEnd())
        return *found;
    Member* member = resolvePath(path, [this](const QStringList& names) -> Member* {
        // One name is looked up in the whole cube, two as dimension and member; any other number
        // gives null.
        if (names.size() == 1)
            return memberByName(names[0]);
        const Dimension* dimension = names.size() == 2 ? dimensionByName(names[0]) : nullptr;
        return dimension ? dimension->memberByName(names[1]) : nullptr;
    });
    m_membersByPath.insert(path, member);
    return member;
}

void Cube::setReportRange(const DataRange& range)
{
    m_reportRanges.set(range);
    noteChange();
}

void Cube::removeReportRange(const QString& sheetName)
{
    if (m_reportRanges.remove(sheetName))
        noteChange();
}

std::vector<CalculatedCell*> Cube::calculatedCellsForMember(const QString& path) const
{
    const Member* member = memberByPath(path);
    return member ? m_calculations.forTarget(member) : std::vector<CalculatedCell*>();
}

CalculatedCell* Cube::addCalculatedCell(std::unique_ptr<CalculatedCell> cell)
{
    if (cell->name().trimmed().isEmpty())
        throw Error("Cube", QString("A calculated cell of the cube %1 needs a name").arg(m_name));
    if (calculatedCellByName(cell->name()))
        throw Error("Cube",
                    QString("The cube %1 has a calculated cell %2 already").arg(m_name, cell->name()));
    // Returns early for a cell that was made for this cube, so this call alone does not read its
    // formula again.
    cell->setCube(this);
    // Read again, so that a cell that lost references while it waited takes up members now present.
    cell->m_formula.read(cell->formula(), this);
    // A held cell must not stay bound: `forgetReferences` destroys the affected held cells and
    // then walks the bound ones.
    unbind(cell.get());
    cell->m_inCube = true;
    CalculatedCell* added = cell.get();
    m_calculations.add(std::move(cell));
    noteChange();
    return added;
}

void Cube::removeCalculatedCell(CalculatedCell* cell)
{
    std::vector<std::unique_ptr<CalculatedCell>> taken;
    taken.push_back(m_calculations.take(cell));
    if (!taken.front())
        return;
    drop(std::move(taken));
    noteChange();
}

void Cube::removeAllCalculatedCells()
{
    drop(m_calculations.takeAll());
    noteChange();
}

void Cube::renumberSolveOrders(const QStringList& cellNamesFromTop)
{
    std::vector<CalculatedCell*> cells;
    // All names are resolved before any order is set, so an unknown name throws with the cube
    // unchanged.
    for (const QString& name : cellNamesFromTop) {
        cells.push_back(calculatedCellByName(name));
        if (!cells.back())
            throw Error("Cube", QString("The cube %1 has no calculated cell %2").arg(m_name, name));
    }
    for (std::size_t position = 0; position < cells.size(); ++position)
        cells[position]->setSolveOrder(int(position) + 1);
}

void Cube::saveToFile(const QString& path, CubeFileKind kind) const
{
    writeCubeFile(*this, path, kind);
}

void Cube::loadFromFile(const QString& path, CubeFileKind kind)
{
    // Read into a cube of its own, so this one keeps its contents if reading throws.
    const std::unique_ptr<Cube> loaded = readCubeFile(path);
    adopt(*loaded);
    noteChange();
    // Set after `noteChange`, which raises the flag: a cube loaded from an autosave counts as
    // changed, any other as unchanged.
    m_changed = kind == CubeFileKind::Autosave;
}

void Cube::calculatedCellChanged(CalculatedCell* cell, CalculatedCell::Change change)
{
    // No index is keyed by solve order, so a new one only marks the list for sorting. Names and
    // references are keys, so the cell is filed again; a `Text` change needs neither.
    if (change == CalculatedCell::Change::Order)
        m_calculations.solveOrderChanged();
    else if (change != CalculatedCell::Change::Text)
        m_calculations.update(cell);
    noteChange();
}

void Cube::forgetReferences(const std::unordered_set<const Member*>& members, const Dimension* dimension)
{
    drop(m_calculations.takeReferringTo(members, dimension));
    for (CalculatedCell* cell : m_boundCells)
        cell->forget(members, dimension);
    noteChange();
}

void Cube::drop(std::vector<std::unique_ptr<CalculatedCell>> cells)
{
    // Taken out of the cube, the cells are destroyed as cells of no cube.
    for (const auto& cell : cells) {
        cell->m_inCube = false;
        cell->m_cube = nullptr;
    }
}

void Cube::discardContents()
{
    // Done before the dimensions are cleared, because the waiting cells need their names to turn
    // references into text.
    for (CalculatedCell* cell : m_boundCells)
        cell->forgetAll();
    drop(m_calculations.takeAll());
    m_dimensions.clear();
    m_reportRanges = {};
}

void Cube::adopt(Cube& other)
{
    discardContents();
    m_name = other.m_name;
    m_description = other.m_description;
    m_freeForm = other.m_freeForm;
    m_reportRanges = std::move(other.m_reportRanges);
    m_dimensions = std::move(other.m_dimensions);
    for (const auto& each : m_dimensions)
        each->m_cube = this;
    // The index is keyed by object addresses, which stay the same when the owning pointers move,
    // so only the cells' cube pointers need setting.
    m_calculations = std::move(other.m_calculations);
    for (int index = 1; index <= calculatedCellCount(); ++index)
        calculatedCell(index)->m_cube = this;
    other.m_dimensions.clear();
    other.m_calculations = CalculationIndex();
}

} // namespace quorlin

#include "build/FactLoad.h"

#include "build/CorrectedCoordinates.h"
#include "build/FactWriter.h"
#include "build/ReportCells.h"
#include "build/ReportOrientation.h"
#include "foundation/AddressString.h"
#include "foundation/CoordinateLookup.h"
#include "foundation/CubeFiles.h"
#include "foundation/FlagScope.h"
#include "foundation/SharedState.h"
#include "foundation/WaitCursor.h"
#include "platform/cube/Cube.h"
#include "platform/cube/NameKey.h"
#include "platform/olap/FactTable.h"
#include "platform/sheet/Application.h"
#include "platform/sheet/Workbook.h"
#include "platform/sheet/Worksheet.h"
#include "platform/system/Error.h"
#include "platform/system/Prompts.h"

#include <QHash>
#include <QPointer>

#include <memory>
#include <optional>
#include <vector>

namespace quorlin {
namespace {

const QString kNoDimensions = QStringLiteral("Verification cannot take place because there are one or more "
                                             "dimensions that do not exist in the worksheet");

LoadResult reportFailure(Prompts& prompts, const QString& message)
{
    prompts.error(message);
    return {LoadStatus::Failed, message, 0};
}

Range reportRangeOf(const SharedState& state, const QString& sheetName)
{
    const std::optional<DataRange> recorded = state.theCube->reportRange(sheetName);
    if (!recorded || !isValidRange(state, recorded->address))
        return {};
    return stringToRange(state, recorded->address);
}

/// The cube database or the definition's columns failed the load: the user can mend that, so it is told
/// in a message rather than taken for an unexpected error.
struct WriteFailure {
    QString message;
};

template <typename Work>
auto writing(Work work)
{
    try {
        return work();
    } catch (const Error& error) {
        throw WriteFailure{error.description()};
    }
}

/// The walk reads the clock once in this many cells, since reading it costs more than most cells do:
/// events run at the first reading once they are due.
constexpr qint64 kCellsBetweenClocks = 16;

/// A figure's place in the fact table, as the writer numbers its members and measure column.
struct FactPlace {
    qsizetype members;
    int measure;
};

/// One walk over one sheet's cells. The progress hears of the end however the walk leaves.
class SheetWalk {
public:
    SheetWalk(SharedState& state, Prompts& prompts, LoadProgress& progress, const QString& sheetName,
              bool loadParents, FactWriter& writer)
        : m_state(state),
          m_cube(*state.theCube),
          m_prompts(prompts),
          m_progress(progress),
          m_sheetName(sheetName),
          m_loadParents(loadParents),
          m_writer(writer),
          m_valuesBefore(writer.rowsAdded() + writer.rowsUpdated()),
          m_lookup(state)
    {
    }

    ~SheetWalk()
    {
        if (m_started && !m_finished)
            m_progress.finish(LoadStatus::Failed);
    }

    SheetWalk(const SheetWalk&) = delete;
    SheetWalk& operator=(const SheetWalk&) = delete;

    LoadResult walk(const Range& cells);

private:
    enum class Outcome { Handled, SheetLost, LookupFailed };

    /// The walked sheet is lost when its workbook closed, or when its name finds another sheet: the
    /// figures and the labels must come from the same sheet.
    Outcome handle(Worksheet* sheet, CellAddress cell);
    /// Through the coordinates, as a corrected cell must go.
    std::optional<Outcome> placeCorrected(Worksheet& sheet, CellAddress cell,
                                          std::optional<FactPlace>& place);
    CellCoordinates coordinatesOf(Worksheet& sheet, CellAddress cell);
    /// By the members themselves, one for each dimension in the cube's order.
    std::optional<FactPlace> placeOf(const std::vector<Member*>& members);
    std::optional<FactPlace> placeOf(const CellCoordinates& coordinates);
    /// Of `m_placed`.
    std::optional<FactPlace> place();
    bool sheetFound(const Worksheet& walked);
    const Dimension* dimensionNamed(const QString& name);
    const Member* memberAt(const Dimension& dimension, const QString& path);
    /// The dimension's index in the cube (1-based), 0 when it is not there.
    int indexOf(const Dimension& dimension) const;
    struct DimensionColumns {
        bool known = false;
        bool measures = false;
        /// The indexes of the writer's dimension columns that hold the dimension's members.
        std::vector<qsizetype> columns;
    };
    const DimensionColumns& columnsAt(int index);
    /// The writer's number for the measure column of the member's caption; kNoCaption when its caption is
    /// empty, so that it names no column, and kNotAsked before the writer has been asked.
    int measureOf(const Member& measure);
    static constexpr int kNoCaption = -1;
    static constexpr int kNotAsked = -2;
    /// The writer's number for the members of `m_columnMembers`.
    qsizetype membersOfColumns();
    void stepProgress(qint64 handled, qint64 total);
    LoadResult end(LoadStatus status, const QString& message = {});
    /// Leaves the table as the walk found it.
    LoadResult fail(const QString& message);

    SharedState& m_state;
    const Cube& m_cube;
    Prompts& m_prompts;
    LoadProgress& m_progress;
    QString m_sheetName;
    bool m_loadParents;
    FactWriter& m_writer;
    /// What the writer had written for earlier sheets: the result tells this sheet's values only.
    qint64 m_valuesBefore;
    CoordinateLookup m_lookup;
    /// The sheet found by its name when last asked.
    QPointer<Worksheet> m_found;
    /// Only events can change the cube: what was found in it holds until events run again. The writer's
    /// numbers hold for longer, but the members they were found for may go while events run.
    QHash<QString, const Dimension*> m_dimensions;
    QHash<std::pair<const Dimension*, QString>, const Member*> m_members;
    /// By the dimension's index in the cube, less one.
    std::vector<DimensionColumns> m_columnsAt;
    QHash<const Member*, int> m_measures;
    QHash<QList<const Member*>, qsizetype> m_rows;
    /// Reused from figure to figure: the members that the lookup gave, each with its dimension's index
    /// in the cube, and the member of each dimension column.
    std::vector<Member*> m_cellMembers;
    std::vector<std::pair<int, const Member*>> m_placed;
    QList<const Member*> m_columnMembers;
    qint64 m_cellsUntilClock = kCellsBetweenClocks;
    int m_percent = 0;
    bool m_started = false;
    bool m_finished = false;
};

LoadResult SheetWalk::walk(const Range& cells)
{
    const QPointer<Worksheet> sheet = cells.worksheet();
    const qint64 total = cells.count();
    m_progress.start();
    m_started = true;
    qint64 handled = 0;
    try {
        for (const CellRect& area : cells.areas()) {
            for (int row = area.top; row <= area.bottom; ++row) {
                for (int column = area.left; column <= area.right; ++column) {
                    if (m_progress.stopRequested())
                        return end(LoadStatus::Stopped);
                    const Outcome outcome = handle(sheet, {row, column});
                    if (outcome == Outcome::SheetLost)
                        return end(LoadStatus::Failed,
                                   m_sheetName + QStringLiteral(" could not be found.  "
                                                                "Please select the correct "
                                                                "workbook and try again"));
                    if (outcome == Outcome::LookupFailed)
                        return end(LoadStatus::Failed);
                    stepProgress(++handled, total);
                }
            }
        }
        return end(LoadStatus::Completed);
    } catch (const WriteFailure& problem) {
        return fail(problem.message);
    }
}

SheetWalk::Outcome SheetWalk::handle(Worksheet* sheet, CellAddress cell)
{
    if (!sheet || !sheet->isOpen())
        return Outcome::SheetLost;
    const std::optional<double> figure = numericValue(sheet->value(cell));
    if (!figure)
        return Outcome::Handled;
    if (!sheetFound(*sheet))
        return Outcome::SheetLost;
    std::optional<FactPlace> place;
    if (hasCorrection(m_state, cell)) {
        if (const std::optional<Outcome> failed = placeCorrected(*sheet, cell, place))
            return *failed;
    } else {
        m_lookup.membersOf(m_sheetName, cell, m_cellMembers);
        // The lookup gives none only when it failed, and has reported why.
        if (m_cellMembers.empty() && m_cube.dimensionCount() > 0)
            return Outcome::LookupFailed;
        place = writing([&] { return placeOf(m_cellMembers); });
    }
    if (place)
        writing([&] { m_writer.post(place->members, place->measure, *figure); });
    return Outcome::Handled;
}

std::optional<SheetWalk::Outcome> SheetWalk::placeCorrected(Worksheet& sheet, CellAddress cell,
                                                            std::optional<FactPlace>& place)
{
    const CellCoordinates coordinates = coordinatesOf(sheet, cell);
    if (coordinates.isEmpty() && m_cube.dimensionCount() > 0)
        return Outcome::LookupFailed;
    place = writing([&] { return placeOf(coordinates); });
    return std::nullopt;
}

CellCoordinates SheetWalk::coordinatesOf(Worksheet& sheet, CellAddress cell)
{
    CellCoordinates lookedUp = m_lookup.getCoordsForCellFast(m_sheetName, Range(&sheet, CellRect::of(cell)));
    if (lookedUp.isEmpty())
        return lookedUp;
    std::optional<CellCoordinates> corrected = correctedCoordinates(m_state, cell, lookedUp);
    return corrected ? std::move(*corrected) : std::move(lookedUp);
}

/// The lookup finds each member by the path that its coordinates would carry, so that the members are
/// those that the coordinates would name.
std::optional<FactPlace> SheetWalk::placeOf(const std::vector<Member*>& members)
{
    if (members.empty())
        return std::nullopt;
    m_placed.clear();
    for (std::size_t at = 0; at < members.size(); ++at) {
        if (!members[at])
            return std::nullopt;
        m_placed.emplace_back(int(at) + 1, members[at]);
    }
    return place();
}

std::optional<FactPlace> SheetWalk::placeOf(const CellCoordinates& coordinates)
{
    if (coordinates.isEmpty() || !coordinates.isComplete())
        return std::nullopt;
    m_placed.clear();
    for (const DataCell& coordinate : coordinates.cells()) {
        const Dimension* dimension = dimensionNamed(coordinate.dimension);
        const Member* member = dimension ? memberAt(*dimension, coordinate.member) : nullptr;
        const int index = member ? indexOf(*dimension) : 0;
        if (index == 0)
            return std::nullopt;
        m_placed.emplace_back(index, member);
    }
    return place();
}

/// Nothing for a cell that is not loaded: a member that, without `loadParents`, has children, or a
/// dimension column or the measure without a member.
std::optional<FactPlace> SheetWalk::place()
{
    // The member of each dimension column; a later coordinate of a dimension wins over an earlier one.
    m_columnMembers.fill(nullptr, m_writer.dimensionColumns().size());
    // The first measure with a caption names the column.
    const Member* measure = nullptr;
    for (const auto& [index, member] : m_placed) {
        if (!m_loadParents && member->childCount() > 0)
            return std::nullopt;
        const DimensionColumns& dimension = columnsAt(index);
        if (!dimension.measures) {
            for (const qsizetype column : dimension.columns)
                m_columnMembers[column] = member;
        } else if (!measure || measureOf(*measure) == kNoCaption) {
            measure = member;
        }
    }
    if (!measure || m_columnMembers.contains(nullptr))
        return std::nullopt;
    int number = measureOf(*measure);
    if (number == kNoCaption)
        return std::nullopt;
    // In the order in which posting by names asks the writer.
    const qsizetype members = membersOfColumns();
    if (number == kNotAsked) {
        number = m_writer.measureNumber(measure->caption());
        m_measures.insert(measure, number);
    }
    return FactPlace{members, number};
}

int SheetWalk::measureOf(const Member& measure)
{
    const auto known = m_measures.constFind(&measure);
    if (known != m_measures.cend())
        return *known;
    return *m_measures.insert(&measure, measure.caption().isEmpty() ? kNoCaption : kNotAsked);
}

qsizetype SheetWalk::membersOfColumns()
{
    const auto known = m_rows.constFind(m_columnMembers);
    if (known != m_rows.cend())
        return *known;
    QStringList names;
    names.reserve(m_columnMembers.size());
    for (const Member* member : m_columnMembers)
        names << member->name();
    return *m_rows.insert(m_columnMembers, m_writer.membersNumber(names));
}

/// The writer's dimension columns are the same for the whole walk, and so is each dimension's name key
/// while events do not run.
const SheetWalk::DimensionColumns& SheetWalk::columnsAt(int index)
{
    if (m_columnsAt.size() < std::size_t(m_cube.dimensionCount()))
        m_columnsAt.resize(std::size_t(m_cube.dimensionCount()));
    DimensionColumns& known = m_columnsAt[std::size_t(index - 1)];
    if (known.known)
        return known;
    const Dimension& dimension = *m_cube.dimension(index);
    known.known = true;
    known.measures = dimension.dimensionType() == DimensionType::Measures;
    const QString key = nameKey(dimension.name());
    for (qsizetype at = 0; at < m_writer.dimensionColumns().size(); ++at)
        if (nameKey(m_writer.dimensionColumns()[at]) == key)
            known.columns.push_back(at);
    return known;
}

int SheetWalk::indexOf(const Dimension& dimension) const
{
    for (int index = 1; index <= m_cube.dimensionCount(); ++index)
        if (m_cube.dimension(index) == &dimension)
            return index;
    return 0;
}

/// Whether the active workbook still has a sheet of that name and it is the walked one, asked before every
/// figure: the sheet found last answers while it bears the name there, as a search of the sheets would.
bool SheetWalk::sheetFound(const Worksheet& walked)
{
    const Workbook* active = m_state.excelApp ? m_state.excelApp->activeWorkbook() : nullptr;
    if (!m_found || !active || m_found->workbook() != active || m_found->name() != m_sheetName)
        m_found = reportSheet(m_state.excelApp, m_sheetName);
    return m_found == &walked;
}

const Dimension* SheetWalk::dimensionNamed(const QString& name)
{
    const auto known = m_dimensions.constFind(name);
    if (known != m_dimensions.cend())
        return *known;
    return *m_dimensions.insert(name, m_cube.dimensionByName(name));
}

const Member* SheetWalk::memberAt(const Dimension& dimension, const QString& path)
{
    const std::pair<const Dimension*, QString> key{&dimension, path};
    const auto known = m_members.constFind(key);
    if (known != m_members.cend())
        return *known;
    return *m_members.insert(key, dimension.memberByPath(path));
}

/// The percent is told when events run, and at the last cell: a progress bar repaints at once when told,
/// and a sheet of many cells would otherwise be repainted a hundred times, however fast it loads.
void SheetWalk::stepProgress(qint64 handled, qint64 total)
{
    if (--m_cellsUntilClock > 0 && handled < total)
        return;
    m_cellsUntilClock = kCellsBetweenClocks;
    const bool eventsDue = m_progress.eventsDue();
    if (!eventsDue && handled < total)
        return;
    if (const int percent = int(handled * 100 / total); percent != m_percent) {
        m_percent = percent;
        m_progress.setPercent(percent);
    }
    if (eventsDue) {
        m_progress.letEventsRun();
        m_dimensions.clear();
        m_members.clear();
        m_columnsAt.clear();
        m_measures.clear();
        m_rows.clear();
    }
}

/// Keeps what was written, then tells the user of a failure and the progress of the end.
LoadResult SheetWalk::end(LoadStatus status, const QString& message)
{
    writing([&] { m_writer.commit(); });
    if (!message.isEmpty())
        m_prompts.error(message);
    m_finished = true;
    m_progress.finish(status);
    return {status, message, m_writer.rowsAdded() + m_writer.rowsUpdated() - m_valuesBefore};
}

LoadResult SheetWalk::fail(const QString& message)
{
    m_prompts.error(message);
    m_finished = true;
    m_progress.finish(LoadStatus::Failed);
    return {LoadStatus::Failed, message, 0};
}

} // namespace

LoadResult loadSheetFigures(SharedState& state, Prompts& prompts, LoadProgress& progress,
                            const QString& sheetName, bool loadParents, bool loadFormulaCells)
{
    const FlagScope running(state.validationRunning);
    if (!state.excelApp || !state.excelApp->activeWorkbook())
        return {};
    if (!getDimLocations(state, sheetName))
        return reportFailure(prompts, kNoDimensions);
    const Range cells = loadableCells(reportRangeOf(state, sheetName), loadFormulaCells);
    if (cells.isNull()) {
        mouseNormal(state.excelApp);
        return reportFailure(prompts,
                             QStringLiteral("There is no loadable data on sheet %1.").arg(sheetName));
    }
    return loadFromSingleSheet(state, prompts, progress, sheetName, cells, loadParents);
}

LoadResult loadFromSingleSheet(SharedState& state, Prompts& prompts, LoadProgress& progress,
                               const QString& sheetName, const Range& theRange, bool loadParents)
{
    std::unique_ptr<FactWriter> writer;
    return loadFromSingleSheet(state, prompts, progress, sheetName, theRange, loadParents, writer);
}

LoadResult loadFromSingleSheet(SharedState& state, Prompts& prompts, LoadProgress& progress,
                               const QString& sheetName, const Range& theRange, bool loadParents,
                               std::unique_ptr<FactWriter>& writer)
{
    if (!state.theCube)
        throw Error(QStringLiteral("loadFromSingleSheet"), QStringLiteral("There is no cube to load into."));
    getDimLocations(state, sheetName);
    if (!writer) {
        const QString databaseFile = cubeDatabaseFile(state.selectedApp, state.theCube->name());
        try {
            writer = writing([&] {
                return std::make_unique<FactWriter>(databaseFile,
                                                    factColumns(*state.theCube, FactTable::columnLimit()));
            });
        } catch (const WriteFailure& problem) {
            return reportFailure(prompts, problem.message);
        }
    }
    if (theRange.isNull())
        return {LoadStatus::Completed, {}, 0};
    LoadResult result = SheetWalk(state, prompts, progress, sheetName, loadParents, *writer).walk(theRange);
    if (!result.walked())
        writer.reset();
    return result;
}

Range loadableCells(const Range& reportRange, bool loadFormulaCells)
{
    if (reportRange.isNull())
        return {};
    const Range constants = reportRange.constants();
    return loadFormulaCells ? unite(constants, reportRange.formulas()) : constants;
}

} // namespace quorlin

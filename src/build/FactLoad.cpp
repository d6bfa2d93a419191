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

#include <QElapsedTimer>
#include <QHash>
#include <QPointer>

#include <memory>
#include <optional>
#include <vector>

namespace quorlin {
namespace {

/// Events run this often during a walk, so that Stop and the spreadsheet stay responsive.
constexpr qint64 kEventInterval = 20;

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

/// A figure's place in the fact table.
struct FactCell {
    QStringList members;
    QString measureColumn;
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
    CellCoordinates coordinatesOf(Worksheet& sheet, CellAddress cell);
    std::optional<FactCell> factCellOf(const CellCoordinates& coordinates);
    bool sheetFound(const Worksheet& walked);
    const Dimension* dimensionNamed(const QString& name);
    const Member* memberAt(const Dimension& dimension, const QString& path);
    /// The indexes of the writer's dimension columns that hold the dimension's members.
    const std::vector<qsizetype>& columnsOf(const Dimension& dimension);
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
    QElapsedTimer m_sinceEvents;
    /// The sheet found by its name when last asked.
    QPointer<Worksheet> m_found;
    /// Only events can change the cube: what was found in it holds until events run again.
    QHash<QString, const Dimension*> m_dimensions;
    QHash<std::pair<const Dimension*, QString>, const Member*> m_members;
    QHash<const Dimension*, std::vector<qsizetype>> m_columnsOf;
    /// Reused from figure to figure.
    std::vector<const Member*> m_columnMembers;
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
    m_sinceEvents.start();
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
    const CellCoordinates coordinates = coordinatesOf(*sheet, cell);
    // The lookup gives none only when it failed, and has reported why.
    if (coordinates.isEmpty() && m_cube.dimensionCount() > 0)
        return Outcome::LookupFailed;
    if (const std::optional<FactCell> place = factCellOf(coordinates))
        writing([&] { m_writer.post(place->members, place->measureColumn, *figure); });
    return Outcome::Handled;
}

CellCoordinates SheetWalk::coordinatesOf(Worksheet& sheet, CellAddress cell)
{
    CellCoordinates lookedUp = m_lookup.getCoordsForCellFast(m_sheetName, Range(&sheet, CellRect::of(cell)));
    if (lookedUp.isEmpty())
        return lookedUp;
    std::optional<CellCoordinates> corrected = correctedCoordinates(m_state, cell, lookedUp);
    return corrected ? std::move(*corrected) : std::move(lookedUp);
}

/// Nothing for a cell that is not loaded: a member that is unknown or, without `loadParents`, has children,
/// or a dimension column or the measure without a member.
std::optional<FactCell> SheetWalk::factCellOf(const CellCoordinates& coordinates)
{
    if (coordinates.isEmpty() || !coordinates.isComplete())
        return std::nullopt;
    FactCell place;
    // The member of each dimension column; a later coordinate of a dimension wins over an earlier one.
    m_columnMembers.assign(m_writer.dimensionColumns().size(), nullptr);
    for (const DataCell& coordinate : coordinates.cells()) {
        const Dimension* dimension = dimensionNamed(coordinate.dimension);
        const Member* member = dimension ? memberAt(*dimension, coordinate.member) : nullptr;
        if (!member || (!m_loadParents && member->childCount() > 0))
            return std::nullopt;
        if (dimension->dimensionType() != DimensionType::Measures) {
            for (const qsizetype column : columnsOf(*dimension))
                m_columnMembers[std::size_t(column)] = member;
        } else if (place.measureColumn.isEmpty()) {
            place.measureColumn = member->caption();
        }
    }
    if (place.measureColumn.isEmpty())
        return std::nullopt;
    place.members.reserve(qsizetype(m_columnMembers.size()));
    for (const Member* member : m_columnMembers) {
        if (!member)
            return std::nullopt;
        place.members << member->name();
    }
    return place;
}

/// The writer's dimension columns are the same for the whole walk, and so is each dimension's name key
/// while events do not run.
const std::vector<qsizetype>& SheetWalk::columnsOf(const Dimension& dimension)
{
    const auto known = m_columnsOf.constFind(&dimension);
    if (known != m_columnsOf.cend())
        return *known;
    std::vector<qsizetype> columns;
    const QString key = nameKey(dimension.name());
    for (qsizetype at = 0; at < m_writer.dimensionColumns().size(); ++at)
        if (nameKey(m_writer.dimensionColumns()[at]) == key)
            columns.push_back(at);
    return *m_columnsOf.insert(&dimension, std::move(columns));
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
    const bool eventsDue = m_sinceEvents.elapsed() >= kEventInterval;
    if (!eventsDue && handled < total)
        return;
    if (const int percent = int(handled * 100 / total); percent != m_percent) {
        m_percent = percent;
        m_progress.setPercent(percent);
    }
    if (eventsDue) {
        m_progress.letEventsRun();
        m_sinceEvents.restart();
        m_dimensions.clear();
        m_members.clear();
        m_columnsOf.clear();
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

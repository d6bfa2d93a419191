/*
 * Reads the built cube back at the figures of report sheets and returns the answers as nested
 * JSON, keyed by sheet name and then by cell address. For each sheet asked for, readBackValues
 * calls sheetValues, which activates the sheet, refreshes the label locations in the shared state,
 * walks the used cells of the report range and puts each figure's coordinates to cubeAnswer. The
 * lookup on the local cube file is opened once, before the loop, and serves all the sheets.
 */
#include "ReplayValues.h"

#include "build/CubeValueLookup.h"
#include "build/ReportCells.h"
#include "build/ReportOrientation.h"
#include "foundation/AddressString.h"
#include "foundation/CoordinateLookup.h"
#include "foundation/CubeFiles.h"
#include "foundation/ReportRange.h"
#include "foundation/SharedState.h"
#include "platform/cube/Cube.h"
#include "platform/sheet/Workbook.h"
#include "platform/sheet/Worksheet.h"
#include "platform/system/Error.h"

#include <QJsonValue>

#include <optional>

namespace quorlin {
namespace {

// The measures dimension is required, while a cube without a time dimension just passes an empty
// period name. An Error while opening becomes an empty optional, so the figures are still listed,
// with null answers.
std::optional<CubeValueLookup> openBuiltCube(const SharedState& state)
{
    const Cube& cube = *state.theCube;
    const Dimension* measures = cube.measuresDimension();
    if (!measures)
        return std::nullopt;
    const Dimension* periods = cube.timeDimension();
    try {
        return CubeValueLookup(localCubeFile(state.selectedApp, cube.name()), measures->name(),
                               periods ? periods->name() : QString());
    } catch (const Error&) {
        return std::nullopt;
    }
}

/// The sheet's recorded report range, or the default that its member ranges give.
Range reportRangeOf(SharedState& state, const QString& sheetName)
{
    std::optional<DataRange> recorded = state.theCube->reportRange(sheetName);
    if (!recorded)
        recorded = makeDataRangeForSheet(state, sheetName);
    // The address is validated before it is parsed. A missing or invalid one gives a default
    // Range.
    if (!recorded || !isValidRange(state, recorded->address))
        return {};
    return stringToRange(state, recorded->address);
}

// A location fixes one row or one column, so a location with inRow set and value 3 claims every
// cell of row 3.
bool onLabelLine(const DimensionLocations& locations, CellAddress cell)
{
    for (const DimensionLocation& location : locations.all())
        if (location.inRow ? cell.row == location.value : cell.column == location.value)
            return true;
    return false;
}

QJsonValue cubeAnswer(CubeValueLookup* cube, const CellCoordinates& coordinates)
{
    if (!cube || coordinates.isEmpty() || !coordinates.isComplete())
        return QJsonValue::Null;
    const std::optional<CubeValue> value = cube->valueFor(coordinates);
    if (!value)
        return QJsonValue::Null;
    return value->number ? QJsonValue(*value->number) : QJsonValue(value->text);
}

QJsonObject sheetValues(SharedState& state, Worksheet& sheet, CubeValueLookup* cube)
{
    sheet.activate();
    const bool located = getDimLocations(state, sheet.name());
    // Without the clearing, the locations of the sheet before would still decide which cells of
    // this one count as labels.
    if (!located)
        state.dimensionLocations.clear();
    CoordinateLookup coordinates(state);
    QJsonObject values;
    reportRangeOf(state, sheet.name()).forEachUsedCell([&](const Cell& stored) {
        const CellAddress cell = stored.address();
        if (onLabelLine(state.dimensionLocations, cell) || !numericValue(sheet.value(cell)))
            return;
        // When the locations were not found the coordinates stay empty, which cubeAnswer turns
        // into null while the cell keeps its entry.
        const CellCoordinates found =
            located ? coordinates.getCoordsForCellFast(sheet.name(), sheet.cells(cell.row, cell.column),
                                                       false, sheet.workbook())
                    : CellCoordinates();
        values.insert(cellAddressText(cell, false), cubeAnswer(cube, found));
    });
    return values;
}

} // namespace

QJsonObject readBackValues(SharedState& state, Workbook& report, const QStringList& sheets)
{
    if (!state.theCube)
        throw Error("replay", QStringLiteral("There is no cube to read back."));
    std::optional<CubeValueLookup> cube = openBuiltCube(state);
    QJsonObject values;
    for (const QString& name : sheets) {
        Worksheet* sheet = report.sheet(name);
        if (!sheet)
            throw Error("replay", QStringLiteral("The workbook has no sheet \"%1\".").arg(name));
        values.insert(name, sheetValues(state, *sheet, cube ? &*cube : nullptr));
    }
    return values;
}

} // namespace quorlin

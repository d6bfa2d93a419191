/*
 * Finds the default report range in steps: the member ranges of the cube's dimensions are turned
 * into ranges and united, a rectangle is drawn around them on the active sheet, and it counts only
 * when it holds a constant or a formula. The work on the shared state runs inside runShared, which
 * makeDataRangeForSheet enters twice, since it calls getDataRange on the way.
 */
#include "foundation/ReportRange.h"

#include "foundation/AddressString.h"
#include "foundation/ErrorPath.h"
#include "foundation/SharedState.h"
#include "platform/cube/Cube.h"
#include "platform/sheet/Application.h"
#include "platform/system/Error.h"

#include <algorithm>

namespace quorlin {
namespace {

/// The rectangle around every area. Starting at the sheet's last row and column keeps any area's
/// corner a candidate, however far down or right it lies.
CellRect boundingRect(const Range& range)
{
    CellRect bounds{maxRows, maxColumns, -1, -1};
    for (const CellRect& area : range.areas()) {
        // Areas of rows 3 to 5 in column 1 and of row 1 in columns 2 to 6 give rows 1 to 5,
        // columns 1 to 6.
        bounds.top = std::min(bounds.top, area.top);
        bounds.left = std::min(bounds.left, area.left);
        bounds.bottom = std::max(bounds.bottom, area.bottom);
        bounds.right = std::max(bounds.right, area.right);
    }
    return bounds;
}

Range boundingDataRange(const SharedState& state, const Range& aRange)
{
    if (aRange.isNull())
        return {};
    Worksheet* sheet = state.excelApp ? state.excelApp->activeSheet() : nullptr;
    if (!sheet)
        throw Error("getDataRange", "The report range cannot be found: no worksheet is active.");
    // The sheet comes from the spreadsheet and not from aRange, of which only the row and column
    // numbers carry over.
    const Range rect(sheet, boundingRect(aRange));
    if (!rect.constants().isNull() || !rect.formulas().isNull())
        return rect;
    return {};
}

std::optional<DataRange> recordReportRange(SharedState& state, const QString& selSheet)
{
    if (!state.theCube)
        throw Error("makeDataRangeForSheet", "There is no cube whose member ranges could be read.");
    Cube& cube = *state.theCube;
    Range labels;
    // Dimensions are numbered from 1. One without a member range adds nothing to the union.
    for (int index = 1; index <= cube.dimensionCount(); ++index) {
        if (const auto memberRange = memberRangeFor(*cube.dimension(index), selSheet))
            labels = unite(labels, stringToRange(state, memberRange->address));
    }
    if (labels.isNull())
        return std::nullopt;
    DataRange reportRange{selSheet, rangeToString(getDataRange(state, labels))};
    if (!reportRange.address.isEmpty())
        cube.setReportRange(reportRange);
    return reportRange;
}

} // namespace

std::optional<DataRange> memberRangeFor(const Dimension& dimension, const QString& sheetName)
{
    if (auto own = dimension.sheetRangeFor(sheetName))
        return own;
    return dimension.sheetRangeCount() > 0 ? dimension.sheetRange(1) : std::nullopt;
}

Range getDataRange(const SharedState& state, const Range& aRange)
{
    return runShared(state, [&] { return boundingDataRange(state, aRange); });
}

std::optional<DataRange> makeDataRangeForSheet(SharedState& state, const QString& selSheet)
{
    return runShared(state, [&] { return recordReportRange(state, selSheet); });
}

} // namespace quorlin

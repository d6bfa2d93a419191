#include "build/ReportOrientation.h"

#include "foundation/AddressString.h"
#include "foundation/RangeSpan.h"
#include "foundation/ReportRange.h"
#include "foundation/SharedState.h"
#include "platform/cube/Cube.h"
#include "platform/sheet/Worksheet.h"
#include "platform/system/Error.h"

namespace quorlin {
namespace {

DimensionLocation locationOf(const QString& dimension, const Range& labels)
{
    const bool inRow = getRowColCount(labels).rowCount == 1;
    return DimensionLocation{dimension, inRow, inRow ? labels.row() : labels.column()};
}

} // namespace

bool getDimLocations(SharedState& state, const QString& sheetName)
{
    state.dimensionLocations.clear();
    if (!state.theCube)
        throw Error("getDimLocations", "There is no cube whose labels could be located.");
    const Cube& cube = *state.theCube;
    for (int index = 1; index <= cube.dimensionCount(); ++index) {
        const Dimension& dimension = *cube.dimension(index);
        if (dimension.useSheetNames())
            continue;
        const auto labelRange = memberRangeFor(dimension, sheetName);
        const Range labels = labelRange ? stringToRange(state, labelRange->address) : Range();
        if (labels.isNull())
            return false;
        state.dimensionLocations.set(locationOf(dimension.name(), labels));
    }
    return true;
}

RowColCount getRowColCount(const Range& aRange)
{
    return {rangeRowCount(aRange), rangeColCount(aRange)};
}

} // namespace quorlin

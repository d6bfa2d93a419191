#pragma once

#include "platform/sheet/Range.h"

#include <QString>

namespace quorlin {

struct SharedState;

/// Where each dimension's labels lie on a report sheet: along one row or down one column. The data load,
/// the validation and the rule examination call getDimLocations for a sheet before they turn its cells
/// into coordinates; the coordinate lookup then reads each dimension's label in the recorded row (at the
/// cell's column) or column (at the cell's row).
///
/// The location comes from the dimension's member range on that sheet, or from its first recorded range
/// when it has none there (labels laid out alike on every sheet). A range on exactly one row is a label
/// row, at its first row; anything else, a block included, is a label column, at its first area's left
/// column. Rows and columns reach the sheet's limits.

/// Rebuilds `state.dimensionLocations` for the sheet, in the cube's dimension order, leaving out the
/// dimension whose members are the sheet names. False, with the records made so far kept and none after,
/// when a dimension has no member range at all (or only an empty one); true otherwise. Reads the ranges on
/// the active sheet, which callers make the report sheet first. A recorded address that is no range there
/// is an unexpected error of stringToRange, reported on its error path, and locates nothing: the answer is
/// then false as well. Throws Error when there is no cube.
bool getDimLocations(SharedState& state, const QString& sheetName);

struct RowColCount {
    int rowCount = 0;
    int colCount = 0;
};

/// The distinct worksheet rows and columns that the cells of all the range's areas cover.
RowColCount getRowColCount(const Range& aRange);

} // namespace quorlin

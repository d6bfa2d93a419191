#pragma once

#include "platform/sheet/Range.h"

namespace quorlin {

/// How many worksheet rows or columns a range spans, over all its areas, each row or column counted once
/// however many areas cross it. The range dialogs accept a member selection only when it spans a single
/// row or a single column, and the orientation decides by these counts whether labels run along a row.
/// The counts reach the sheet's limits (1,048,576 rows, 16,384 columns); a null range spans none.

int rangeColCount(const Range& aRange);
int rangeRowCount(const Range& aRange);

} // namespace quorlin

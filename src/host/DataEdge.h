#pragma once

#include "platform/sheet/CellAddress.h"

namespace quorlin {

class Worksheet;

enum class Direction { Up, Down, Left, Right };

/// Where Ctrl and an arrow key go from `from`, as the spreadsheet does: from inside a block of filled
/// cells to its last filled cell, otherwise to the next filled cell that way, or to the sheet's edge when
/// there is none. Costs a step for each row that it crosses, or one pass over the cells of the row.
CellAddress edgeOfData(const Worksheet& sheet, CellAddress from, Direction direction);

} // namespace quorlin

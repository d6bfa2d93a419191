#pragma once

#include "host/CellLook.h"
#include "host/SheetLayout.h"

namespace quorlin {

class Worksheet;

/// The columns that a text too wide for its cell is drawn across: the cell itself and the empty neighbours
/// it spills into, to the right of a text aligned left, to the left of one aligned right, both ways for a
/// centred one, as far as `needed` pixels reach. A neighbour that holds a value, or is merged, stops it.
/// Numbers, wrapped texts and merged cells never spill; the painter asks only for the others.
struct ColumnRange {
    int first = 0;
    int last = 0;
};
ColumnRange spillColumns(const Worksheet& sheet, const SheetLayout& layout, CellAddress cell,
                         CellLook::Align align, int needed);

} // namespace quorlin

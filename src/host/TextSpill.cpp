/*
 * Finds how far a text reaches past its cell by walking outwards over free columns. The alignment
 * picks the sides, and each side stops when it has enough pixels or meets a column that is not
 * free. The sheet's edge counts as not free.
 */
#include "host/TextSpill.h"

#include "platform/sheet/Worksheet.h"

namespace quorlin {
namespace {

bool isFree(const Worksheet& sheet, const SheetLayout& layout, CellAddress cell)
{
    if (cell.column < 1 || cell.column > maxColumns)
        return false;
    const Cell* stored = sheet.cellAt(cell);
    return (!stored || stored->type == CellType::Empty) && !layout.mergeAt(cell);
}

/// Grows `range` one column at a time on the side `step` while the text needs `wanted` more pixels there.
void grow(const Worksheet& sheet, const SheetLayout& layout, int row, int step, int wanted,
          ColumnRange& range)
{
    const AxisGeometry& columns = layout.columns();
    int gained = 0;
    // Whole columns are taken, so 86 missing pixels over columns of 64 take two. A hidden column
    // adds 0 pixels and is crossed.
    while (gained < wanted) {
        const int next = step > 0 ? range.last + 1 : range.first - 1;
        if (!isFree(sheet, layout, {row, next}))
            return;
        gained += columns.size(next);
        (step > 0 ? range.last : range.first) = next;
    }
}

} // namespace

ColumnRange spillColumns(const Worksheet& sheet, const SheetLayout& layout, CellAddress cell,
                         CellLook::Align align, int needed)
{
    ColumnRange range{cell.column, cell.column};
    const int missing = needed - layout.columns().size(cell.column);
    if (missing <= 0)
        return range;
    switch (align) {
    case CellLook::Align::Left:
        grow(sheet, layout, cell.row, 1, missing, range);
        break;
    case CellLook::Align::Right:
        grow(sheet, layout, cell.row, -1, missing, range);
        break;
    case CellLook::Align::Center:
        // Half is rounded up, so 101 missing pixels ask for 51 on each side. A blocked side does
        // not pass its share to the other.
        grow(sheet, layout, cell.row, -1, (missing + 1) / 2, range);
        grow(sheet, layout, cell.row, 1, (missing + 1) / 2, range);
        break;
    }
    return range;
}

} // namespace quorlin

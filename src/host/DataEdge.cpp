/*
 * Finds where a jump from a cell lands by turning the four directions into two searches along an
 * axis, each taking a step of 1 or -1. Both first return at the sheet's edge, then follow a filled
 * block to its end, and otherwise look for the next filled cell. The column search probes one row
 * after another, while the row search first collects the filled columns of its row.
 */
#include "host/DataEdge.h"

#include "platform/sheet/Worksheet.h"

#include <algorithm>
#include <vector>

namespace quorlin {
namespace {

bool isFilled(const Worksheet& sheet, CellAddress cell)
{
    // A stored cell can still have the type Empty; it counts as a gap, like one that is not
    // stored.
    const Cell* stored = sheet.cellAt(cell);
    return stored && stored->type != CellType::Empty;
}

/// The edge along a column, walked a row at a time: the walk is as long as the block or the gap it
/// crosses, and it stops at the last stored row.
int edgeDownOrUp(const Worksheet& sheet, CellAddress from, int step)
{
    const int limit = step > 0 ? maxRows : 1;
    if (from.row == limit)
        return from.row;
    const auto filled = [&](int row) { return isFilled(sheet, {row, from.column}); };
    if (filled(from.row) && filled(from.row + step)) {
        int row = from.row + step;
        // Comparing with the limit before probing `row + step` keeps the walk on the sheet. With
        // rows 3 to 6 filled, Down from 3 ends at 6.
        while (row != limit && filled(row + step))
            row += step;
        return row;
    }
    const auto& cells = sheet.data().cells;
    // Downwards nothing can be found past the last stored row, so the search ends there instead of
    // trying every row to the limit. Taking it from `back()` relies on the cells being ordered by
    // row.
    const int lastStored = cells.empty() ? 0 : int(cells.back().row);
    for (int row = from.row + step; row >= 1 && row <= lastStored; row += step) {
        if (filled(row))
            return row;
    }
    return limit;
}

/// The edge along a row, from the columns of its stored cells.
int edgeLeftOrRight(const Worksheet& sheet, CellAddress from, int step)
{
    const int limit = step > 0 ? maxColumns : 1;
    if (from.column == limit)
        return from.column;
    std::vector<int> filled;
    for (const Cell& cell : sheet.cellsOfRows(from.row, from.row)) {
        if (cell.type != CellType::Empty)
            filled.push_back(int(cell.column));
    }
    // The binary searches here and below need the columns in ascending order, as the row's cells
    // deliver them.
    const auto has = [&](int column) { return std::binary_search(filled.begin(), filled.end(), column); };
    if (has(from.column) && has(from.column + step)) {
        int column = from.column + step;
        while (column != limit && has(column + step))
            column += step;
        return column;
    }
    if (step > 0) {
        // With columns 2, 5 and 9 filled, Right from 2 gives 5; Left from 9 finds 9 itself below
        // and steps back to 5.
        const auto next = std::upper_bound(filled.begin(), filled.end(), from.column);
        return next != filled.end() ? *next : limit;
    }
    const auto next = std::lower_bound(filled.begin(), filled.end(), from.column);
    return next != filled.begin() ? *(next - 1) : limit;
}

} // namespace

CellAddress edgeOfData(const Worksheet& sheet, CellAddress from, Direction direction)
{
    switch (direction) {
    case Direction::Down:
        return {edgeDownOrUp(sheet, from, 1), from.column};
    case Direction::Up:
        return {edgeDownOrUp(sheet, from, -1), from.column};
    case Direction::Right:
        return {from.row, edgeLeftOrRight(sheet, from, 1)};
    case Direction::Left:
        break;
    }
    return {from.row, edgeLeftOrRight(sheet, from, -1)};
}

} // namespace quorlin

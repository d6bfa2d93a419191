/*
 * Turns the row and column records of a sheet into two pixel axes and answers geometry questions
 * from them and the merge list. Construction converts points and character widths to pixels and
 * fills each axis with ascending runs that do not overlap; gaps take the default size. The queries
 * then only read, so a layout reflects the sheet as it was when built.
 */
#include "host/SheetLayout.h"

#include <algorithm>
#include <cmath>

namespace quorlin {
namespace {

/// The tallest row and the widest column that the spreadsheet allows.
constexpr double maxRowPoints = 409;
constexpr double maxColumnCharacters = 255;

AxisGeometry rowGeometry(const SheetData& sheet)
{
    const int defaultSize = sheet.defaultRowHeight > 0 ? rowHeightPixels(sheet.defaultRowHeight) : 20;
    std::vector<AxisGeometry::Run> runs;
    for (const RowInfo& row : sheet.rows) {
        // Runs must ascend, so a row at or before the last one kept is dropped: of rows 3, 5, 4
        // the 4 is skipped.
        if (row.row < 1 || row.row > maxRows || (!runs.empty() && row.row <= runs.back().last))
            continue;
        const int size = row.hidden ? 0 : row.height > 0 ? rowHeightPixels(row.height) : defaultSize;
        runs.push_back({row.row, row.row, size});
    }
    return AxisGeometry(maxRows, defaultSize, std::move(runs));
}

AxisGeometry columnGeometry(const SheetData& sheet)
{
    const int defaultSize = columnWidthPixels(sheet.defaultColumnWidth);
    std::vector<AxisGeometry::Run> runs;
    for (const ColumnSpan& span : sheet.columns) {
        const int first = std::max(span.first, 1);
        const int last = std::min(span.last, maxColumns);
        // An overlapping span is dropped whole, not trimmed: after 1 to 3, a span 3 to 5 leaves
        // columns 4 and 5 at the default width.
        if (first > last || (!runs.empty() && first <= runs.back().last))
            continue;
        // A span that gives no width keeps the default one.
        const int size = span.hidden ? 0 : span.width > 0 ? columnWidthPixels(span.width) : defaultSize;
        runs.push_back({first, last, size});
    }
    return AxisGeometry(maxColumns, defaultSize, std::move(runs));
}

} // namespace

int rowHeightPixels(double points)
{
    // 15 points give 15 * 96 / 72 = 20 pixels.
    return int(std::lround(std::clamp(points, 0.0, maxRowPoints) * 96 / 72));
}

int columnWidthPixels(double characters)
{
    // The stored width counts digits of 7 pixels with the padding included, rounded to 1/256 of a digit.
    characters = std::clamp(characters, 0.0, maxColumnCharacters);
    // The integer quotient 128 / 7 is 18, which adds almost half a pixel before the cut to int:
    // 9.140625 characters give 2358 / 256 * 7 = 64.48, so 64.
    constexpr int digit = 7;
    return int((256 * characters + 128 / digit) / 256 * digit);
}

SheetLayout::SheetLayout(const SheetData& sheet)
    : m_rows(rowGeometry(sheet)), m_columns(columnGeometry(sheet)), m_merges(sheet.mergedCells)
{
}

QRect SheetLayout::rectOf(const CellRect& cells) const
{
    const int left = m_columns.position(cells.left);
    const int top = m_rows.position(cells.top);
    return QRect(left, top, m_columns.position(cells.right + 1) - left,
                 m_rows.position(cells.bottom + 1) - top);
}

CellAddress SheetLayout::cellAt(QPoint pixel) const
{
    return {m_rows.indexAt(pixel.y()), m_columns.indexAt(pixel.x())};
}

std::optional<CellRect> SheetLayout::mergeAt(CellAddress cell) const
{
    for (const CellRect& merge : m_merges) {
        if (merge.contains(cell))
            return merge;
    }
    return std::nullopt;
}

CellRect SheetLayout::cellOrMerge(CellAddress cell) const
{
    return mergeAt(cell).value_or(CellRect::of(cell));
}

CellRect SheetLayout::coverMerges(CellRect rect) const
{
    // Each pass can only grow the rectangle, so this ends after at most as many passes as there are merges.
    bool grown = true;
    // One pass is not enough, since growing for a later merge can reach an earlier one. Take rows
    // 1 to 2, columns 1 to 2, with merges listed as row 2, columns 3 to 4, then row 1, columns 2
    // to 3: the first pass reaches column 3, the second column 4.
    while (grown) {
        grown = false;
        for (const CellRect& merge : m_merges) {
            if (!rect.intersected(merge) || rect.contains(merge))
                continue;
            rect = {std::min(rect.top, merge.top), std::min(rect.left, merge.left),
                    std::max(rect.bottom, merge.bottom), std::max(rect.right, merge.right)};
            grown = true;
        }
    }
    return rect;
}

} // namespace quorlin

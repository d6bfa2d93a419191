#pragma once

#include "platform/sheet/WorkbookData.h"

#include <QString>

#include <algorithm>
#include <utility>
#include <vector>

namespace quorlin {

/// A typed figure, or a formula's stored result when `formula` (1 + its index in the sheet's formulas) is
/// set.
inline Cell numberAt(int row, int column, double number, std::uint32_t formula = 0)
{
    Cell cell;
    cell.row = std::uint32_t(row);
    cell.column = std::uint16_t(column);
    cell.type = CellType::Number;
    cell.number = number;
    cell.formula = formula;
    return cell;
}

/// A text cell showing the workbook's string number `string`.
inline Cell textAt(int row, int column, std::uint32_t string)
{
    Cell cell;
    cell.row = std::uint32_t(row);
    cell.column = std::uint16_t(column);
    cell.type = CellType::Text;
    cell.string = string;
    return cell;
}

/// Puts the cells in the order a sheet holds them: by row, then by column.
inline void sortByPosition(std::vector<Cell>& cells)
{
    std::sort(cells.begin(), cells.end(), [](const Cell& a, const Cell& b) {
        return std::pair(a.row, a.column) < std::pair(b.row, b.column);
    });
}

/// A sheet of that name holding `cells`, which must come sorted by row and column.
inline SheetData sheetNamed(const QString& name, std::vector<Cell> cells = {})
{
    SheetData sheet;
    sheet.name = name;
    sheet.cells = std::move(cells);
    return sheet;
}

} // namespace quorlin

/*
 * Builds in memory the small report workbook that the host tests open. Cells refer to strings,
 * styles and formulas by index, so the lists filled here must stay in step with the numbers passed
 * to the cells and with the style constants in the header. Tests check exact figures, addresses
 * and sheet order, so a change here reaches their expectations.
 */
#include "ReportWorkbook.h"

#include "support/SheetFixture.h"

namespace quorlin {

Cell numberCell(int row, int column, double number, std::uint32_t style, std::uint32_t formula)
{
    Cell cell = numberAt(row, column, number, formula);
    cell.style = style;
    return cell;
}

Cell textCell(int row, int column, std::uint32_t string, std::uint32_t style)
{
    Cell cell = textAt(row, column, string);
    cell.style = style;
    return cell;
}

namespace {

SheetData north()
{
    SheetData sheet;
    sheet.name = QStringLiteral("North");
    sheet.cells.push_back(textCell(1, 1, 0));
    // Rows 2 to 6 take strings 1 to 5 as labels. A figure is its row times ten plus its column, so
    // C2 holds 23 and D6 holds 64, and a value tells which cell it came from.
    for (int row = 2; row <= 6; ++row) {
        sheet.cells.push_back(textCell(row, 1, 1 + (row - 2)));
        for (int column = 2; column <= 4; ++column) {
            // Formula numbers count from 1, with 0 for none, so the 1 given to B5 means the first
            // entry of sheet.formulas.
            const bool formula = row == 5 && column == 2;
            const bool filled = row == 3 && column == 3;
            sheet.cells.push_back(
                numberCell(row, column, row * 10 + column, filled ? filledStyle : 0, formula ? 1 : 0));
        }
    }
    // Only B8 gets a cell; C8 is covered by the merged area and has none of its own.
    sheet.cells.push_back(textCell(8, 2, 6));
    sheet.formulas = {QStringLiteral("B2+B3")};
    sheet.mergedCells = {{8, 2, 8, 3}};
    sheet.columns = {{1, 1, 10, false}, {5, 5, 12, true}};
    sheet.rows = {{4, 0, true}, {7, 30, false}};
    sheet.comments = {{{2, 4}, QStringLiteral("Ann"), QStringLiteral("Checked"), false, 144},
                      {{10, 6}, QStringLiteral("Ben"), QStringLiteral("Always here"), true, 144}};
    return sheet;
}

SheetData plainSheet(const QString& name, SheetKind kind, SheetVisibility visibility)
{
    SheetData sheet;
    sheet.name = name;
    sheet.kind = kind;
    sheet.visibility = visibility;
    return sheet;
}

} // namespace

WorkbookData reportWorkbook()
{
    WorkbookData data;
    data.strings = {QStringLiteral("Regional profit and loss, all figures in thousands"),
                    QStringLiteral("Sales"),
                    QStringLiteral("Costs"),
                    QStringLiteral("Margin"),
                    QStringLiteral("Staff"),
                    QStringLiteral("Rent"),
                    QStringLiteral("Merged")};
    CellStyle filled;
    filled.fill = fillColor;
    CellStyle right;
    right.alignment = HorizontalAlignment::Right;
    CellStyle boldRed;
    boldRed.bold = true;
    boldRed.fontColor = 0xFFC00000;
    boldRed.indent = 1;
    // The order matters: it makes filledStyle 1, rightStyle 2 and boldRedStyle 3 point at the
    // right entries.
    data.styles = {CellStyle{}, filled, right, boldRed};
    data.sheets.push_back(north());
    data.sheets.push_back(
        plainSheet(QStringLiteral("Workings"), SheetKind::Worksheet, SheetVisibility::Hidden));
    data.sheets.push_back(plainSheet(QStringLiteral("Trend"), SheetKind::Chart, SheetVisibility::Visible));
    SheetData south = plainSheet(QStringLiteral("South"), SheetKind::Worksheet, SheetVisibility::Visible);
    south.cells.push_back(numberCell(2, 2, 7));
    south.activeCell = {5, 3};
    data.sheets.push_back(std::move(south));
    return data;
}

} // namespace quorlin

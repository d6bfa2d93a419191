/*
 * Checks how a cell gets its look, how far its text may run over neighbouring columns, and whether
 * a grid paints both at the right pixels. The first three tests call free functions and need no
 * widget, while the last grabs an image of a shown grid and samples single pixels. Its sample
 * points come from the grid's own view, so they follow column widths and hidden rows.
 */
#include "ReportWorkbook.h"
#include "host/CellLook.h"
#include "host/SheetGrid.h"
#include "host/TextSpill.h"
#include "platform/sheet/Application.h"
#include "platform/sheet/Workbook.h"
#include "platform/sheet/Worksheet.h"

#include <QImage>

#include <gtest/gtest.h>

namespace quorlin {
namespace {

TEST(CellLook, AlignsAsGeneralDoesUnlessTheStyleSaysOtherwise)
{
    struct Case {
        HorizontalAlignment alignment;
        CellType type;
        CellLook::Align expected;
    };
    // The cell's type matters under General alone. An explicit alignment wins over it, so a number
    // under Left goes left.
    const std::vector<Case> cases{
        {HorizontalAlignment::General, CellType::Number, CellLook::Align::Right},
        {HorizontalAlignment::General, CellType::Text, CellLook::Align::Left},
        {HorizontalAlignment::General, CellType::Boolean, CellLook::Align::Center},
        {HorizontalAlignment::General, CellType::Error, CellLook::Align::Center},
        {HorizontalAlignment::Left, CellType::Number, CellLook::Align::Left},
        {HorizontalAlignment::Right, CellType::Text, CellLook::Align::Right},
        {HorizontalAlignment::CenterAcrossSelection, CellType::Text, CellLook::Align::Center},
    };
    for (const Case& c : cases) {
        CellStyle style;
        style.alignment = c.alignment;
        EXPECT_EQ(alignmentOf(style, c.type), c.expected) << int(c.alignment) << " " << int(c.type);
    }
}

TEST(CellLook, TakesTheNumberFormatsColourOverTheFonts)
{
    WorkbookData data = reportWorkbook();
    data.numberFormats.push_back("[Blue]0;[Red]-0");
    // The report has styles 0 to 3, so this copy becomes style 4, the index that A20 uses below.
    // It keeps the font colour 0xC00000, so pure red for -5 can only come from the format's
    // negative section.
    CellStyle style = data.styles[boldRedStyle];
    style.numberFormat = 1;
    data.styles.push_back(style);
    // Rows 20 and 21 come after the report's last cell in row 8, which keeps the cells in row
    // order.
    data.sheets[0].cells.push_back(numberCell(20, 1, -5, 4));
    data.sheets[0].cells.push_back(textCell(21, 1, 0, boldRedStyle));
    Application application;
    const Worksheet& sheet = *application.add(std::move(data))->activeSheet();

    const CellLook figure = lookOf(sheet, *sheet.cellAt({20, 1}));
    EXPECT_EQ(figure.text, "-5");
    EXPECT_EQ(figure.color, QColor(Qt::red));
    const CellLook label = lookOf(sheet, *sheet.cellAt({21, 1}));
    EXPECT_EQ(label.color, QColor(0xC0, 0, 0));
    EXPECT_TRUE(label.bold);
    // Style 3 has an indent of 1, hence one step of indentPixels.
    EXPECT_EQ(label.indent, indentPixels);
}

TEST(TextSpill, SpillsIntoEmptyNeighboursOnTheSideItsAlignmentOpens)
{
    // Columns are 64 pixels; B2 holds a figure, D4 is merged with E4.
    SheetData north;
    north.cells = {numberCell(2, 2, 1)};
    north.mergedCells = {{4, 4, 4, 5}};
    WorkbookData data;
    data.sheets.push_back(north);
    Application application;
    const Worksheet& sheet = *application.add(std::move(data))->activeSheet();
    const SheetLayout layout(sheet.data());

    struct Case {
        CellAddress cell;
        CellLook::Align align;
        int needed;
        int first;
        int last;
    };
    // At 64 pixels a column, 60 fits in one and 150 needs three (192). Centred in C3, 150 sticks
    // out by 43 pixels on each side, so one neighbour each way is enough. From E2, 200 would need
    // a fourth column, but B2 ends the run at C.
    const std::vector<Case> cases{
        {{1, 1}, CellLook::Align::Left, 60, 1, 1},    // fits
        {{1, 1}, CellLook::Align::Left, 150, 1, 3},   // two neighbours to the right
        {{2, 1}, CellLook::Align::Left, 150, 1, 1},   // B2 holds a value
        {{2, 5}, CellLook::Align::Right, 200, 3, 5},  // leftwards, up to B2
        {{1, 1}, CellLook::Align::Right, 200, 1, 1},  // nothing left of A
        {{3, 3}, CellLook::Align::Center, 150, 2, 4}, // both ways
        {{4, 2}, CellLook::Align::Left, 200, 2, 3},   // stops at a merged cell
    };
    for (const Case& c : cases) {
        const ColumnRange range = spillColumns(sheet, layout, c.cell, c.align, c.needed);
        EXPECT_EQ(range.first, c.first) << c.cell.row << "," << c.cell.column;
        EXPECT_EQ(range.last, c.last) << c.cell.row << "," << c.cell.column;
    }
}

TEST(SheetGrid, PaintsFillsCommentsAndSpilledTextWhereTheirCellsAre)
{
    Application application;
    Worksheet* north = application.add(reportWorkbook())->activeSheet();
    // Puts the selection away from the cells sampled below, so that its marking cannot change
    // their colours.
    north->range("H20").select();
    SheetGrid grid;
    grid.resize(900, 600);
    grid.setSheet(north);
    grid.show();
    const QImage image = grid.viewport()->grab().toImage();
    const GridViewport view = grid.view();
    const auto rectOf = [&](CellAddress cell) { return view.screenRect(CellRect::of(cell)); };
    // The right edge of I12, an empty cell, gives the gridline's colour. It must differ from
    // white, or the checks at the end could not tell a covered gridline from a kept one.
    const QColor gridline = image.pixelColor(rectOf({12, 9}).right(), rectOf({12, 9}).center().y());
    ASSERT_NE(gridline, QColor(Qt::white));

    EXPECT_EQ(image.pixelColor(rectOf({3, 3}).topLeft() + QPoint(3, 3)), QColor(fillColor));
    const QRect d2 = rectOf({2, 4});
    EXPECT_EQ(image.pixelColor(d2.right() - 1, d2.top() + 1), QColor(0xE0, 0x20, 0x20))
        << "the comment's mark";
    const QRect f10 = rectOf({10, 6});
    EXPECT_EQ(image.pixelColor(f10.right() + 20, f10.top() + 10), QColor(0xFF, 0xFF, 0xE1))
        << "a visible comment shows without the pointer";
    EXPECT_EQ(rectOf({5, 2}).top(), rectOf({3, 2}).bottom() + 1) << "row 4 is hidden";

    // The title spills over the gridlines of B1 and C1, which row 2's figures keep.
    const QRect a1 = rectOf({1, 1});
    const QRect b1 = rectOf({1, 2});
    EXPECT_EQ(image.pixelColor(a1.right(), a1.top() + 1), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(b1.right(), b1.top() + 1), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(b1.right(), rectOf({2, 2}).top() + 1), gridline);
}

} // namespace
} // namespace quorlin

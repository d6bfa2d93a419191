/*
 * Checks the pixel arithmetic of the grid from the bottom up: positions along one axis, then the
 * layout that builds two such axes from a sheet's units, then the viewport that adds headers and a
 * scroll offset. The expected numbers follow from default cells of 64 by 20 pixels and from
 * indexes that count from 1.
 */
#include "host/AxisGeometry.h"
#include "host/GridViewport.h"
#include "host/SheetLayout.h"

#include <gtest/gtest.h>

namespace quorlin {
namespace {

TEST(AxisGeometry, PlacesIndexesPastCustomAndHiddenRuns)
{
    // 20 pixels by default; 3 is 50 tall, 5 to 7 are hidden, 10 and 11 are 5 each.
    const AxisGeometry axis(maxRows, 20, {{3, 3, 50}, {5, 7, 0}, {10, 11, 5}});

    struct Case {
        int index;
        int position;
        int size;
    };
    // Rows 1 and 2 fill 40 pixels and row 3 reaches to 90, so row 4 ends at 110. The hidden rows 5
    // to 7 all stand there with size 0, and row 8 starts at the same pixel. Rows 8 and 9 lead to
    // 150, the two small ones to 160, and from row 12 on each takes 20 again.
    const std::vector<Case> cases{
        {1, 0, 20},
        {2, 20, 20},
        {3, 40, 50},
        {4, 90, 20},
        {5, 110, 0},
        {7, 110, 0},
        {8, 110, 20},
        {10, 150, 5},
        {11, 155, 5},
        {12, 160, 20},
        {maxRows, 160 + (maxRows - 12) * 20, 20},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(axis.position(c.index), c.position) << "index " << c.index;
        EXPECT_EQ(axis.size(c.index), c.size) << "index " << c.index;
    }
    EXPECT_EQ(axis.extent(), axis.position(maxRows) + 20) << "the whole sheet is reachable";
}

TEST(AxisGeometry, FindsTheIndexUnderAPixelNeverAHiddenOne)
{
    const AxisGeometry axis(maxRows, 20, {{3, 3, 50}, {5, 7, 0}, {10, 11, 5}});
    struct Case {
        int pixel;
        int index;
    };
    // A pixel on a boundary belongs to the index that starts there: 89 is still row 3, 90 is row
    // 4. Pixels before the start or past the extent are held to the first and last index.
    const std::vector<Case> cases{
        {-5, 1},
        {0, 1},
        {19, 1},
        {20, 2},
        {40, 3},
        {89, 3},
        {90, 4},
        {110, 8}, // where the hidden rows would be, the next shown one starts
        {154, 10},
        {155, 11},
        {160, 12},
        {axis.extent() - 1, maxRows},
        {axis.extent() + 100, maxRows},
    };
    for (const Case& c : cases)
        EXPECT_EQ(axis.indexAt(c.pixel), c.index) << "pixel " << c.pixel;

    // The second argument is the direction of the search. From hidden row 5 onwards the next shown
    // is 8, from 7 backwards it is 4, and 0, which is no index, means that the search ran off the
    // start.
    EXPECT_EQ(axis.shownFrom(5, 1), 8);
    EXPECT_EQ(axis.shownFrom(7, -1), 4);
    EXPECT_EQ(AxisGeometry(10, 20, {{1, 3, 0}}).shownFrom(3, -1), 0) << "nothing shown before";
}

TEST(SheetLayout, ConvertsTheSheetsUnitsAndGrowsRectanglesOverMerges)
{
    SheetData sheet;
    sheet.columns = {{1, 1, 24, false}, {2, 3, 12, false}, {4, 4, 12, true}};
    sheet.rows = {{2, 30, false}};
    // B5:C6 and C6:E6 share the cell C6, so growing over one leads into the other.
    sheet.mergedCells = {{5, 2, 6, 3}, {6, 3, 6, 5}};
    const SheetLayout layout(sheet);

    EXPECT_EQ(layout.columns().size(1), 168) << "24 digits, padding included";
    EXPECT_EQ(layout.columns().size(2), 84) << "12 digits";
    EXPECT_EQ(layout.columns().size(4), 0) << "hidden";
    // At 7 pixels a digit, 8.43 characters and 5 pixels of padding come to 64.
    EXPECT_EQ(layout.columns().size(5), 64) << "the default width of 8.43 characters";
    // At 96 pixels and 72 points to the inch, 15 points are 20 pixels.
    EXPECT_EQ(layout.rows().size(1), 20) << "the default 15 points";
    EXPECT_EQ(layout.rows().size(2), 40) << "30 points";
    // B2:C3 starts after column A (168) and row 1 (20). It is 84 + 84 wide and 40 + 20 high.
    EXPECT_EQ(layout.rectOf({2, 2, 3, 3}), QRect(168, 20, 168, 60));

    EXPECT_EQ(layout.cellOrMerge({6, 2}), (CellRect{5, 2, 6, 3}));
    // A4:B5 touches the first merge at B5 and grows to A4:C6. That now holds C6 of the second
    // merge, so the result is A4:E6; a single pass over the merges in another order could miss
    // this.
    EXPECT_EQ(layout.coverMerges({4, 1, 5, 2}), (CellRect{4, 1, 6, 5})) << "through one merge into the next";
    EXPECT_EQ(layout.coverMerges({1, 1, 2, 2}), (CellRect{1, 1, 2, 2}));
}

TEST(GridViewport, HitsHeadersCornerAndCellsAtTheirScrolledPlaces)
{
    SheetData sheet;
    sheet.columns = {{2, 2, 0, true}};
    const SheetLayout layout(sheet);
    // Headers 20 high; rows below 1000 give a row header of three digits, 3 * 7 + 10 wide.
    const GridViewport view(layout, QSize(400, 300), QPoint(64 * 3 + 10, 20 * 100 + 5));
    ASSERT_EQ(view.headerWidth(), 31);

    struct Case {
        QPoint point;
        GridViewport::Region region;
        CellAddress cell;
    };
    const std::vector<Case> cases{
        {{5, 5}, GridViewport::Region::Corner, {0, 0}},
        {{31, 5},
         GridViewport::Region::ColumnHeader,
         {0, 5}}, // scrolled 10 pixels into column E (B is hidden)
        {{31 + 54, 5}, GridViewport::Region::ColumnHeader, {0, 6}},
        {{5, 20}, GridViewport::Region::RowHeader, {101, 0}},
        {{5, 20 + 15}, GridViewport::Region::RowHeader, {102, 0}},
        {{31 + 54, 20 + 15}, GridViewport::Region::Cell, {102, 6}},
    };
    for (const Case& c : cases) {
        const GridViewport::Hit hit = view.hitAt(c.point);
        EXPECT_EQ(hit.region, c.region) << c.point.x() << "," << c.point.y();
        // A 0 in the expected cell means that this part is not compared, as for the row of a
        // column header.
        if (c.cell.row) {
            EXPECT_EQ(hit.cell.row, c.cell.row) << c.point.x() << "," << c.point.y();
        }
        if (c.cell.column) {
            EXPECT_EQ(hit.cell.column, c.cell.column) << c.point.x() << "," << c.point.y();
        }
    }
    // Column E has 54 of its 64 pixels left and row 101 has 15 of its 20, so F102 starts that far
    // behind the headers.
    EXPECT_EQ(view.screenRect(CellRect::of({102, 6})), QRect(31 + 54, 20 + 15, 64, 20));
    // Cells shown in part count. The 280 pixels below the header end in row 115, and the 369
    // beside it end in column J, the tenth.
    EXPECT_EQ((view.visibleCells()), (CellRect{101, 5, 115, 10}));
}

TEST(GridViewport, ScrollsJustEnoughToShowCellsTheirTopLeftFirst)
{
    const SheetLayout layout{SheetData{}};
    const QPoint scroll(640, 2000);
    // Without its headers the view is 640 by 400, which is ten columns from 11 and twenty rows
    // from 101.
    const GridViewport view(layout, QSize(31 + 640, 20 + 400), scroll);

    EXPECT_EQ(view.scrollToShow(CellRect::of({105, 12})), scroll) << "in view already";
    // Row 130 ends at 2600, so the view moves down until its lower edge is there, at 2200; the
    // horizontal scroll stays.
    EXPECT_EQ(view.scrollToShow(CellRect::of({130, 12})), QPoint(640, 130 * 20 - 400));
    EXPECT_EQ(view.scrollToShow(CellRect::of({3, 2})), QPoint(64, 40));
    EXPECT_EQ(view.scrollToShow({1, 3, maxRows, 3}), QPoint(128, 0)) << "a whole column: its top";
    EXPECT_EQ(view.scrollToShow(CellRect::of({maxRows, maxColumns})),
              QPoint(maxColumns * 64 - 640, maxRows * 20 - 400))
        << "the last cell of the sheet";
}

} // namespace
} // namespace quorlin

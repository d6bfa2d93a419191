/*
 * Sends mouse and key events to a grid that shows the report, then checks the resulting selection
 * and how many sheetSelectionChange events the application raised. GridOnReport turns cell
 * addresses into viewport points and points into gestures, and the tests read the sheet, the grid
 * and a spy on the application. A drag raises its one event at the release, while each key that
 * moves the selection raises its own. The last two tests go the other way and check that the grid
 * follows selections and fills made by code.
 */
#include "ReportWorkbook.h"
#include "host/SheetGrid.h"
#include "platform/sheet/Application.h"
#include "platform/sheet/Range.h"
#include "platform/sheet/Workbook.h"
#include "platform/sheet/Worksheet.h"
#include "support/Printers.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace quorlin {
namespace {

/// The report's first sheet in a grid on screen, and the gestures that a user makes on it.
struct GridOnReport {
    Application application;
    // Members are built in the order they are declared, so application must stay above north. It
    // must also stay above grid, so that the grid is destroyed before the application whose sheet
    // it shows.
    Worksheet* north = application.add(reportWorkbook(), "report.xlsx")->activeSheet();
    SheetGrid grid;

    GridOnReport()
    {
        grid.resize(900, 600);
        grid.setSheet(north);
        grid.show();
        grid.setFocus();
    }

    // Asks the view anew at each call, so a point is right for the scroll position of that moment.
    // Take it again after anything that scrolls.
    QPoint at(CellAddress cell) const { return grid.view().screenRect(CellRect::of(cell)).center(); }
    // Takes x from the column's cell in row 1 and y from the middle of the header strip.
    QPoint columnHeader(int column) const { return {at({1, column}).x(), grid.view().headerHeight() / 2}; }
    QPoint rowHeader(int row) const { return {grid.view().headerWidth() / 2, at({row, 1}).y()}; }
    QPoint corner() const { return {2, 2}; }

    void click(QPoint point, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, modifiers, point);
    }
    /// Presses at `from`, moves through the middle to `to` and releases there. `eventsWhileDragging`
    /// gets the events raised before the release.
    void drag(QPoint from, QPoint to, Qt::KeyboardModifiers modifiers = {},
              int* eventsWhileDragging = nullptr)
    {
        // The spy starts before the press, so the count taken before the release covers the press
        // and both moves.
        QSignalSpy events(&application, &Application::sheetSelectionChange);
        QTest::mousePress(grid.viewport(), Qt::LeftButton, modifiers, from);
        QTest::mouseMove(grid.viewport(), (from + to) / 2);
        QTest::mouseMove(grid.viewport(), to);
        if (eventsWhileDragging)
            *eventsWhileDragging = int(events.count());
        QTest::mouseRelease(grid.viewport(), Qt::LeftButton, modifiers, to);
    }
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) { QTest::keyClick(&grid, key, modifiers); }
};

struct Gesture {
    const char* name;
    /// Brings the grid to where the gesture starts; its events are not counted.
    std::function<void(GridOnReport&)> prepare;
    std::function<void(GridOnReport&)> act;
    QString address;
    CellAddress activeCell;
    // Counts the events of act alone. It is 1 unless a case says otherwise, as for two keys or for
    // a key that cannot move.
    int events = 1;
};

TEST(SheetGrid, RaisesOneSelectionEventForEachGestureWithTheAreasInOrder)
{
    using R = GridOnReport;
    const auto none = [](R&) {};
    // Copies cell into the inner function, which runs after this call and its parameter are gone.
    const auto clickOn = [](CellAddress cell) { return [cell](R& g) { g.click(g.at(cell)); }; };
    // The expectations follow from the report's layout. Row 4 and column E are hidden, so Down
    // from B3 lands on B5 and Right from D2 on F2. B2:D6 is full and B7 is empty, so Ctrl and Down
    // from B2 stops at B6, while D6 has nothing below it and runs to the last row. Ctrl and End
    // joins the last used row, 8 from the merged label, to the last used column, D, though D8 is
    // empty; the comment on F10 does not count.
    const std::vector<Gesture> gestures{
        {"a click", none, clickOn({3, 3}), "$C$3", {3, 3}},
        {"a drag",
         none,
         [](R& g) {
             g.drag(g.at({2, 2}), g.at({5, 4}));
         },
         "$B$2:$D$5",
         {2, 2}},
        {"Shift and a click",
         clickOn({2, 2}),
         [](R& g) {
             // Shift moves the far corner only; B2 stays the active cell.
             g.click(g.at({3, 4}), Qt::ShiftModifier);
         },
         "$B$2:$D$3",
         {2, 2}},
        {"Ctrl and a click",
         [](R& g) {
             g.drag(g.at({2, 2}), g.at({3, 3}));
         },
         [](R& g) {
             g.click(g.at({5, 6}), Qt::ControlModifier);
         },
         "$B$2:$C$3,$F$5",
         {5, 6}},
        {"Ctrl and a drag",
         [](R& g) {
             g.click(g.at({2, 4}));
             g.click(g.at({6, 2}), Qt::ControlModifier);
         },
         [](R& g) {
             // The areas keep the order in which they were made, and the active cell is where the
             // last drag began.
             g.drag(g.at({2, 6}), g.at({3, 7}), Qt::ControlModifier);
         },
         "$D$2,$B$6,$F$2:$G$3",
         {2, 6}},
        {"a column header", none, [](R& g) { g.click(g.columnHeader(3)); }, "$C:$C", {1, 3}},
        {"a drag across column headers",
         none,
         [](R& g) { g.drag(g.columnHeader(2), g.columnHeader(4)); },
         "$B:$D",
         {1, 2}},
        {"a row header", none, [](R& g) { g.click(g.rowHeader(3)); }, "$3:$3", {3, 1}},
        {"Ctrl and a drag across row headers",
         clickOn({2, 2}),
         [](R& g) { g.drag(g.rowHeader(5), g.rowHeader(6), Qt::ControlModifier); },
         "$B$2,$5:$6",
         {5, 1}},
        {"the corner", clickOn({3, 3}), [](R& g) { g.click(g.corner()); }, "$A:$XFD", {3, 3}},
        {"a click on a merged cell", none, clickOn({8, 3}), "$B$8:$C$8", {8, 2}},
        {"a drag into a merged cell",
         none,
         [](R& g) {
             // C8 belongs to B8:C8, so the area from D7 widens to column B, while D7, where the
             // button went down, stays active.
             g.drag(g.at({7, 4}), g.at({8, 3}));
         },
         "$B$7:$D$8",
         {7, 4}},
        {"an arrow", clickOn({2, 2}), [](R& g) { g.key(Qt::Key_Right); }, "$C$2", {2, 3}},
        {"an arrow over a hidden row", clickOn({3, 2}), [](R& g) { g.key(Qt::Key_Down); }, "$B$5", {5, 2}},
        {"an arrow over a hidden column",
         clickOn({2, 4}),
         [](R& g) { g.key(Qt::Key_Right); },
         "$F$2",
         {2, 6}},
        {"Shift and arrows, an event a key",
         clickOn({2, 2}),
         [](R& g) {
             // B2 grows to B2:C2 and then to B2:C3, with one event for each key.
             g.key(Qt::Key_Right, Qt::ShiftModifier);
             g.key(Qt::Key_Down, Qt::ShiftModifier);
         },
         "$B$2:$C$3",
         {2, 2},
         2},
        {"Ctrl and Down inside a block",
         clickOn({2, 2}),
         [](R& g) { g.key(Qt::Key_Down, Qt::ControlModifier); },
         "$B$6",
         {6, 2}},
        {"Ctrl and Down below the data",
         clickOn({6, 4}),
         [](R& g) { g.key(Qt::Key_Down, Qt::ControlModifier); },
         "$D$1048576",
         {maxRows, 4}},
        {"Ctrl and Right along labels and figures",
         clickOn({2, 1}),
         [](R& g) { g.key(Qt::Key_Right, Qt::ControlModifier); },
         "$D$2",
         {2, 4}},
        {"Ctrl, Shift and Down",
         clickOn({2, 3}),
         [](R& g) { g.key(Qt::Key_Down, Qt::ControlModifier | Qt::ShiftModifier); },
         "$C$2:$C$6",
         {2, 3}},
        {"Home", clickOn({3, 3}), [](R& g) { g.key(Qt::Key_Home); }, "$A$3", {3, 1}},
        {"Ctrl and Home",
         clickOn({6, 4}),
         [](R& g) { g.key(Qt::Key_Home, Qt::ControlModifier); },
         "$A$1",
         {1, 1}},
        {"Ctrl and End", none, [](R& g) { g.key(Qt::Key_End, Qt::ControlModifier); }, "$D$8", {8, 4}},
        {"Ctrl and A",
         clickOn({3, 3}),
         [](R& g) { g.key(Qt::Key_A, Qt::ControlModifier); },
         "$A:$XFD",
         {3, 3}},
        {"a key that cannot move", clickOn({1, 1}), [](R& g) { g.key(Qt::Key_Up); }, "$A$1", {1, 1}, 0},
    };
    for (const Gesture& gesture : gestures) {
        SCOPED_TRACE(gesture.name);
        // Each gesture gets a new application and grid, so no selection or scroll position carries
        // over.
        GridOnReport grid;
        gesture.prepare(grid);
        QSignalSpy events(&grid.application, &Application::sheetSelectionChange);
        gesture.act(grid);

        EXPECT_EQ(events.count(), gesture.events);
        EXPECT_EQ(grid.north->selection().address(), gesture.address);
        EXPECT_EQ(grid.north->activeCell(), gesture.activeCell);
        if (!events.isEmpty()) {
            EXPECT_EQ(events.last().at(1).value<Range>().address(), gesture.address);
        }
        // Really tested only where an event came and the address has no colon, which leaves the
        // results made of single cells.
        EXPECT_TRUE(grid.grid.view().visibleCells().contains(gesture.activeCell) || gesture.events == 0 ||
                    gesture.address.contains(':'))
            << "the active cell of a key move is in view";
    }
}

TEST(SheetGrid, RaisesNothingWhileTheMouseDrags)
{
    GridOnReport grid;
    // Starts at -1, so the 0 expected below can only come from drag having stored its count.
    int whileDragging = -1;
    QSignalSpy events(&grid.application, &Application::sheetSelectionChange);
    grid.drag(grid.at({2, 2}), grid.at({6, 4}), {}, &whileDragging);
    EXPECT_EQ(whileDragging, 0);
    EXPECT_EQ(grid.grid.shownAreas(), (std::vector<CellRect>{{2, 2, 6, 4}}));
    EXPECT_EQ(events.count(), 1);
}

TEST(SheetGrid, PageDownMovesAScreenfulAndScrollsWithIt)
{
    GridOnReport grid;
    grid.click(grid.at({2, 2}));
    const CellRect before = grid.grid.view().visibleCells();
    QSignalSpy events(&grid.application, &Application::sheetSelectionChange);
    grid.key(Qt::Key_PageDown);
    const CellRect after = grid.grid.view().visibleCells();
    EXPECT_EQ(events.count(), 1);
    // The jump is about one view high: the active row may fall short of the old bottom row by one
    // at most.
    EXPECT_GE(grid.north->activeCell().row, before.bottom - 1);
    EXPECT_GT(after.top, before.top);
    EXPECT_TRUE(after.contains(grid.north->activeCell()));
}

TEST(SheetGrid, ShowsASelectionMadeByCodeWithoutASecondEvent)
{
    GridOnReport grid;
    QSignalSpy events(&grid.application, &Application::sheetSelectionChange);
    // Z is column 26 and AA is column 27. The one event comes from the select itself; the grid
    // takes over the selection without raising another.
    grid.north->range("Z300:AA301,B2").select();

    EXPECT_EQ(events.count(), 1);
    EXPECT_EQ(grid.grid.shownAreas(), (std::vector<CellRect>{{300, 26, 301, 27}, {2, 2, 2, 2}}));
    EXPECT_EQ(grid.grid.shownActiveCell(), (CellAddress{300, 26}));
    EXPECT_TRUE(grid.grid.view().visibleCells().contains(CellRect{300, 26, 301, 27})) << "scrolled into view";

    // The user goes on from there: Shift extends the area that code selected.
    grid.key(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(events.count(), 2);
}

TEST(SheetGrid, ShowsCommentsOnHoverAndFollowsChangedCells)
{
    GridOnReport grid;
    const auto pixelAt = [&](QPoint point) {
        return grid.grid.viewport()->grab().toImage().pixelColor(point);
    };
    const QRect d2 = grid.grid.view().screenRect(CellRect::of({2, 4}));
    // Column E is hidden, so this point lies over F2, an empty cell that the comment covers while
    // it shows.
    const QPoint besideD2 = d2.topRight() + QPoint(30, 12);
    const QColor before = pixelAt(besideD2);

    QTest::mouseMove(grid.grid.viewport(), d2.center());
    EXPECT_NE(pixelAt(besideD2), before) << "the comment shows beside its cell";
    QTest::mouseMove(grid.grid.viewport(), grid.at({6, 2}));
    EXPECT_EQ(pixelAt(besideD2), before) << "and goes when the pointer leaves";

    // G12 is empty, so its centre shows the fill and no text.
    const QPoint g12 = grid.at({12, 7});
    grid.north->cells(12, 7).setInteriorColorIndex(3);
    EXPECT_EQ(pixelAt(g12), QColor(Qt::red)) << "a fill added by code shows";
}

} // namespace
} // namespace quorlin

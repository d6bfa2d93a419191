/*
 * Exercises the helpers that turn address text into ranges and back, test whether one range holds
 * another, count rows and columns, and derive report ranges from label ranges. The fixture ties a
 * spreadsheet application to the shared state, so text read through the state lands on the active
 * sheet, while at() goes to "Report" of the active workbook. A test therefore adds a workbook
 * before it uses either way. The report range test also needs a cube in the state, and checks both
 * the returned range and what the cube records.
 */
#include "foundation/AddressString.h"
#include "foundation/RangeContainment.h"
#include "foundation/RangeSpan.h"
#include "foundation/ReportRange.h"
#include "foundation/SharedState.h"
#include "platform/cube/Cube.h"
#include "platform/sheet/Application.h"
#include "platform/sheet/Workbook.h"
#include "platform/system/Error.h"
#include "support/CubeFixture.h"
#include "support/Printers.h"
#include "support/SheetFixture.h"

#include <gtest/gtest.h>

namespace quorlin {
namespace {

/// The spreadsheet with a workbook of two sheets, "Report" active, and the state that reaches it.
class RangeHelpers : public testing::Test {
protected:
    void SetUp() override { state.excelApp = &application; }

    // The cells and formulas go to "Report" only; "Other" stays empty. Each call adds a further
    // workbook, which becomes the active one, so a loop can call this once per case and see just
    // that case's cells.
    Workbook* addWorkbook(std::vector<Cell> reportCells = {}, std::vector<QString> formulas = {})
    {
        WorkbookData data;
        data.sheets.push_back(sheetNamed("Report", std::move(reportCells)));
        data.sheets[0].formulas = std::move(formulas);
        data.sheets.push_back(sheetNamed("Other"));
        return application.add(std::move(data));
    }

    Worksheet* report() const { return application.activeWorkbook()->sheet("Report"); }
    Range at(const QString& address) const { return report()->range(address); }

    // Declared before state, which holds a pointer to it: members are destroyed in reverse order,
    // so the pointer stays valid as long as state exists.
    Application application;
    SharedState state;
};

TEST_F(RangeHelpers, AnAddressStringListsTheAreasInOrderAndReadsBackTheSame)
{
    addWorkbook();
    EXPECT_EQ(rangeToString(Range(report(), CellRect::of({4, 2}))), "$B$4");
    // A rectangle is given as first row, first column, last row, last column: {4, 2, 4, 18} is row
    // 4 from column B to R, hence $B$4:$R$4.
    const Range three(report(), {CellRect{4, 2, 4, 18}, CellRect{5, 1, 17, 1}, CellRect{1, 3, 1, 3}});
    EXPECT_EQ(rangeToString(three), "$B$4:$R$4,$A$5:$A$17,$C$1");
    EXPECT_EQ(stringToRange(state, rangeToString(three)), three);
    EXPECT_EQ(rangeToString(Range()), "");

    struct Case {
        QString text;
        QString address;
    };
    // A trailing comma is dropped, while a leading one gives a null range. A whole column keeps
    // its short form $A:$A, and XFD1048576 is the last cell of a sheet.
    const Case cases[] = {
        {"", ""},
        {",A1", ""},
        {"A1,B2,", "$A$1,$B$2"},
        {"$B$3:$D$3,$F$3:$H$3", "$B$3:$D$3,$F$3:$H$3"},
        {"A:A", "$A:$A"},
        {"XFD1048576", "$XFD$1048576"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(rangeToString(stringToRange(state, c.text)), c.address);
    }
}

TEST_F(RangeHelpers, AnAddressIsReadOnTheActiveSheet)
{
    Workbook* workbook = addWorkbook();
    // The address text names no sheet, so the active one decides. Without this call the range
    // would land on "Report".
    workbook->sheet("Other")->activate();
    EXPECT_EQ(stringToRange(state, "$A$1,$B$2").worksheet(), workbook->sheet("Other"));
}

TEST_F(RangeHelpers, ATextThatIsNoAddressIsAnErrorThatIsValidRangeAnswersQuietly)
{
    EXPECT_FALSE(isValidRange(state, "A1")) << "no workbook is open";
    EXPECT_THROW(stringToRange(state, "A1"), Error);
    addWorkbook();

    struct Case {
        QString text;
        bool valid;
    };
    // B0 has no such row and XFE is one column past the last, XFD. One area may name its sheet,
    // but a second area on a different sheet makes the text invalid, because a range lies on a
    // single sheet.
    const Case cases[] = {
        {"", false},      {"$A$1", true},     {"A1,B2", true},        {"$A$1,", true},
        {",A1", false},   {"A1,,B2", false},  {"B0", false},          {"XFE1", false},
        {"A1;B2", false}, {"Other!A1", true}, {"A1,Other!B2", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(isValidRange(state, c.text), c.valid);
        // Empty text and a leading comma are not valid ranges, yet stringToRange answers a null
        // range for them instead of throwing, so they are left out here.
        if (!c.valid && !c.text.isEmpty() && !c.text.startsWith(',')) {
            EXPECT_THROW(stringToRange(state, c.text), Error);
        }
    }
}

TEST_F(RangeHelpers, InRangeAsksThatEveryCellLiesInside)
{
    addWorkbook();
    struct Case {
        QString found;
        QString searched;
        bool inside;
    };
    // The searched areas count together: A1:A4 lies in A1:A2 plus A3:A4, though neither holds it
    // alone. A1:C3 is not in A1:A3 plus C1:C3, because column B is uncovered.
    const Case cases[] = {
        {"B5", "A1:C10", true},         {"B5:D5", "A1:C10", false},      {"E1", "A1:C3", false},
        {"A1:A4", "A1:A2,A3:A4", true}, {"A1:B2,B2:C3", "A1:C3", true},  {"A1:B2,D4", "A1:C3", false},
        {"A1:C3", "A1:B3,B1:C3", true}, {"A1:C3", "A1:A3,C1:C3", false}, {"$C:$C", "$A:$D", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.found + " in " + c.searched).toStdString());
        EXPECT_EQ(inRange(at(c.found), at(c.searched)), c.inside);
    }

    // This is B5, whose position lies within A1:C10, so only the sheet makes the answer false.
    const Range other(application.activeWorkbook()->sheet("Other"), CellRect::of({5, 2}));
    EXPECT_FALSE(inRange(other, at("A1:C10")));
    EXPECT_FALSE(inRange(Range(), at("A1:C10")));
    EXPECT_FALSE(inRange(at("B5"), Range()));

    // A sheet of the same name in another workbook passes the name test, but its cells are not these.
    Workbook* second = addWorkbook();
    EXPECT_FALSE(inRange(Range(second->sheet("Report"), CellRect::of({5, 2})),
                         Range(application.workbooks().front()->sheet("Report"), CellRect{1, 1, 10, 3})));
}

TEST_F(RangeHelpers, InRangeCLooksThroughTheCollectionForARangeThatHoldsTheCell)
{
    addWorkbook();
    // B5 is held only by the last range, so the search has to carry on past the null range in the
    // middle.
    const std::vector<Range> ranges{at("A1:A3"), Range(), at("C1:C3"), at("B1:B10")};
    EXPECT_TRUE(inRangeC(at("B5"), ranges));
    EXPECT_FALSE(inRangeC(at("D5"), ranges));
    EXPECT_FALSE(inRangeC(at("B5:C5"), ranges)) << "no single range of the collection holds it";
    EXPECT_FALSE(inRangeC(Range(), ranges));
    EXPECT_FALSE(inRangeC(at("B5"), {}));
}

TEST_F(RangeHelpers, TheDataRangeIsTheRectangleAroundTheLabelsWhenItHoldsAnything)
{
    // A label row on row 3 from C to N and a label column on A from row 5 to 20.
    const QString labels = "$C$3:$N$3,$A$5:$A$20";
    struct Case {
        const char* what;
        std::vector<Cell> cells;
        QString rectangle;
    };
    // The labels span rows 3 to 20 and columns 1 to 14, which makes $A$3:$N$20. N20 is its far
    // corner and still counts; A2, B21 and O5 each lie one step beyond an edge.
    const Case cases[] = {
        {"a typed figure inside", {numberAt(7, 2, 1)}, "$A$3:$N$20"},
        {"a formula inside", {numberAt(20, 14, 1, 1)}, "$A$3:$N$20"},
        {"figures only outside", {numberAt(2, 1, 1), numberAt(21, 2, 1), numberAt(5, 15, 1)}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        addWorkbook(c.cells, {"1+1"});
        EXPECT_EQ(rangeToString(getDataRange(state, stringToRange(state, labels))), c.rectangle);
    }
    EXPECT_TRUE(getDataRange(state, Range()).isNull());
}

TEST_F(RangeHelpers, TheDataRangeReachesAnyRowAndColumnOfTheSheet)
{
    addWorkbook({numberAt(maxRows, maxColumns, 1)});
    // These labels lie past row 65536 and column 256 (IW is column 257). The only figure is in the
    // sheet's last cell, so the rectangle must reach that far to be found.
    const Range labels = stringToRange(state, "$IX$70000:$XFD$70000,$IW$70001:$IW$1048576");
    EXPECT_EQ(rangeToString(getDataRange(state, labels)), "$IW$70000:$XFD$1048576");
}

TEST_F(RangeHelpers, TheReportRangeOfASheetIsBuiltFromTheMemberRangesAndRecorded)
{
    addWorkbook({numberAt(6, 3, 1)});
    state.theCube = std::make_unique<Cube>("Report");
    Cube& cube = *state.theCube;
    EXPECT_EQ(makeDataRangeForSheet(state, "Report"), std::nullopt) << "a cube without dimensions";

    Dimension& measures = addDimension(cube, "Measures", DimensionType::Measures);
    Dimension& periods = addDimension(cube, "Periods", DimensionType::Time);
    // This dimension never gets a sheet range, and the report range below is still built from the
    // other two.
    addDimension(cube, "Region").setUseSheetNames(true);
    EXPECT_EQ(makeDataRangeForSheet(state, "Report"), std::nullopt) << "no member ranges at all";
    EXPECT_EQ(cube.reportRangeCount(), 0);

    // The periods were captured on another sheet only: their first range stands for them.
    measures.setSheetRange({"Report", "$A$5:$A$8"});
    periods.setSheetRange({"Other", "$B$4:$D$4"});
    // Rows 5 to 8 of column A and row 4 from B to D are bounded by A4:D8, which holds the figure
    // in C6.
    const DataRange expected{"Report", "$A$4:$D$8"};
    EXPECT_EQ(makeDataRangeForSheet(state, "Report"), expected);
    EXPECT_EQ(cube.reportRange("Report"), expected);

    measures.setSheetRange({"Empty", "$A$10:$A$12"});
    periods.setSheetRange({"Empty", "$B$9:$D$9"});
    // The result is a range with an empty address, not nullopt, and the cube records nothing for
    // it. The extra parentheses keep the macro from splitting its arguments at the comma inside
    // the braces.
    EXPECT_EQ(makeDataRangeForSheet(state, "Empty"), (DataRange{"Empty", ""}))
        << "labels over empty cells give no report range";
    EXPECT_EQ(cube.reportRange("Empty"), std::nullopt);
}

TEST_F(RangeHelpers, RowsAndColumnsAreCountedOnceEachUpToTheSheetsLimits)
{
    addWorkbook();
    struct Case {
        QString address;
        int rows;
        int columns;
    };
    // Overlaps count once and gaps do not count: A1:C3 with B2:D4 covers rows 1 to 4 and columns A
    // to D, so 4 and 4, not 6 and 6. A1:A40000 with C5 uses columns A and C only, so 2.
    const Case cases[] = {
        {"A1:J1", 1, 10}, {"A1:A10", 10, 1},     {"$B$3:$D$3,$F$3:$H$3", 1, 6}, {"A1:C3,B2:D4", 4, 4},
        {"B2,B2", 1, 1},  {"$A:$A", maxRows, 1}, {"$3:$3", 1, maxColumns},      {"A1:A40000,C5", 40000, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address.toStdString());
        EXPECT_EQ(rangeRowCount(at(c.address)), c.rows);
        EXPECT_EQ(rangeColCount(at(c.address)), c.columns);
    }
    EXPECT_EQ(rangeRowCount(Range()), 0);
}

} // namespace
} // namespace quorlin

/*
 * Gives the dimensions of a small cube label ranges, runs getDimLocations and compares the records
 * it leaves in state.dimensionLocations. A record holds the dimension's name, whether its labels
 * lie in a row, and the number of that row or column. The last test does this on an example
 * workbook and then resolves a cell to its members from the same state.
 */
#include "build/ReportOrientation.h"

#include "foundation/CoordinateLookup.h"
#include "foundation/SharedState.h"
#include "platform/cube/Cube.h"
#include "platform/sheet/Application.h"
#include "platform/sheet/Workbook.h"
#include "support/CubeFixture.h"
#include "support/Examples.h"
#include "support/Printers.h"

#include <gtest/gtest.h>

namespace quorlin {
namespace {

/// A workbook of two empty sheets, "Report" active, and an empty cube.
class ReportOrientation : public testing::Test {
protected:
    void SetUp() override
    {
        state.excelApp = &application;
        WorkbookData data;
        for (const char* name : {"Report", "Other"}) {
            data.sheets.emplace_back();
            data.sheets.back().name = name;
        }
        application.add(std::move(data));
        state.theCube = std::make_unique<Cube>("Report");
    }

    Cube& cube() { return *state.theCube; }
    const std::vector<DimensionLocation>& locations() const { return state.dimensionLocations.all(); }

    Application application;
    SharedState state;
};

TEST_F(ReportOrientation, ASingleRowOfLabelsIsARowAndAnythingElseAColumn)
{
    struct Case {
        QString labels;
        bool inRow;
        int value;
    };
    // Labels count as a row when all their areas lie in one and the same row, which includes a
    // single cell; otherwise the first area's first column is recorded. Two areas in rows 3 and 5
    // therefore give column 2. IW is column 9 * 26 + 23 = 257.
    const Case cases[] = {
        {"$B$4", true, 4},
        {"$B$3:$D$3,$F$3:$H$3", true, 3},
        {"$C$5:$C$20", false, 3},
        {"$B$3:$D$6", false, 2},
        {"$B$3:$D$3,$B$5:$D$5", false, 2},
        // The first area's column, not the leftmost of all areas.
        {"$D$5:$D$9,$B$5:$B$9", false, 4},
        {"$B$40000:$IW$40000", true, 40000},
        {"$IW$5:$IW$40000", false, 257},
    };
    Dimension& labels = addDimension(cube(), "Labels");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.labels.toStdString());
        // The same dimension is given a new range each time, and the one-record list expected
        // below shows that a call replaces the records of the call before.
        labels.setSheetRange({"Report", c.labels});
        EXPECT_TRUE(getDimLocations(state, "Report"));
        EXPECT_EQ(locations(), (std::vector<DimensionLocation>{{"Labels", c.inRow, c.value}}));
    }
}

TEST_F(ReportOrientation, RowsAndColumnsAreCountedOnceOverAllAreas)
{
    // The areas share rows 1 to 40000, and B2 lies within them, so the count is 40000 and not
    // 80001. The columns are A, B and C.
    const Range range = application.range("$A$1:$A$40000,$C$1:$C$40000,$B$2");
    const RowColCount counts = getRowColCount(range);
    EXPECT_EQ(counts.rowCount, 40000);
    EXPECT_EQ(counts.colCount, 3);
}

TEST_F(ReportOrientation, EveryDimensionButTheSheetNamesIsLocatedInCubeOrder)
{
    EXPECT_TRUE(getDimLocations(state, "Report"));
    EXPECT_TRUE(locations().empty()) << "a cube without dimensions";

    addDimension(cube(), "Measures", DimensionType::Measures).setSheetRange({"Report", "$A$5:$A$17"});
    addDimension(cube(), "Region").setUseSheetNames(true);
    // Captured on another sheet only: its first range stands for it here.
    Dimension& periods = addDimension(cube(), "Periods", DimensionType::Time);
    periods.setSheetRange({"Other", "$B$4:$R$4"});
    periods.setSheetRange({"Third", "$B$6:$R$6"});
    EXPECT_TRUE(getDimLocations(state, "Report"));
    // Region takes its members from the sheet names and leaves no record. Periods gets row 4 from
    // its range on Other, not row 6 from Third.
    EXPECT_EQ(locations(), (std::vector<DimensionLocation>{{"Measures", false, 1}, {"Periods", true, 4}}));
}

TEST_F(ReportOrientation, ADimensionWithoutLabelsEndsTheRecordsThere)
{
    addDimension(cube(), "Measures", DimensionType::Measures).setSheetRange({"Report", "$A$5:$A$17"});
    // Periods gets no range and stands between two dimensions that have one: Measures is still
    // recorded, Product no longer.
    Dimension& periods = addDimension(cube(), "Periods", DimensionType::Time);
    addDimension(cube(), "Product").setSheetRange({"Report", "$B$2"});
    // No dimension bears this name, so the record would survive if the call merely overwrote
    // records by name.
    state.dimensionLocations.set({"Stale", true, 9});

    EXPECT_FALSE(getDimLocations(state, "Report"));
    EXPECT_EQ(locations(), (std::vector<DimensionLocation>{{"Measures", false, 1}}))
        << "the records of an earlier sheet are gone, and none are made after the dimension";

    // The sheet now has an entry for Periods, but one without cells, which must fail just like a
    // missing one.
    periods.setSheetRange({"Report", ""});
    EXPECT_FALSE(getDimLocations(state, "Report")) << "an empty range locates nothing";
}

TEST_F(ReportOrientation, TheExampleReportIsLocatedAndItsCellsResolve)
{
    Workbook* workbook = application.open(examplePath("regional-pl.xlsx"));
    const Worksheet& north = *workbook->sheet("North");
    Dimension& measures = addDimension(cube(), "Measures", DimensionType::Measures);
    Dimension& periods = addDimension(cube(), "Periods", DimensionType::Time);
    Dimension& region = addDimension(cube(), "Region");
    for (const char* sheet : {"North", "South East", "West", "Company"}) {
        measures.setSheetRange({sheet, "$A$5:$A$17"});
        periods.setSheetRange({sheet, "$B$4:$R$4"});
    }
    region.setUseSheetNames(true);
    // Rows 5 to 17 and columns 2 to 18 are the cells of $A$5:$A$17 and $B$4:$R$4. The members take
    // their names from these labels, so a label found on a sheet can be matched to its member.
    for (int row = 5; row <= 17; ++row) {
        const QString name = north.text({row, 1}).trimmed();
        measures.hierarchy(1)->level(1)->addMember(std::make_unique<Member>(name, name));
    }
    for (int column = 2; column <= 18; ++column) {
        const QString name = north.text({4, column});
        periods.hierarchy(1)->level(1)->addMember(std::make_unique<Member>(name, name));
    }
    region.hierarchy(1)->level(1)->addMember(std::make_unique<Member>("West", "West"));

    workbook->sheet("West")->activate();
    ASSERT_TRUE(getDimLocations(state, "West"));
    EXPECT_EQ(locations(), (std::vector<DimensionLocation>{{"Measures", false, 1}, {"Periods", true, 4}}));
    // I9 takes its measure from A9 and its period from I4, while Region comes from the name of the
    // sheet. The member names were read from North, so this also relies on West having the same
    // labels.
    const CellCoordinates coordinates = getCoordsForCellFast(state, "West", application.range("I9"));
    EXPECT_EQ(coordinates.of("Measures")->memberCaption, "Gross profit");
    EXPECT_EQ(coordinates.of("Periods")->memberCaption, "Q2");
    EXPECT_EQ(coordinates.of("Region")->memberCaption, "West");
}

} // namespace
} // namespace quorlin

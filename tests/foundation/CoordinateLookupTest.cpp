#include "foundation/CoordinateLookup.h"

#include "foundation/SharedState.h"
#include "platform/cube/Cube.h"
#include "platform/sheet/Application.h"
#include "platform/sheet/Workbook.h"
#include "platform/system/Error.h"
#include "support/Examples.h"
#include "support/Printers.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace quorlin {
namespace {

/// Builds sheets cell by cell, the texts shared as a file shares them.
class SheetBuilder {
public:
    explicit SheetBuilder(WorkbookData& workbook, const QString& name) : m_workbook(workbook)
    {
        m_sheet.name = name;
    }

    SheetBuilder& text(int row, int column, const QString& text)
    {
        Cell cell = at(row, column);
        cell.type = CellType::Text;
        cell.string = std::uint32_t(m_workbook.strings.size());
        m_workbook.strings.push_back(text);
        m_sheet.cells.push_back(cell);
        return *this;
    }

    SheetBuilder& number(int row, int column, double number)
    {
        Cell cell = at(row, column);
        cell.type = CellType::Number;
        cell.number = number;
        m_sheet.cells.push_back(cell);
        return *this;
    }

    void add()
    {
        std::sort(m_sheet.cells.begin(), m_sheet.cells.end(),
                  [](const Cell& a, const Cell& b) { return a.address() < b.address(); });
        m_workbook.sheets.push_back(std::move(m_sheet));
    }

private:
    static Cell at(int row, int column)
    {
        Cell cell;
        cell.row = std::uint32_t(row);
        cell.column = std::uint16_t(column);
        return cell;
    }

    WorkbookData& m_workbook;
    SheetData m_sheet;
};

Dimension& addDimension(Cube& cube, const QString& name, DimensionType type, const QStringList& members)
{
    Dimension& dimension = *cube.addDimension(std::make_unique<Dimension>(name, type));
    Level* level = dimension.addHierarchy(std::make_unique<Hierarchy>("Default"))
                       ->addLevel(std::make_unique<Level>("All " + name));
    for (const QString& member : members)
        level->addMember(std::make_unique<Member>(member, member));
    return dimension;
}

/// Measures, Periods and a Region whose members are the sheet names.
std::unique_ptr<Cube> smallCube()
{
    auto cube = std::make_unique<Cube>("Small");
    addDimension(*cube, "Measures", DimensionType::Measures, {"Sales", "Costs", "Profit"});
    addDimension(*cube, "Periods", DimensionType::Time, {"Q1", "Q2"});
    addDimension(*cube, "Region", DimensionType::Category, {"North", "South"}).setUseSheetNames(true);
    return cube;
}

/// The captions of the coordinates, in their order: "Measures=Sales", or "Periods=" when unresolved.
QStringList captions(const CellCoordinates& coordinates)
{
    QStringList texts;
    for (const DataCell& cell : coordinates.cells())
        texts << cell.dimension + "=" + cell.memberCaption;
    return texts;
}

class CoordinateLookupTest : public testing::Test {
protected:
    void SetUp() override
    {
        state.excelApp = &application;
        state.theCube = smallCube();
        locate(1, 2);
    }

    /// Measures down column `measures`, periods along row `periods`.
    void locate(int measures, int periods)
    {
        state.dimensionLocations.clear();
        state.dimensionLocations.set({"Measures", false, measures});
        state.dimensionLocations.set({"Periods", true, periods});
    }

    /// Row 2 heads the periods: Q1 over B and C, Q2 (with blanks around it) over D to F, where E2 names a
    /// measure. Column A heads the measures: Sales, Costs indented (over rows 4 and 5), Profit.
    Workbook* addReport(const QString& q1 = "Q1")
    {
        WorkbookData data;
        SheetBuilder(data, "North")
            .text(1, 1, "Title")
            .text(2, 1, "Region")
            .text(2, 2, q1)
            .text(2, 4, "  Q2 ")
            .text(2, 5, "Sales")
            .text(3, 1, "Sales")
            .text(4, 1, "  Costs")
            .text(6, 1, "Profit")
            .number(3, 2, 10)
            .add();
        return application.add(std::move(data));
    }

    Range cell(const QString& address) const { return application.activeSheet()->range(address); }

    QStringList coordinatesOf(const QString& address, const QString& sheetName = "North")
    {
        return captions(getCoordsForCellFast(state, sheetName, cell(address)));
    }

    Application application;
    SharedState state;
};

TEST_F(CoordinateLookupTest, EachDimensionTakesTheLabelAtTheCellOrTheNearestOneBeforeIt)
{
    addReport();
    struct Case {
        QString cell;
        QStringList coordinates;
    };
    const Case cases[] = {
        {"B3", {"Measures=Sales", "Periods=Q1", "Region=North"}},
        {"C3", {"Measures=Sales", "Periods=Q1", "Region=North"}},
        {"D4", {"Measures=Costs", "Periods=Q2", "Region=North"}},
        // Blank labels on both sides; E2 names a measure, which the periods pass over.
        {"F5", {"Measures=Costs", "Periods=Q2", "Region=North"}},
        {"E6", {"Measures=Profit", "Periods=Q2", "Region=North"}},
        // Column 1 and row 1 have nothing before them: what the label there does not name stays open,
        // ahead of the resolved coordinates.
        {"A3", {"Periods=", "Measures=Sales", "Region=North"}},
        {"B1", {"Measures=", "Periods=Q1", "Region=North"}},
        {"A1", {"Measures=", "Periods=", "Region=North"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell.toStdString());
        EXPECT_EQ(coordinatesOf(c.cell), c.coordinates);
    }
    EXPECT_EQ(coordinatesOf("B3", "Nowhere"), (QStringList{"Region=", "Measures=Sales", "Periods=Q1"}))
        << "a sheet name that names no member";
}

TEST_F(CoordinateLookupTest, ACoordinateCarriesTheMembersPathAndCaption)
{
    addReport();
    const CellCoordinates coordinates = getCoordsForCellFast(state, "North", cell("D4"));
    const Cube& cube = *state.theCube;
    EXPECT_EQ(coordinates, CellCoordinates({
                               {cube.memberByName("Costs")->fullPathI(), "Measures", "Costs"},
                               {cube.memberByName("Q2")->fullPathI(), "Periods", "Q2"},
                               {cube.memberByName("North")->fullPathI(), "Region", "North"},
                           }));
    EXPECT_TRUE(coordinates.cells()[0].member.startsWith("[Measures]"));
}

TEST_F(CoordinateLookupTest, TheMembersThemselvesAreThoseOfTheCoordinatesInDimensionOrder)
{
    addReport();
    CoordinateLookup lookup(state);
    const auto names = [&](const QString& address, const QString& sheetName = "North") {
        QStringList texts;
        for (const Member* member : lookup.membersOf(sheetName, cell(address).firstCell()))
            texts << (member ? member->name() : QString());
        return texts;
    };
    EXPECT_EQ(names("D4"), (QStringList{"Costs", "Q2", "North"}));
    EXPECT_EQ(names("A3"), (QStringList{"Sales", "", "North"})) << "unresolved stays in its place";
    EXPECT_EQ(names("B3", "Nowhere"), (QStringList{"Sales", "Q1", ""}));

    ASSERT_TRUE(state.theCube->memberByName("Costs")->setName("Expenses"));
    EXPECT_EQ(names("D4"), (QStringList{"", "Q2", "North"})) << "the label names the member no more";

    state.dimensionLocations.clear();
    EXPECT_THROW(lookup.membersOf("North", cell("D4").firstCell()), Error);
}

TEST_F(CoordinateLookupTest, LabelsAreReadOnTheActiveSheetOfTheWorkbookGiven)
{
    Workbook* report = addReport();
    Workbook* copy = addReport("Q2");
    ASSERT_EQ(application.activeWorkbook(), copy);
    const Range reportCell = report->activeSheet()->range("C3");
    EXPECT_EQ(captions(getCoordsForCellFast(state, "North", reportCell)),
              (QStringList{"Measures=Sales", "Periods=Q2", "Region=North"}))
        << "the active workbook's labels, not the cell's own";
    EXPECT_EQ(captions(getCoordsForCellFast(state, "North", reportCell, false, report)),
              (QStringList{"Measures=Sales", "Periods=Q1", "Region=North"}));
}

TEST_F(CoordinateLookupTest, HighlightingSelectsTheCellAndTheLabelsThatGaveItsCoordinates)
{
    addReport();
    QSignalSpy selections(&application, &Application::sheetSelectionChange);
    getCoordsForCellFast(state, "North", cell("F5"), true);
    EXPECT_EQ(selections.count(), 1);
    EXPECT_EQ(application.selection().address(), "$F$5,$A$4,$D$2");

    getCoordsForCellFast(state, "North", cell("A1"), true);
    EXPECT_EQ(application.selection().address(), "$A$1") << "no label resolved it";
}

TEST_F(CoordinateLookupTest, ADimensionWithoutALocationIsAnError)
{
    addReport();
    state.dimensionLocations.clear();
    state.dimensionLocations.set({"Measures", false, 1});
    EXPECT_THROW(getCoordsForCellFast(state, "North", cell("B3")), Error);
}

TEST_F(CoordinateLookupTest, RowsAndColumnsReachTheSheetsLimits)
{
    // Column KN is 300. Labels lie beyond row 32,767 and column 256, and so do the lines they lie in.
    WorkbookData data;
    SheetBuilder(data, "North")
        .text(2, 260, "Q2")
        .text(33000, 1, "Costs")
        .text(35000, 300, "Profit")
        .text(40000, 290, "Q1")
        .add();
    application.add(std::move(data));
    EXPECT_EQ(coordinatesOf("$KN$40000"), (QStringList{"Measures=Costs", "Periods=Q2", "Region=North"}));
    EXPECT_EQ(coordinatesOf("$XFD$1048576"), (QStringList{"Measures=Costs", "Periods=Q2", "Region=North"}));

    locate(300, 40000);
    EXPECT_EQ(coordinatesOf("$KN$40000"), (QStringList{"Measures=Profit", "Periods=Q1", "Region=North"}));
    EXPECT_EQ(coordinatesOf("$KN$34999"), (QStringList{"Measures=", "Periods=Q1", "Region=North"}));
}

TEST_F(CoordinateLookupTest, ALookupThatLivesOnReadsNewLocationsAndMembers)
{
    WorkbookData data;
    SheetBuilder(data, "North").text(2, 2, "Q1").text(7, 2, "Q3").text(3, 1, "Sales").add();
    application.add(std::move(data));
    CoordinateLookup lookup(state);
    EXPECT_EQ(captions(lookup.getCoordsForCellFast("North", cell("C3"))),
              (QStringList{"Measures=Sales", "Periods=Q1", "Region=North"}));

    locate(1, 7);
    EXPECT_EQ(captions(lookup.getCoordsForCellFast("North", cell("C3"))),
              (QStringList{"Periods=", "Measures=Sales", "Region=North"}))
        << "Q3 is no member yet";

    state.theCube->timeDimension()->hierarchy(1)->level(1)->addMember(std::make_unique<Member>("Q3", "Q3"));
    EXPECT_EQ(captions(lookup.getCoordsForCellFast("North", cell("C3"))),
              (QStringList{"Measures=Sales", "Periods=Q3", "Region=North"}));
}

TEST_F(CoordinateLookupTest, ALongColumnUnderOneHeadingIsReadOnce)
{
    // Each cell steps back to row 1: read again for every cell, the labels (or the figures beside them)
    // would cost rows squared.
    constexpr int rows = 100'000;
    WorkbookData data;
    SheetBuilder sheet(data, "North");
    sheet.text(1, 1, "Sales").text(2, 3, "Q1");
    for (int row = 3; row <= rows; ++row)
        sheet.number(row, 4, row);
    sheet.add();
    application.add(std::move(data));
    locate(1, 2);
    CoordinateLookup lookup(state);
    Worksheet* report = application.activeSheet();
    int resolved = 0;
    for (int row = 1; row <= rows; ++row)
        resolved += lookup.getCoordsForCellFast("North", report->cells(row, 4)).isComplete();
    EXPECT_EQ(resolved, rows);
}

/// The example report, with its measures down column A, its periods (months as dates shown as "Jan-26",
/// and quarters) along row 4, and the sheet names as regions.
class ExampleReport : public testing::Test {
protected:
    void SetUp() override
    {
        state.excelApp = &application;
        workbook = application.open(examplePath("regional-pl.xlsx"));
        state.theCube = regionalCube(*workbook->sheet("North"));
        state.dimensionLocations.set({"Measures", false, 1});
        state.dimensionLocations.set({"Periods", true, 4});
    }

    static std::unique_ptr<Cube> regionalCube(const Worksheet& sheet)
    {
        auto cube = std::make_unique<Cube>("Regional PL");
        Dimension& measures = addDimension(*cube, "Measures", DimensionType::Measures, {});
        for (int row = 5; row <= 17; ++row) {
            const QString name = sheet.text({row, 1}).trimmed();
            measures.hierarchy(1)->level(1)->addMember(std::make_unique<Member>(name, name));
        }
        Dimension& periods = addDimension(*cube, "Periods", DimensionType::Time, {"FY 2026"});
        Member* year = periods.memberByName("FY 2026");
        Member* quarter = nullptr;
        for (int column = 2; column <= 17; ++column) {
            const QString name = sheet.text({4, column});
            if (!name.startsWith('Q'))
                continue;
            quarter = year->addChild(std::make_unique<Member>(name, name));
            for (int month = column - 3; month < column; ++month) {
                const QString monthName = sheet.text({4, month});
                quarter->addChild(std::make_unique<Member>(monthName, monthName));
            }
        }
        Dimension& region = addDimension(*cube, "Region", DimensionType::Category, {"Company"});
        for (const char* name : {"North", "South East", "West"})
            region.memberByName("Company")->addChild(std::make_unique<Member>(name, name));
        region.setUseSheetNames(true);
        return cube;
    }

    Application application;
    SharedState state;
    Workbook* workbook = nullptr;
};

TEST_F(ExampleReport, CellsResolveToTheMeasurePeriodAndRegionThatTheReportShows)
{
    workbook->sheet("South East")->activate();
    CoordinateLookup lookup(state);
    struct Case {
        QString cell;
        QStringList coordinates;
    };
    const Case cases[] = {
        {"B5", {"Measures=Units", "Periods=Jan-26", "Region=South East"}},
        {"C7", {"Measures=Revenue", "Periods=Feb-26", "Region=South East"}},
        {"E10", {"Measures=Salaries", "Periods=Q1", "Region=South East"}},
        {"P12", {"Measures=R&D", "Periods=Dec-26", "Region=South East"}},
        {"R17", {"Measures=Margin %", "Periods=FY 2026", "Region=South East"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell.toStdString());
        const Range reportCell = application.activeSheet()->range(c.cell);
        EXPECT_EQ(captions(lookup.getCoordsForCellFast("South East", reportCell)), c.coordinates);
    }
    const CellCoordinates feb = lookup.getCoordsForCellFast("South East", application.range("C7"));
    EXPECT_EQ(feb.of("Periods")->member, state.theCube->memberByName("Feb-26")->fullPathI());
    EXPECT_EQ(captions(lookup.getCoordsForCellFast("South East", application.range("B3"))),
              (QStringList{"Measures=", "Periods=Jan-26", "Region=South East"}))
        << "a cell above the measures";
}

} // namespace
} // namespace quorlin

/*
 * Loads figures from report sheets into the Fact table of a cube database, then compares the
 * stored rows, the load's result, the recorded progress and the prompts with what each case
 * expects. A load needs a built database, an active sheet and the ranges set on the cube, so the
 * tests arrange these first. load() runs the whole path for one sheet, while loadThrough() hands
 * one writer from sheet to sheet. Expected rows read as region, period, sales and costs, with "-"
 * for NULL. The progress hook acts in mid-walk, where it stops the load, renames a sheet or opens
 * another workbook.
 */
#include "build/FactLoad.h"

#include "LoadFixture.h"
#include "build/FactWriter.h"
#include "foundation/AddressString.h"
#include "platform/system/FileLock.h"
#include "support/Printers.h"

#include <QCoreApplication>
#include <QFile>

namespace quorlin {
namespace {

/// Two report sheets laid out alike, labels in row 1 and column A:
///
///            A      B         C
///     1             Sales     Costs
///     2      Jan    10        4
///     3      Feb    "20"      =C2*2  (8)
///     4      Q1     30        12
///
/// South holds ten times North's figures.
class FactLoad : public LoadFixture {
protected:
    // Gives member ranges for North alone, yet tests load South as well. The same addresses serve
    // both sheets, so their layouts must stay alike.
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(build());
        workbook = open(reportData(1));
        cube().dimensionByName("Measures")->setSheetRange({"North", "$B$1:$C$1"});
        cube().dimensionByName("Periods")->setSheetRange({"North", "$A$2:$A$4"});
    }

    /// The report with North's figures times `scale`.
    WorkbookData reportData(int scale)
    {
        WorkbookData data;
        for (const auto& [name, sheetFactor] : {std::pair{"North", 1}, std::pair{"South", 10}}) {
            // At scale 1 Jan's sales are 10 on North and 100 on South; at scale 100 North has
            // 1000. A stored figure thus tells which workbook and sheet it came from.
            const int factor = scale * sheetFactor;
            data.sheets.push_back(sheetNamed(name));
            // The chain is done with the reference to this sheet before the next push_back, which
            // may move the vector's elements and leave it dangling.
            SheetCells(data, data.sheets.back())
                .text("B1", "Sales")
                .text("C1", "Costs")
                .text("A2", "Jan")
                .text("A3", "Feb")
                .text("A4", "Q1")
                .number("B2", 10 * factor)
                .number("C2", 4 * factor)
                .text("B3", QString::number(20 * factor))
                .number("C3", 8 * factor, "C2*2")
                .number("B4", 30 * factor)
                .number("C4", 12 * factor);
            // A side effect on the cube, not on the data returned: each call sets the report
            // ranges of both sheets again, to the same addresses.
            cube().setReportRange({name, "$A$1:$C$4"});
        }
        return data;
    }

    // Goes by the workbook that SetUp opened, even if another has been opened since, and activates
    // the sheet first. Unless told otherwise it leaves out parents such as Q1 and takes formula
    // cells.
    LoadResult load(const QString& sheet, bool loadParents = false, bool loadFormulaCells = true)
    {
        workbook->sheet(sheet)->activate();
        return loadSheetFigures(state, prompts, progress, sheet, loadParents, loadFormulaCells);
    }

    /// Loads this range of the active workbook's sheet through `writer`, as the build loads its sheets.
    LoadResult loadThrough(std::unique_ptr<FactWriter>& writer, const QString& sheet, const QString& address,
                           bool loadParents = false)
    {
        // The active workbook is asked for on each call, so one opened between two calls is the
        // one loaded next.
        application.activeWorkbook()->sheet(sheet)->activate();
        const Range cells = loadableCells(stringToRange(state, address), true);
        // The writer goes in by reference: an empty pointer is filled by the first sheet, kept for
        // the next one, and emptied when a sheet fails.
        return loadFromSingleSheet(state, prompts, progress, sheet, cells, loadParents, writer);
    }

    // Not owned. The tests that close this workbook do so at their end and make no call through
    // the pointer afterwards.
    Workbook* workbook = nullptr;
};

TEST_F(FactLoad, EachFigureGoesIntoItsMeasureColumnOfTheRowOfItsMembers)
{
    struct Case {
        bool loadParents;
        bool loadFormulaCells;
        QStringList rows;
        qint64 values;
    };
    // Jan and Feb by two measures make 4 values. Without formula cells C3 is passed over, which
    // leaves 3 and a NULL in Feb's costs. With parents Q1 adds two, making 6. B3 holds its 20 as
    // text and still arrives as a number.
    const Case cases[] = {
        {false, true, {"North|Feb|20.0|8.0", "North|Jan|10.0|4.0"}, 4},
        {false, false, {"North|Feb|20.0|-", "North|Jan|10.0|4.0"}, 3},
        {true, true, {"North|Feb|20.0|8.0", "North|Jan|10.0|4.0", "North|Q1|30.0|12.0"}, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "parents " << c.loadParents << ", formulas " << c.loadFormulaCells);
        // Each case needs a table built anew: the 8.0 that the first case writes to Feb's costs
        // would otherwise stand where the second expects NULL.
        ASSERT_NO_FATAL_FAILURE(build());
        // Clears the counts of the case before, or `starts` would be 2 in the second case.
        progress = {};
        const LoadResult result = load("North", c.loadParents, c.loadFormulaCells);
        EXPECT_EQ(result.status, LoadStatus::Completed);
        EXPECT_EQ(result.valuesWritten, c.values);
        EXPECT_EQ(factRows(), c.rows);
        EXPECT_EQ(progress.starts, 1);
        EXPECT_EQ(progress.finished, LoadStatus::Completed);
        EXPECT_EQ(progress.percents.back(), 100);
        EXPECT_TRUE(prompts.messages.empty());
        EXPECT_FALSE(state.validationRunning);
    }
}

// The row ' north', 'JAN' matches North and Jan despite its blank and its case, so 999 becomes 10
// while its spelling stays. Feb finds no row and is added. The second load then finds both rows
// and doubles nothing, and the rows for NULL and West keep their figures.
TEST_F(FactLoad, ALoadMadeAgainOverwritesTheRowsItFindsByTheirMembers)
{
    // Rows that a load finds by member names, as the cube compares them, and rows it cannot match.
    execute("INSERT INTO Fact (Region, Periods, Sales) VALUES (' north', 'JAN', 999)");
    execute("INSERT INTO Fact (Region, Periods, Sales) VALUES ('North', NULL, 5)");
    execute("INSERT INTO Fact (Region, Periods, Sales) VALUES ('West', 'Jan', 7)");

    EXPECT_EQ(load("North").status, LoadStatus::Completed);
    EXPECT_EQ(load("North").status, LoadStatus::Completed);
    EXPECT_EQ(load("South").status, LoadStatus::Completed);
    EXPECT_EQ(factRows(), (QStringList{" north|JAN|10.0|4.0", "North|-|5.0|-", "North|Feb|20.0|8.0",
                                       "South|Feb|200.0|80.0", "South|Jan|100.0|40.0", "West|Jan|7.0|-"}));
}

TEST_F(FactLoad, SheetsLoadedThroughOneWriterEachCountTheirOwnValues)
{
    std::unique_ptr<FactWriter> writer;
    // The range leaves out column C and row 4, so only Jan's and Feb's sales are written.
    const LoadResult sales = loadThrough(writer, "North", "$A$1:$B$3");
    EXPECT_EQ(sales.status, LoadStatus::Completed);
    EXPECT_EQ(sales.valuesWritten, 2);
    // Another report's North, whole: new figures for the rows that the first sheet added, and rows of its
    // own for the quarter.
    open(reportData(100));
    // Three periods by two measures make 6. The two values of the sheet before are not counted in,
    // though the writer is the same.
    const LoadResult whole = loadThrough(writer, "North", "$A$1:$C$4", true);
    EXPECT_EQ(whole.status, LoadStatus::Completed);
    EXPECT_EQ(whole.valuesWritten, 6);
    ASSERT_TRUE(writer) << "kept for the next sheet";
    // A writer that ends undoes what it has not committed, so the rows read below show that each
    // sheet was committed by its own load.
    writer.reset();
    EXPECT_EQ(factRows(),
              (QStringList{"North|Feb|2000.0|800.0", "North|Jan|1000.0|400.0", "North|Q1|3000.0|1200.0"}));
}

TEST_F(FactLoad, ASheetThatCannotBeWrittenThroughASharedWriterKeepsNothingAndEndsIt)
{
    std::unique_ptr<FactWriter> writer;
    // North is committed by the time this returns, which is why the failure on South cannot take
    // its rows back.
    ASSERT_EQ(loadThrough(writer, "North", "$A$1:$C$4").status, LoadStatus::Completed);
    // South's first sales figure is posted before its costs find no column.
    cube().dimensionByName("Measures")->memberByName("Costs")->setCaption("Margin");
    // The table was built while the caption was still "Costs", and a figure finds its column by
    // its measure's caption. B2 is posted as 100, then C2 looks for "Margin" and fails, and the
    // posted 100 is undone with it.
    const LoadResult result = loadThrough(writer, "South", "$A$1:$C$4");
    EXPECT_EQ(result.status, LoadStatus::Failed);
    EXPECT_EQ(result.message, "The fact table in \"" + databaseFile() +
                                  "\" has no column \"Margin\" for the measure of that caption, so its "
                                  "figures cannot be loaded. Build the cube, which adds the column, and load "
                                  "again.");
    EXPECT_EQ(prompts.takeTexts(), QStringList{result.message});
    EXPECT_FALSE(writer) << "no later sheet is written after a failure";
    EXPECT_EQ(factRows(), (QStringList{"North|Feb|20.0|8.0", "North|Jan|10.0|4.0"}));
}

TEST_F(FactLoad, AStoppedLoadKeepsTheRowsWrittenBeforeTheStop)
{
    // The walk sees B1, C1, A2, B2, C2, A3 ...: it stops before A3, after Jan's two figures.
    progress.beforeCell = [](int cell) { return cell == 6; };
    // Cells are counted from 1 and the empty A1 is not among them, so the sixth is A3. Returning
    // true there asks for the stop.
    const LoadResult result = load("North");
    EXPECT_EQ(result.status, LoadStatus::Stopped);
    // A stopped load still counts as walked, whereas one that loses its sheet does not.
    EXPECT_TRUE(result.walked());
    EXPECT_EQ(progress.finished, LoadStatus::Stopped);
    EXPECT_EQ(factRows(), QStringList{"North|Jan|10.0|4.0"});
    EXPECT_TRUE(prompts.messages.empty());

    // A request still standing ends the next walk at its first cell.
    progress.beforeCell = [](int) { return true; };
    // South's walk ends before any figure, so it adds no row, and the row kept from North stays as
    // it was.
    EXPECT_EQ(load("South").status, LoadStatus::Stopped);
    EXPECT_EQ(factRows(), QStringList{"North|Jan|10.0|4.0"});
}

// Corrections are keyed by address alone, without a sheet. On South the region named in the
// correction gives way to the sheet's own, so the 100 in B2 goes to South and Mar, not to North
// and Mar. C2 is not corrected, so Jan keeps its costs and has NULL for sales. Mar stands on
// neither sheet and comes from the correction only.
TEST_F(FactLoad, ACorrectionAppliesToItsAddressOnEverySheetWithThatSheetsOwnMember)
{
    // Made on North: Jan's sales there belong to March.
    state.correctedCoords.emplace();
    (*state.correctedCoords)["$B$2"] = CellCoordinates({{"[Measures].[Sales]", "Measures", "Sales"},
                                                        {"[Periods].[Mar]", "Periods", "Mar"},
                                                        {"[Region].[North]", "Region", "North"}});
    load("North");
    load("South");
    EXPECT_EQ(factRows(), (QStringList{"North|Feb|20.0|8.0", "North|Jan|-|4.0", "North|Mar|10.0|-",
                                       "South|Feb|200.0|80.0", "South|Jan|-|40.0", "South|Mar|100.0|-"}));
}

TEST_F(FactLoad, ASheetLostDuringTheWalkFailsAndKeepsWhatWasWritten)
{
    const QString message = "North could not be found.  Please select the correct workbook and try again";
    // A change of case is enough to lose the sheet, as the walk looks for its exact name. The hook
    // returns false throughout, so the end comes from the lost sheet and not from a request to
    // stop.
    progress.beforeCell = [&](int cell) {
        if (cell == 6)
            workbook->sheet("North")->setName("north");
        return false;
    };
    const LoadResult result = load("North");
    EXPECT_EQ(result.status, LoadStatus::Failed);
    EXPECT_FALSE(result.walked());
    EXPECT_EQ(result.message, message);
    EXPECT_EQ(prompts.takeTexts(), QStringList{message});
    EXPECT_EQ(progress.finished, LoadStatus::Failed);
    // Jan's row stays although the load failed. A measure without a column, by contrast, undoes
    // what its sheet had posted.
    EXPECT_EQ(factRows(), QStringList{"North|Jan|10.0|4.0"});
}

TEST_F(FactLoad, AWalkEndsWhenItsSheetNameFindsAnotherWorkbooksSheet)
{
    const QString message = "North could not be found.  Please select the correct workbook and try again";
    // First another report of that sheet is made active; then one is opened and the walked one closed.
    for (const bool closeReport : {false, true}) {
        SCOPED_TRACE(closeReport ? "closed" : "another active");
        ASSERT_NO_FATAL_FAILURE(build());
        progress = {};
        // The new workbook also has a sheet named North, with figures a hundred times as large.
        // Had the walk gone on there, Feb would show up with 2000.0.
        progress.beforeCell = [&](int cell) {
            if (cell == 6) {
                open(reportData(100));
                // Closes the walked report from within its own walk. This happens in the last turn
                // only, so load() does not need the pointer again.
                if (closeReport)
                    workbook->close();
            }
            return false;
        };
        const LoadResult result = load("North");
        EXPECT_EQ(result.status, LoadStatus::Failed);
        EXPECT_EQ(prompts.takeTexts(), QStringList{message});
        EXPECT_EQ(factRows(), QStringList{"North|Jan|10.0|4.0"}) << "figures and labels of one sheet only";
    }
}

TEST_F(FactLoad, ALoadThatCannotBeginFailsWithItsReason)
{
    const QString noDimensions = "Verification cannot take place because there are one or more dimensions "
                                 "that do not exist in the worksheet";
    const QString noData = "There is no loadable data on sheet North.";
    struct Case {
        const char* what;
        std::function<void()> arrange;
        bool loadFormulaCells;
        QString message;
    };
    const Case cases[] = {
        {"a report range of formulas only, without formula cells",
         [&] {
             // C3 is the one formula cell of the sheet, so nothing is left to load once formula
             // cells are left out.
             cube().setReportRange({"North", "$C$3"});
         },
         false, noData},
        {"no report range", [&] { cube().removeReportRange("North"); }, true, noData},
        {"a report range that is no address",
         [&] {
             // An address without its second corner ends in the same message as having no report
             // range.
             cube().setReportRange({"North", "$C$3:"});
         },
         true, noData},
        {"a dimension without member ranges",
         [&] { cube().dimensionByName("Periods")->removeSheetRange("North"); }, true, noDimensions},
        {"a measure whose column the table lacks",
         [&] { cube().dimensionByName("Measures")->memberByName("Sales")->setCaption("Revenue"); }, true,
         "The fact table in \"" + databaseFile() +
             "\" has no column \"Revenue\" for the measure of that caption, so its figures cannot be loaded. "
             "Build the cube, which adds the column, and load again."},
        {"no cube database", [&] { QFile::remove(databaseFile()); }, true,
         "The cube database \"" + databaseFile() +
             "\" is missing, so the figures cannot be loaded. Build the cube, which makes it, and load "
             "again."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Puts back what earlier cases changed. This must come before the build: with the caption
        // still "Revenue" the table would get a column of that name, and that case's fault would
        // carry over into the next.
        state.theCube->setReportRange({"North", "$A$1:$C$4"});
        cube().dimensionByName("Periods")->setSheetRange({"North", "$A$2:$A$4"});
        cube().dimensionByName("Measures")->memberByName("Sales")->setCaption("Sales");
        ASSERT_NO_FATAL_FAILURE(build());
        // Must follow the build, which would otherwise add the column for the changed caption or
        // make the removed file again, and the load would have no reason to fail.
        c.arrange();
        const LoadResult result = load("North", false, c.loadFormulaCells);
        EXPECT_EQ(result.status, LoadStatus::Failed);
        EXPECT_EQ(result.message, c.message);
        EXPECT_EQ(prompts.takeTexts(), QStringList{c.message});
        // The last case has removed the file, so there is no table to read.
        if (QFile::exists(databaseFile())) {
            EXPECT_EQ(factRows(), QStringList{}) << "the figures before the failure are undone";
        }
        EXPECT_FALSE(state.validationRunning);
    }

    application.workbooks().front()->close();
    QCoreApplication::processEvents();
    // Called directly because load() would go through `workbook`, which has just been closed.
    EXPECT_EQ(loadSheetFigures(state, prompts, progress, "North", false, true).status, LoadStatus::Failed);
    EXPECT_TRUE(prompts.messages.empty()) << "without a workbook nothing is said";
}

TEST_F(FactLoad, ADatabaseThatAnotherProgramHoldsIsLeftAlone)
{
    // A shared hold is enough to keep the load out. The lock has to stay alive until the load has
    // returned.
    const std::optional<FileLock> held = FileLock::tryLock(databaseFile(), FileLock::Mode::Shared);
    ASSERT_TRUE(held);
    const LoadResult result = load("North");
    EXPECT_EQ(result.status, LoadStatus::Failed);
    EXPECT_EQ(result.message, "The cube database \"" + databaseFile() +
                                  "\" is in use by another program, so the figures cannot be loaded. Close "
                                  "it there and load again.");
    // The load is refused before progress is started.
    EXPECT_EQ(progress.starts, 0);
}

TEST_F(FactLoad, TheFlagsOfARunningLoadAreSetWhileItWalks)
{
    bool runningDuringWalk = false;
    // The load returns only after its walk, so the flag can be seen set only from this hook. The
    // variable starts out false, so a hook that is not called fails the test too.
    progress.beforeCell = [&](int) {
        runningDuringWalk = state.validationRunning;
        return false;
    };
    load("North");
    EXPECT_TRUE(runningDuringWalk);
    EXPECT_FALSE(state.validationRunning);
}

/// A sheet of 40,000 months down column A and their sales in column B: more cells and rows than 16-bit
/// counters hold, loaded in time that grows with the cells.
TEST_F(LoadFixture, ALargeSheetLoadsEveryCell)
{
    // The 40,000 months pass 32,767, the most a signed 16-bit counter holds. With the heading
    // there are 80,001 cells, which pass the unsigned limit of 65,535 as well.
    constexpr int kMonths = 40'000;
    Dimension& periods = *cube().dimensionByName("Periods");
    // The months go under a parent that is not on the sheet. They have no children themselves, so
    // they load with parents left out.
    Member* year = addTop(periods, "Y");
    WorkbookData data;
    data.sheets.push_back(sheetNamed("North"));
    SheetData& north = data.sheets.back();
    SheetCells(data, north).text("B1", "Sales");
    // In order, row by row: sorting after every cell would take long.
    for (int month = 1; month <= kMonths; ++month) {
        const QString name = QStringLiteral("M%1").arg(month);
        year->addChild(std::make_unique<Member>(name, name));
        data.strings.push_back(name);
        Cell label;
        // Row 1 holds the heading, so month 1 is in row 2 and month 40,000 in row 40,001. The
        // ranges below end at kMonths + 1 for the same reason.
        label.row = std::uint32_t(month + 1);
        label.column = 1;
        label.type = CellType::Text;
        // The cell holds an index into the shared strings, so the name has to be pushed before its
        // index is taken from the size.
        label.string = std::uint32_t(data.strings.size() - 1);
        north.cells.push_back(label);
        north.cells.push_back(numberAt(month + 1, 2, month));
    }
    ASSERT_NO_FATAL_FAILURE(build());
    // Moves the data away, so neither `data` nor the reference `north` may be used from here on.
    open(std::move(data));
    cube().dimensionByName("Measures")->setSheetRange({"North", "$B$1"});
    periods.setSheetRange({"North", QStringLiteral("$A$2:$A$%1").arg(kMonths + 1)});
    cube().setReportRange({"North", QStringLiteral("$A$1:$B$%1").arg(kMonths + 1)});

    const LoadResult result = loadSheetFigures(state, prompts, progress, "North", false, true);
    EXPECT_EQ(result.status, LoadStatus::Completed);
    EXPECT_EQ(result.valuesWritten, kMonths);
    SQLite::Database database(databaseFile().toStdString());
    EXPECT_EQ(database.execAndGet("SELECT COUNT(*) FROM Fact").getInt(), kMonths);
    EXPECT_EQ(database.execAndGet("SELECT Sales FROM Fact WHERE Periods = 'M40000'").getDouble(), 40000.0);
    EXPECT_GT(progress.eventRuns, 0) << "events ran during the walk";
}

} // namespace
} // namespace quorlin

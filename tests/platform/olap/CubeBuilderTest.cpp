/*
 * Runs the builder in its several modes and checks what it leaves behind: tables, columns and
 * rows, cells read from the cube file, error texts and the log. Each test starts from a fresh
 * fixture whose fact table is filled and whose cube file is written, so its first build here is
 * already a rebuild. The schema is read directly through SQLite, apart from the builder, while
 * cube cells are read through CubeReader. Messages are checked by the parts they must contain, not
 * by their full wording.
 */
#include "platform/olap/CubeBuilder.h"

#include "BuiltCube.h"
#include "platform/cube/CubeFile.h"
#include "platform/system/FileLock.h"

#include <QFile>

#include <SQLiteCpp/SQLiteCpp.h>

#include <functional>

namespace quorlin {
namespace {

std::string utf8(const QString& text)
{
    return text.toUtf8().toStdString();
}

QStringList columnsOf(const QString& databaseFile, const QString& table)
{
    SQLite::Database database(utf8(databaseFile));
    SQLite::Statement query(database, "SELECT name FROM pragma_table_info(?)");
    query.bind(1, utf8(table));
    QStringList names;
    while (query.executeStep())
        names << QString::fromUtf8(query.getColumn(0).getText());
    return names;
}

// Names come back in the letter case they are stored in, so this can tell "FACT" from "Fact" where
// a query on the table itself could not.
QStringList tablesOf(const QString& databaseFile)
{
    SQLite::Database database(utf8(databaseFile));
    SQLite::Statement query(database, "SELECT name FROM sqlite_master WHERE type = 'table'");
    QStringList names;
    while (query.executeStep())
        names << QString::fromUtf8(query.getColumn(0).getText());
    return names;
}

// Each missing part is reported on its own, since a failed EXPECT does not end the loop.
void expectContains(const QString& text, const QStringList& parts)
{
    for (const QString& part : parts)
        EXPECT_TRUE(text.contains(part))
            << '"' << text.toStdString() << "\" lacks \"" << part.toStdString() << '"';
}

TEST_F(BuiltCube, ModeFifteenStartsTheFactTableAfreshAndModeThirtyKeepsItsRows)
{
    // Ten rows: four for North, four for South with Q2 among them, one for the region with SQL in
    // its name and one for Atlantis.
    ASSERT_EQ(factRows(), 10);
    // Dimensions come before measures, and Measures itself gets no column. Margin and Ratio have
    // columns although calculations cover them.
    EXPECT_EQ(columnsOf(databaseFile(), "Fact"),
              QStringList({"Periods", "Region", "Sales", "Costs", "Units \"net\" [pcs]", "Margin", "Ratio"}));

    // A table named in another letter case is the fact table all the same.
    SQLite::Database(utf8(databaseFile()), SQLite::OPEN_READWRITE)
        .exec("ALTER TABLE \"Fact\" RENAME TO facts; ALTER TABLE facts RENAME TO \"FACT\"");
    ASSERT_EQ(build(CubeBuilder::kWriteLocalCube), "");
    EXPECT_EQ(CubeReader(cubeFile()).at("North", "Sales", "Jan").text, "10");

    addMember("Measures", "Discount");
    addDimension("Channel", DimensionType::Category, {"All Channel"});
    addMember("Channel", "Web");
    ASSERT_EQ(build(CubeBuilder::kExtendFactTable), "");
    EXPECT_EQ(tablesOf(databaseFile()), QStringList{"FACT"});
    // The seven existing columns keep their places and new ones follow at the end. Channel stands
    // before Discount although Discount was added to the cube first.
    EXPECT_EQ(columnsOf(databaseFile(), "FACT").mid(7), QStringList({"Channel", "Discount"}));
    EXPECT_EQ(factRows(), 10);
    EXPECT_EQ(
        SQLite::Database(utf8(databaseFile()))
            .execAndGet("SELECT \"Sales\" FROM \"Fact\" WHERE \"Region\" = 'North' AND \"Periods\" = 'Jan'")
            .getDouble(),
        10);

    // Remaking restores the spelling "Fact", drops the rows and sets the columns in cube order
    // again, so Channel moves from eighth place to third, next to the other dimensions.
    ASSERT_EQ(build(CubeBuilder::kRemakeFactTable), "");
    EXPECT_EQ(tablesOf(databaseFile()), QStringList{"Fact"});
    EXPECT_EQ(factRows(), 0);
    EXPECT_EQ(columnsOf(databaseFile(), "Fact"),
              QStringList({"Periods", "Region", "Channel", "Sales", "Costs", "Units \"net\" [pcs]", "Margin",
                           "Ratio", "Discount"}));
}

TEST_F(BuiltCube, LabelsWithQuotesBracketsAndSqlGoThroughUntouched)
{
    EXPECT_EQ(tablesOf(databaseFile()), QStringList{"Fact"});
    SQLite::Database database(utf8(databaseFile()));
    SQLite::Statement query(
        database, "SELECT \"Units \"\"net\"\" [pcs]\", \"Sales\" FROM \"Fact\" WHERE \"Region\" = ?");
    query.bind(1, "Robert'); DROP TABLE Fact;--");
    ASSERT_TRUE(query.executeStep());
    // The fixture wrote only Sales for this region, so Units must be null and not 0.
    EXPECT_TRUE(query.getColumn(0).isNull());
    EXPECT_EQ(query.getColumn(1).getDouble(), 7);
}

// The plain INSERT goes around writeFigure, which would have updated the existing row, and so
// leaves two rows for North and Jan with 10 and 11. The cell must read 11; a sum would give 21.
TEST_F(BuiltCube, OfRowsThatNameTheSameMembersTheLaterStands)
{
    SQLite::Database(utf8(databaseFile()), SQLite::OPEN_READWRITE)
        .exec("INSERT INTO \"Fact\" (\"Region\", \"Periods\", \"Sales\") VALUES ('North', 'Jan', 11)");
    ASSERT_EQ(build(CubeBuilder::kWriteLocalCube), "");
    EXPECT_EQ(CubeReader(cubeFile()).at("North", "Sales", "Jan").text, "11");
}

// One faulty change to the cube, the mode to build in, and the parts the error text must contain.
struct Fault {
    const char* what;
    int mode;
    std::function<void()> change;
    QStringList expected;
};

TEST_F(BuiltCube, ErrorTextSaysWhatIsWrongAndNothingIsWritten)
{
    // The returned function looks the cell up when it is called, not when the table of faults is
    // made. That matters because the loop below replaces the cube before each change.
    const auto setFormula = [this](const char* cell, const char* formula) {
        return [=, this] { cube->calculatedCellByName(cell)->setFormula(formula); };
    };
    // Positions in formulas count from 1: "[Sales] - " takes ten characters, so the faulty part
    // starts at 11. The caption "REGION" collides with the column "Region" because column names
    // are compared without regard to case.
    const Fault faults[] = {
        {"a formula with an unknown function",
         CubeBuilder::kWriteLocalCube,
         setFormula("Margin", "[Sales] - VLOOKUP([Costs])"),
         {"Calculation \"Margin\"", "unknown function \"VLOOKUP\"", "at character 11"}},
        {"a formula with an unknown member",
         CubeBuilder::kWriteLocalCube,
         setFormula("Margin", "[Sales] - [Cost]"),
         {"Calculation \"Margin\"", "[Cost]", "at character 11"}},
        {"a dimension without members",
         CubeBuilder::kRemakeFactTable,
         [this] { addDimension("Channel", DimensionType::Category, {"All Channel"}); },
         {"Dimension \"Channel\" has no members"}},
        {"two columns of one name",
         CubeBuilder::kRemakeFactTable,
         [this] { member("[Measures].[Costs]")->setCaption("REGION"); },
         {"Two columns of the fact table would be named \"REGION\"", "the dimension \"Region\"",
          "the measure \"Costs\""}},
        {"more measures than a table holds",
         CubeBuilder::kExtendFactTable,
         [this] {
             // With the five measures of the fixture this makes the 2005 that the message must
             // name.
             for (int measure = 1; measure <= 2000; ++measure)
                 addMember("Measures", QString("Measure %1").arg(measure));
         },
         {"The cube has 2005 measures", "at most 2000 columns"}},
    };
    // Taken before the first fault, so that the loop can show after each failed build that neither
    // file has changed by a single byte.
    const QByteArray cubeBytes = fileBytes(cubeFile());
    const QByteArray databaseBytes = fileBytes(databaseFile());
    const QByteArray definition = cubeDefinitionBytes(*cube, CubeFileKind::StoreExtract);
    for (const Fault& fault : faults) {
        SCOPED_TRACE(fault.what);
        // Each fault starts from a newly read cube; otherwise the faults would pile up and an
        // earlier one could produce the message.
        cube = readCubeDefinition(definition, "test");
        fault.change();
        expectContains(build(fault.mode), fault.expected);
        EXPECT_EQ(fileBytes(cubeFile()), cubeBytes);
        EXPECT_EQ(fileBytes(databaseFile()), databaseBytes);
    }

    // A faulty formula waits until it is switched on: the fault isolation builds on that.
    cube = readCubeDefinition(definition, "test");
    cube->calculatedCellByName("Margin Mar North off")->setFormula("VLOOKUP(1)");
    EXPECT_EQ(build(CubeBuilder::kWriteLocalCube), "");
    cube->calculatedCellByName("Margin Mar North off")->setEnabled(true);
    expectContains(build(CubeBuilder::kWriteLocalCube), {"Calculation \"Margin Mar North off\"", "VLOOKUP"});
}

TEST_F(BuiltCube, AFolderThatCannotBeWrittenIsNamed)
{
    // An ordinary file stands where a folder is needed, so nothing can be created below it. This
    // fails whatever rights the user running the test has.
    const QString notAFolder = folder.filePath("notes.txt");
    writeBytes(notAFolder, "notes");
    builder.setCubeFile(notAFolder + "/Sales.cub");
    expectContains(build(CubeBuilder::kWriteLocalCube), {"notes.txt", "cannot be written", "not a folder"});
    builder.setDatabaseFile(notAFolder + "/Sales.OQF");
    expectContains(build(CubeBuilder::kRemakeFactTable), {"notes.txt", "cannot be written", "not a folder"});
    EXPECT_EQ(fileBytes(notAFolder), "notes");
}

TEST_F(BuiltCube, AFileHeldByAnotherProgramIsLeftAlone)
{
    const QByteArray cubeBytes = fileBytes(cubeFile());
    {
        // The reader's open connection is what keeps the cube file in use; closing it further down
        // lets the same build succeed while the reader is still alive.
        CubeReader reader(cubeFile());
        expectContains(build(CubeBuilder::kWriteLocalCube),
                       {"local cube file", "Sales.cub", "is in use by another program"});
        EXPECT_EQ(fileBytes(cubeFile()), cubeBytes);

        // What the client read stays with it when it lets the file go.
        reader.connection.close();
        EXPECT_EQ(build(CubeBuilder::kWriteLocalCube), "");
        EXPECT_EQ(reader.at("North", "Sales", "Feb").text, "20");
    }
    {
        // The shared lock lasts until the end of this block. The rows can still be counted
        // meanwhile, and the same build succeeds once the lock is gone.
        const auto reading = FileLock::tryLock(databaseFile(), FileLock::Mode::Shared);
        expectContains(build(CubeBuilder::kRemakeFactTable), {"cube database", "Sales.OQF", "is in use"});
        EXPECT_EQ(factRows(), 10);
    }
    EXPECT_EQ(build(CubeBuilder::kRemakeFactTable), "");
    EXPECT_EQ(factRows(), 0);
}

TEST_F(BuiltCube, InDebugModeARunWritesWhatItDidAndWhatItLeftOut)
{
    const QString log = cubeFile() + ".log";
    // The fixture has already built twice without debug mode, so the absence of a log here shows
    // that ordinary runs write none.
    EXPECT_FALSE(QFile::exists(log));
    builder.setDebugMode(true);
    ASSERT_EQ(build(CubeBuilder::kWriteLocalCube), "");
    // Atlantis is the last row the fixture writes, hence row 10. It counts among the rows read
    // even though it is left out of the cube.
    expectContains(QString::fromUtf8(fileBytes(log)),
                   {"build mode 4", "read 10 fact rows",
                    "left out: row 10 names \"Atlantis\", which Region does not hold"});
}

} // namespace
} // namespace quorlin

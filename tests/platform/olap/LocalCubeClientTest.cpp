/*
 * Builds a cube file through BuiltCube and reads it back through KConnection, KView and the
 * related client types. The first test takes the cube definition through CubeStore and builds
 * before it reads; the others start from the file that cubeFile() names or, for number formats,
 * from a LocalCube made in memory. Together they cover the values of cells, the members a view
 * shows, the text of numbers, the calls a view refuses and the errors for files that cannot be
 * opened.
 */
#include "BuiltCube.h"
#include "platform/cube/CubeStore.h"
#include "platform/olap/KConnection.h"
#include "platform/olap/KView.h"
#include "platform/olap/LocalCubeFile.h"
#include "platform/system/Error.h"
#include "platform/system/FileLock.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <functional>

namespace quorlin {
namespace {

TEST_F(BuiltCube, ReopenedThroughTheClientAloneItGivesEachCellItsValue)
{
    // The definition goes through the store as the save page keeps it, and the cube is built again from
    // what comes back.
    const QString application = folder.filePath("Pellowyn.oqs");
    cube->saveToFile(folder.filePath("saved.oqc"), CubeFileKind::StoreExtract);
    CubeStore(application).storeCube("Sales", folder.filePath("saved.oqc"));
    // The cube was stored as "Sales" and is fetched as "sales", so the store must find names
    // without regard to case.
    CubeStore(application).extractCube("sales", folder.filePath("extracted.oqc"));
    auto stored = std::make_unique<Cube>();
    stored->loadFromFile(folder.filePath("extracted.oqc"), CubeFileKind::StoreExtract);
    cube = std::move(stored);
    // Assigning to cube destroyed the definition it held before, so the builder needs the new
    // pointer before it builds.
    builder.setCube(cube.get());
    // The build reports its problem as text, and an empty text means success.
    ASSERT_EQ(build(4), "");

    // Dropping the definition before reading leaves the built file as the source of the values
    // below.
    cube.reset();
    CubeReader reader(cubeFile());
    struct Case {
        const char* why;
        const char* region;
        const char* measure;
        const char* period;
        const char* text;
    };
    // The comments number the sources in the order they are tried, so a row also shows which
    // source must not win: Costs Q2 in South is the stored 50 although months lie below it. Labels
    // with quotes, brackets and SQL punctuation must come back as plain text. A failed division
    // and a missing figure both show an empty text.
    const Case cases[] = {
        // 1. The enabled calculation that covers the cell, the highest solve order winning.
        {"calculation", "North", "Margin", "Jan", "6"},
        {"higher solve order, the highest switched off", "North", "Margin", "Mar", "99"},
        {"calculation on a parent", "All Regions", "Sales", "Q1", "180"},
        {"calculation reading a calculated parent", "North", "Margin", "Q1", "76"},
        {"division", "North", "Ratio", "Jan", "0.4"},
        {"division by zero", "North", "Ratio", "Apr", ""},
        // 2. The figure stored at exactly these members, also at a parent.
        {"figure", "North", "Sales", "Feb", "20"},
        {"figure at a parent, not the sum of its children", "South", "Costs", "Q2", "50"},
        {"figure of a quoted caption", "North", "Units \"net\" [pcs]", "Jan", "3"},
        {"figure of an SQL label", "Robert'); DROP TABLE Fact;--", "Sales", "Jan", "7"},
        // 3. At a parent, the sum of its children's values, calculated ones included.
        {"sum of children, the unknown region left out", "All Regions", "Sales", "Jan", "18"},
        {"sum over a calculated child", "North", "Sales", "2026", "100"},
        {"sum of sums", "North", "Costs", "2026", "29"},
        // 4. No value.
        {"nothing stored", "South", "Sales", "Mar", ""},
        {"nothing below", "Robert'); DROP TABLE Fact;--", "Costs", "2026", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const CubeReader::Cell cell = reader.at(c.region, c.measure, c.period);
        EXPECT_EQ(cell.text, QString(c.text));
        // An empty text must go with no number at all, not with 0. Otherwise the number must equal
        // the text read as a double.
        EXPECT_EQ(cell.number, *c.text ? std::optional(QString(c.text).toDouble()) : std::nullopt);
    }
}

TEST_F(BuiltCube, AViewShowsTheMembersItIsGivenAndRefusesOthers)
{
    // Axis 0 holds the filter, axis 1 the rows and axis 2 the columns.
    CubeReader reader(cubeFile());
    const KCellSet result = reader.view.result();
    QStringList columns, rows;
    for (const KPosition& position : result.axes()[2].positions())
        columns << position.members()[0].uniqueName();
    for (const KPosition& position : result.axes()[1].positions())
        rows << position.members()[0].caption();
    EXPECT_EQ(columns,
              QStringList({"[Measures].[Sales]", "[Measures].[Costs]", "[Measures].[Units \"net\" [pcs]]",
                           "[Measures].[Margin]", "[Measures].[Ratio]"}));
    // Members come level by level, both quarters before the first month, and not each quarter
    // followed by its own months.
    EXPECT_EQ(rows, QStringList({"2026", "Q1", "Q2", "Jan", "Feb", "Mar", "Apr"}));
    const KViewDimension region = reader.view.axes()[0].viewDimensions()[0];
    EXPECT_EQ(region.name(), "[Region]");
    EXPECT_EQ(region.currentMembers()[0].caption(), "All Regions")
        << "a filter starts at its first top member";
    EXPECT_EQ(reader.definition.dimensions().item("[Periods]").hierarchy().levels()[1].name(), "Quarter");
    // Captions are matched with their case, so "north" does not find North.
    EXPECT_FALSE(reader.definition.memberByCaption("north"));

    KMemberList period = reader.definition.newMemberList();
    period.add(*reader.definition.memberByCaption("Jan"));
    // Refused are an unknown dimension, an axis beyond 2, a member of another dimension, an empty
    // selection, a column past the end and a view without a source. The first argument of value()
    // is the column: 5 columns end at index 4, while 5 would still be a valid row among the 7.
    const std::function<void()> refused[] = {
        [&] { reader.view.setOrientation("[Scenario]", 0, 0); },
        [&] { reader.view.setOrientation("[Region]", 3, 0); },
        [&] { KViewDimension(region).setCurrentMembers(period); },
        [&] { KViewDimension(region).setCurrentMembers(reader.definition.newMemberList()); },
        [&] { (void)result.cells().value(5, 0); },
        [&] { (void)KView().result(); },
    };
    for (const auto& call : refused)
        EXPECT_THROW(call(), Error);
}

TEST(KCells, ANumberShowsWithUpTo15SignificantDigitsAndAnExponentFrom1e15)
{
    struct Case {
        double figure;
        const char* text;
    };
    // 999999999999999 has 15 digits and is written out, while 1e15 needs 16 and turns to an
    // exponent. 0.1 + 0.2 is slightly more than 0.3 as a double, which rounding to 15 digits
    // hides. Negative zero loses its sign.
    const Case cases[] = {
        {0.0, "0"},
        {-0.0, "0"},
        {42, "42"},
        {-7, "-7"},
        {999999999999999, "999999999999999"},
        {-999999999999999, "-999999999999999"},
        {1e15, "1e+15"},
        {-2e15, "-2e+15"},
        {1234567890123456, "1.23456789012346e+15"},
        {0.1 + 0.2, "0.3"},
        {-2.5, "-2.5"},
        {1e-5, "1e-05"},
    };
    LocalCube local;
    const int measures = local.addDimension("Measures", DimensionKind::Measures);
    local.addHierarchy(measures, "Measures", {"Measure"});
    for (int at = 0; at < int(std::size(cases)); ++at) {
        MemberTuple cell;
        // Each case gets a measure of its own, added in order, so the case at index at is found in
        // column at.
        cell.set(measures, local.addMember(measures, 0, QString::number(at), QString::number(at)));
        local.space.setFigure(cell, cases[at].figure);
    }
    KView view;
    // The cube moves into the view's source here, so local must be complete before this line and
    // not be used after it.
    view.setSource(KCubeDefinition(std::make_shared<const KCubeData>(std::move(local))));
    view.refresh();
    const KCells cells = view.result().cells();
    for (int at = 0; at < int(std::size(cases)); ++at) {
        SCOPED_TRACE(cases[at].text);
        const KCell cell = cells.item(at, 0);
        EXPECT_EQ(cell.formattedValue, cases[at].text);
        EXPECT_EQ(cell.formattedValue, cells.formattedValue(at, 0));
        // The rounding applies to the text alone; the value stays the exact double, as with
        // 1234567890123456.
        EXPECT_EQ(cell.value, cases[at].figure);
        EXPECT_EQ(cell.value, cells.value(at, 0));
    }
}

// One way a file can be unusable: make puts the file at the path it receives, and the error text
// must contain each of the expected parts.
struct BadFile {
    const char* what;
    std::function<void(const QString&)> make;
    QStringList expected;
};

/// Writes the good file with another format version.
std::function<void(const QString&)> withVersion(const QByteArray& good, int version)
{
    // The values are captured by copy because the returned function runs after withVersion has
    // ended, when its parameters are gone.
    return [=](const QString& path) {
        writeBytes(path, good);
        // The database object is a temporary, so it closes the file at the end of this statement,
        // before the client opens it.
        SQLite::Database(path.toStdString(), SQLite::OPEN_READWRITE)
            .exec(QString("UPDATE cube_file SET value = '%1' WHERE key = 'version'")
                      .arg(version)
                      .toStdString());
    };
}

TEST_F(BuiltCube, AMissingDamagedOrOtherVersionFileIsAClearError)
{
    // The intact bytes are read once, and the damaged variants are made from them at other paths,
    // so the cube file stays usable for the lock check at the end.
    const QByteArray good = fileBytes(cubeFile());
    const BadFile files[] = {
        {"missing", [](const QString&) {}, {"does not exist"}},
        {"no database",
         [](const QString& path) { writeBytes(path, "Sales,Jan,10\n"); },
         {"is not a local cube file"}},
        {"another database",
         [this](const QString& path) { writeBytes(path, fileBytes(databaseFile())); },
         {"is not a local cube file"}},
        {"truncated",
         [&](const QString& path) { writeBytes(path, good.left(good.size() / 2)); },
         {"is damaged"}},
        {"a label altered",
         [&](const QString& path) {
             // Both names have 6 letters, so the file keeps its size and layout and the change has
             // to be found by the checksum.
             QByteArray altered = good;
             altered.replace(altered.indexOf("Robert"), 6, "Rupert");
             writeBytes(path, altered);
         },
         {"is damaged", "checksum"}},
        {"newer",
         withVersion(good, localCubeVersion + 1),
         {"newer version", QString("format version %1").arg(localCubeVersion + 1)}},
        {"older",
         withVersion(good, localCubeVersion - 1),
         {"older version", QString("format version %1").arg(localCubeVersion - 1), "Build the cube again"}},
    };
    for (const BadFile& file : files) {
        SCOPED_TRACE(file.what);
        const QString path = folder.filePath(QString("%1.cub").arg(file.what));
        // For the missing file this call does nothing, so the path stays empty.
        file.make(path);
        KConnection connection;
        try {
            connection.open(localCubeProviderName, path);
            ADD_FAILURE() << "opened";
        } catch (const Error& error) {
            for (const QString& part : file.expected)
                EXPECT_TRUE(error.description().contains(part)) << error.description().toStdString();
        }
        // A failed open must leave the connection closed, not half open.
        EXPECT_FALSE(connection.isOpen());
    }

    // The lock stays in a named variable so that it is still held during the next statement. The
    // file itself is intact, so the refusal comes from the lock.
    const auto writing = FileLock::tryLock(cubeFile(), FileLock::Mode::Exclusive);
    EXPECT_THROW(KConnection().open(localCubeProviderName, cubeFile()), Error)
        << "while the builder writes it";
}

} // namespace
} // namespace quorlin

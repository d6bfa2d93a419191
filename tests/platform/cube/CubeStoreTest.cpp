/*
 * Tests a store that keeps cube definitions by name in a single SQLite file. Cubes are first saved
 * as definition files, then stored, listed, extracted and compared with what went in. The other
 * tests turn to trouble: missing files, files that are something else, a process killed while
 * storing, a full disk and a locked database. In these cases an Error or an empty result is
 * expected, and what was on disk before has to survive.
 */
#include "platform/cube/CubeStore.h"

#include "SampleCube.h"
#include "platform/system/Error.h"
#include "support/CubeFixture.h"
#include "support/FileFaults.h"
#include "support/Printers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

namespace quorlin {
namespace {

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    // A function that returns a value cannot use the ASSERT macros, so a file that fails to open
    // is reported here and read as empty.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

// The file is named after the cube, so a cube called Budget is saved as Budget.oqt in the folder.
QString savedDefinition(const QTemporaryDir& folder, const Cube& cube)
{
    const QString path = folder.filePath(cube.name() + ".oqt");
    cube.saveToFile(path, CubeFileKind::StoreExtract);
    return path;
}

TEST(CubeStore, AnEmptyPathOrAMissingFileHoldsNoCubes)
{
    const QTemporaryDir folder;
    const QString missing = folder.filePath("host.app");
    for (const QString& path : {QString(), missing}) {
        const CubeStore store(path);
        EXPECT_EQ(store.cubeCount(), 0);
        EXPECT_EQ(store.cubeName(1), "");
        EXPECT_THROW(store.extractCube("Regional PL", folder.filePath("out.oqt")), Error);
    }
    // Looking into a store that does not exist must not create it, and a failed extract must not
    // leave an output file behind.
    EXPECT_FALSE(QFile::exists(missing));
    EXPECT_FALSE(QFile::exists(folder.filePath("out.oqt")));
    // An empty path is fine for reading, as an empty store, but there is nowhere to write to.
    EXPECT_THROW(CubeStore("").storeCube("Regional PL", savedDefinition(folder, *sampleCube())), Error);
}

TEST(CubeStore, StoresListsExtractsAndReplacesByName)
{
    const QTemporaryDir folder;
    const CubeStore store(folder.filePath("host.app"));
    const auto regional = sampleCube();
    addCell(*regional, "Profit", {"[Measures].[Profit]"}, "[Sales]-[Costs]", 1);
    store.storeCube("Regional PL", savedDefinition(folder, *regional));
    store.storeCube("Budget", savedDefinition(folder, Cube("Budget")));
    ASSERT_EQ(store.cubeCount(), 2);
    // Cubes are listed by name and not in the order of storing: Budget was stored second and comes
    // first.
    EXPECT_EQ(store.cubeName(1), "Budget");
    EXPECT_EQ(store.cubeName(2), "Regional PL");
    EXPECT_EQ(store.cubeName(0), "");
    EXPECT_EQ(store.cubeName(3), "");

    const QString extract = folder.filePath("extract.oqt");
    // The store trims names and ignores their case, as the cube model does.
    store.extractCube(" regional pl", extract);
    Cube loaded;
    loaded.loadFromFile(extract, CubeFileKind::StoreExtract);
    EXPECT_EQ(describe(loaded), describe(*regional));

    regional->setDescription("Second version");
    // The same name in capitals replaces the definition, so the count stays at two, while the list
    // takes on the new spelling.
    store.storeCube("REGIONAL PL", savedDefinition(folder, *regional));
    EXPECT_EQ(store.cubeCount(), 2);
    EXPECT_EQ(store.cubeName(2), "REGIONAL PL");
    store.extractCube("Regional PL", extract);
    loaded.loadFromFile(extract, CubeFileKind::StoreExtract);
    EXPECT_EQ(loaded.description(), "Second version");

    const QString notADefinition = folder.filePath("notes.txt");
    QFile notes(notADefinition);
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    // This is well-formed JSON with a foreign format value, so the refusal must rest on the
    // content and not merely on whether the file can be parsed.
    notes.write("{\"format\": \"something else\"}");
    notes.close();
    EXPECT_THROW(store.storeCube("Notes", notADefinition), Error);
    EXPECT_THROW(store.storeCube("  ", extract), Error);
    EXPECT_THROW(store.extractCube("Nowhere", extract), Error);
    EXPECT_EQ(store.cubeCount(), 2);
}

TEST(CubeStore, RefusesAFileThatIsNotAStoreAndLeavesItUntouched)
{
    const QTemporaryDir folder;
    const QString definition = savedDefinition(folder, *sampleCube());
    const QString text = folder.filePath("text.app");
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Host settings\nversion=3\n");
    file.close();
    const QString empty = folder.filePath("empty.app");
    // Opening for writing creates the file, and the temporary closes it again at once with zero
    // bytes.
    ASSERT_TRUE(QFile(empty).open(QIODevice::WriteOnly));
    const QString otherDatabase = folder.filePath("other.app");
    {
        // The inner block closes the connection, so the database is complete on disk and unlocked
        // before its bytes are compared.
        SQLite::Database database(QFile::encodeName(otherDatabase).toStdString(),
                                  SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        database.exec("CREATE TABLE settings (key TEXT, value TEXT)");
        database.exec("INSERT INTO settings VALUES ('colour', 'blue')");
    }
    const QString wrongColumns = folder.filePath("columns.app");
    {
        SQLite::Database database(QFile::encodeName(wrongColumns).toStdString(),
                                  SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        // The table has the name cube_definitions but only a title column. The name alone does not
        // make the file a store.
        database.exec("CREATE TABLE cube_definitions (title TEXT)");
    }

    for (const QString& path : {text, empty, otherDatabase, wrongColumns}) {
        SCOPED_TRACE(path.toStdString());
        const QByteArray before = fileBytes(path);
        // Opening such a file does not throw yet; the refusal comes with the first call that needs
        // its content.
        const CubeStore store(path);
        EXPECT_THROW(store.cubeCount(), Error);
        EXPECT_THROW(store.cubeName(1), Error);
        EXPECT_THROW(store.extractCube("Regional PL", folder.filePath("out.oqt")), Error);
        // The message is checked as well as the type, so the exception is caught by hand, and
        // ADD_FAILURE covers the case that nothing is thrown.
        try {
            store.storeCube("Regional PL", definition);
            ADD_FAILURE() << "stored";
        } catch (const Error& error) {
            EXPECT_TRUE(error.description().startsWith(path + " is not a cube store")) << error.what();
        }
        // Comparing bytes also catches a table quietly added to somebody else's database.
        EXPECT_EQ(fileBytes(path), before);
    }
    // The definition and the four refused files make five. An extract or a journal left behind
    // would raise the count.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 5);
}

/// A definition large enough that storing it takes a while: the sample cube with many more regions.
QString largeDefinition(const QTemporaryDir& folder, const QString& description)
{
    const auto cube = sampleCube();
    cube->setDescription(description);
    for (int region = 0; region < 8000; ++region)
        addTop(*cube->dimensionByName("Region"), QString("Region %1 of a large report").arg(region));
    return savedDefinition(folder, *cube);
}

TEST(CubeStore, AStoreKilledAtAnyMomentHoldsTheOldDefinitionOrTheNewOne)
{
    const QTemporaryDir definitions;
    const QString first = largeDefinition(definitions, "first");
    const QString second = largeDefinition(definitions, "second");
    const QByteArray firstBytes = fileBytes(first);
    const QByteArray secondBytes = fileBytes(second);

    for (const int moment : kKillMoments) {
        SCOPED_TRACE(moment);
        // From no file at all, so that the early kills fall into the store's creation.
        const QTemporaryDir folder;
        const QString path = folder.filePath("Pellowyn.oqs");
        int round = 0;
        ASSERT_TRUE(killedWhileRunning(
            [&] { CubeStore(path).storeCube("Regional PL", ++round % 2 ? first : second); },
            std::chrono::milliseconds(moment)));

        const CubeStore store(path);
        // The kill may come before the file appears, and then the store simply reads as empty.
        if (!QFile::exists(path)) {
            EXPECT_EQ(store.cubeCount(), 0);
            continue;
        }
        // Once the file exists it must hold its one cube. An existing store with no cube in it
        // would mean that creating the file and storing the first definition can come apart.
        ASSERT_NO_THROW(ASSERT_EQ(store.cubeCount(), 1));
        const QString extract = folder.filePath("extract.oqt");
        store.extractCube("Regional PL", extract);
        const QByteArray extracted = fileBytes(extract);
        EXPECT_TRUE(extracted == firstBytes || extracted == secondBytes);
        // Reading alone would not show a leftover that blocks writers, so another cube is stored
        // as well.
        store.storeCube("Budget", savedDefinition(folder, Cube("Budget")));
        EXPECT_EQ(store.cubeCount(), 2) << "the store is written to again";
    }
}

TEST(CubeStore, AFullDiskOrABusyStoreIsToldOfAndTheStoreKeepsWhatItHeld)
{
    const QTemporaryDir folder;
    const QString path = folder.filePath("Pellowyn.oqs");
    const CubeStore store(path);
    store.storeCube("Budget", savedDefinition(folder, Cube("Budget")));
    // Made before the limit applies, because this file itself would not fit under it.
    const QString large = largeDefinition(folder, "more than the disk takes");
    {
        // Leaves 4,096 bytes beyond the present size, far less than the large definition needs.
        // The limit ends with the block, so the checks after it run under normal conditions.
        const FileSizeLimit full(QFile(path).size() + 4096);
        EXPECT_THROW(store.storeCube("Regional PL", large), Error);
        EXPECT_THROW(CubeStore(folder.filePath("New.oqs")).storeCube("Regional PL", large), Error);
    }
    EXPECT_EQ(store.cubeCount(), 1);
    EXPECT_EQ(store.cubeName(1), "Budget");
    // A store that could not be filled must not stay behind as an empty or partial file.
    EXPECT_FALSE(QFile::exists(folder.filePath("New.oqs")));

    // Another program in the middle of writing the store: a reader waits a moment, then says why it gives up.
    SQLite::Database other(QFile::encodeName(path).toStdString(), SQLite::OPEN_READWRITE);
    other.exec("BEGIN EXCLUSIVE");
    try {
        store.cubeCount();
        ADD_FAILURE() << "read a store that another program is writing";
    } catch (const Error& error) {
        EXPECT_TRUE(
            error.description().startsWith("The cube store " + path + " is in use by another program"))
            << error.what();
    }
    // Once the lock is released the same store object works again, so the failed read has left
    // nothing behind in it.
    other.exec("ROLLBACK");
    EXPECT_EQ(store.cubeCount(), 1);
}

} // namespace
} // namespace quorlin

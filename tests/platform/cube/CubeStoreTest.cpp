#include "platform/cube/CubeStore.h"

#include "SampleCube.h"
#include "platform/system/Error.h"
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
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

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
    EXPECT_FALSE(QFile::exists(missing));
    EXPECT_FALSE(QFile::exists(folder.filePath("out.oqt")));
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
    EXPECT_EQ(store.cubeName(1), "Budget");
    EXPECT_EQ(store.cubeName(2), "Regional PL");
    EXPECT_EQ(store.cubeName(0), "");
    EXPECT_EQ(store.cubeName(3), "");

    const QString extract = folder.filePath("extract.oqt");
    store.extractCube(" regional pl", extract);
    Cube loaded;
    loaded.loadFromFile(extract, CubeFileKind::StoreExtract);
    EXPECT_EQ(describe(loaded), describe(*regional));

    regional->setDescription("Second version");
    store.storeCube("REGIONAL PL", savedDefinition(folder, *regional));
    EXPECT_EQ(store.cubeCount(), 2);
    EXPECT_EQ(store.cubeName(2), "REGIONAL PL");
    store.extractCube("Regional PL", extract);
    loaded.loadFromFile(extract, CubeFileKind::StoreExtract);
    EXPECT_EQ(loaded.description(), "Second version");

    const QString notADefinition = folder.filePath("notes.txt");
    QFile notes(notADefinition);
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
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
    ASSERT_TRUE(QFile(empty).open(QIODevice::WriteOnly));
    const QString otherDatabase = folder.filePath("other.app");
    {
        SQLite::Database database(QFile::encodeName(otherDatabase).toStdString(),
                                  SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        database.exec("CREATE TABLE settings (key TEXT, value TEXT)");
        database.exec("INSERT INTO settings VALUES ('colour', 'blue')");
    }
    const QString wrongColumns = folder.filePath("columns.app");
    {
        SQLite::Database database(QFile::encodeName(wrongColumns).toStdString(),
                                  SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        database.exec("CREATE TABLE cube_definitions (title TEXT)");
    }

    for (const QString& path : {text, empty, otherDatabase, wrongColumns}) {
        SCOPED_TRACE(path.toStdString());
        const QByteArray before = fileBytes(path);
        const CubeStore store(path);
        EXPECT_THROW(store.cubeCount(), Error);
        EXPECT_THROW(store.cubeName(1), Error);
        EXPECT_THROW(store.extractCube("Regional PL", folder.filePath("out.oqt")), Error);
        try {
            store.storeCube("Regional PL", definition);
            ADD_FAILURE() << "stored";
        } catch (const Error& error) {
            EXPECT_TRUE(error.description().startsWith(path + " is not a cube store")) << error.what();
        }
        EXPECT_EQ(fileBytes(path), before);
    }
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 5);
}

} // namespace
} // namespace quorlin

/*
 * Checks that a cube definition survives the way to a file and back, and that a failed load or
 * save changes neither the cube nor the file already there. The rich cube supplies the difficult
 * content, and describe turns a cube into lines that can be compared before and after. Damaged
 * files are made by altering one place in valid bytes, so each of those cases fails for a single
 * known reason.
 */
#include "SampleCube.h"
#include "platform/system/Error.h"
#include "support/FileFaults.h"
#include "support/Printers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace quorlin {
namespace {

/// The sample cube with every field of the definition set to something other than its default.
std::unique_ptr<Cube> richCube()
{
    auto cube = sampleCube();
    cube->setDescription("Profit and loss \"by region\"");
    cube->setFreeForm(true);
    cube->setReportRange({"North", "$B$5:$R$17"});
    // A range may have several areas separated by commas, and must come back as one range for its
    // sheet.
    cube->setReportRange({"South East", "$B$5:$R$17,$T$5:$T$17"});

    Dimension& measures = *cube->measuresDimension();
    measures.setDescription("What is measured");
    measures.setSheets({"North", "South East"});
    measures.setSheetRange({"North", "$A$5:$A$17"});
    measures.setSheetRange({"South East", "$A$5:$A$16"});
    measures.hierarchy(1)->level(1)->setDescription("All measures");
    Member& sales = *cube->memberByName("Sales");
    sales.setCaption("Sales (€)");
    sales.setDescription("Invoiced");
    sales.setOrderNumber(2);
    sales.setNew(true);
    // An empty caption is a value of its own and must not come back as the member's name.
    cube->memberByName("Costs")->setCaption("");

    Dimension& region = *cube->dimensionByName("Region");
    region.setUseSheetNames(true);
    region.setNonMeasuresFlag(false);
    Member& company = *cube->memberByName("Company");
    // The bracket has to be doubled where a formula names this member, as in [a]]b] below, and the
    // spaces around the caption must survive.
    company.addChild(std::make_unique<Member>("a]b", " a]b "));
    company.addChild(std::make_unique<Member>("東京"));
    Level& towns = *region.hierarchy(1)->level(2);
    towns.setName("Town");
    towns.addProperty("Manager");
    towns.addProperty("Size");
    // Only some members get a value for each property, so the file must also cope with members
    // that have none. The properties are added before their values are set.
    towns.setPropertyValue("Manager", cube->memberByName("North"), "Ann \"A\"");
    towns.setPropertyValue("Manager", cube->memberByName("東京"), "Kenji");
    towns.setPropertyValue("Size", cube->memberByName("a]b"), "3");
    // Has no members, so a reader that builds levels from members alone would lose it.
    region.hierarchy(1)->addLevel(std::make_unique<Level>("Street"));

    CalculatedCell& profit = *addCell(*cube, "Profit,Q1", {"[Measures].[Profit]", "[Periods].[Q1]"},
                                      "([Sales],[Periods].[Q1])-([Costs],[Periods].[Q1])", 2);
    profit.setExtraText1("one");
    profit.setExtraText2("two");
    profit.setExtraFlag(true);
    // Shares solve order 2 with "Profit,Q1", so the order between equals must be kept through
    // saving and loading as well.
    addCell(*cube, "Tokyo", {"[Region].[東京]", "[Measures].[Sales]"}, "[Region].[a]]b] * 1.5", 2, false);
    // The formula is only a quoted text, so its [Sales] is no reference and must stay when Sales
    // is renamed.
    CalculatedCell& free = *addCell(*cube, "Free", {}, "\"[Sales]\"", 1);
    free.setKind(8);
    return cube;
}

QString tempPath(const QTemporaryDir& folder, const QString& name)
{
    return folder.filePath(name);
}

// Fails the test if the text to replace isn't there; otherwise a case would go on with undamaged
// bytes and test nothing.
QByteArray replaced(QByteArray bytes, const QByteArray& from, const QByteArray& to)
{
    EXPECT_TRUE(bytes.contains(from)) << from.toStdString();
    return bytes.replace(from, to);
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    // The file closes when it goes out of scope, so the bytes are on disk before the caller loads
    // them.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

TEST(CubeFile, SavingAndLoadingKeepsEveryField)
{
    const QTemporaryDir folder;
    const auto original = richCube();
    original->setChanged(true);
    const QString path = tempPath(folder, "Regional PL.oqc");
    original->saveToFile(path, CubeFileKind::StoreExtract);
    // Saving as a store extract doesn't clear the changed mark.
    EXPECT_TRUE(original->changed());

    auto loaded = std::make_unique<Cube>("Untitled");
    // Loading must replace what the cube held; if this cell stayed, the descriptions below would
    // differ.
    addCell(*loaded, "Stale", {}, "0", 1);
    loaded->loadFromFile(path, CubeFileKind::StoreExtract);
    EXPECT_EQ(describe(*loaded), describe(*original));
    EXPECT_FALSE(loaded->changed());

    const QString again = tempPath(folder, "again.oqc");
    loaded->saveToFile(again, CubeFileKind::StoreExtract);
    // Saving the loaded cube again must give the same bytes, which also catches differences that
    // describe doesn't list.
    EXPECT_EQ(fileBytes(again), fileBytes(path));

    // The formulas refer to the loaded cube's own members.
    ASSERT_TRUE(loaded->memberByName("Sales")->setName("Revenue"));
    EXPECT_EQ(loaded->calculatedCellByName("Profit,Q1")->formula(),
              "([Revenue],[Periods].[Q1])-([Costs],[Periods].[Q1])");
    EXPECT_EQ(loaded->calculatedCellByName("Free")->formula(), "\"[Sales]\"");

    // The same file read as an autosave leaves the cube marked as changed, so the kind passed to
    // the load decides, not how the file was saved.
    Cube autosaved;
    autosaved.loadFromFile(path, CubeFileKind::Autosave);
    EXPECT_TRUE(autosaved.changed());
}

TEST(CubeFile, ADamagedOrNewerFileIsRefusedAndTheCubeStaysAsItWas)
{
    const QTemporaryDir folder;
    const QByteArray valid = cubeDefinitionBytes(*richCube(), CubeFileKind::Autosave);
    // Each case has a label that also names its file, the bytes and a part of the expected
    // message. Taking "north" for West clashes with North because case is ignored. The cell with
    // solve order 1 has the lowest one and so stands third, which is why the message speaks of
    // calculated cell 3.
    const std::vector<std::tuple<const char*, QByteArray, QString>> cases{
        {"not JSON", "Regional PL, 2026", "is damaged"},
        {"cut short", valid.left(valid.size() / 2), "is damaged"},
        {"other JSON", R"({"workbook": "regional-pl.xlsx"})", "is not a cube definition"},
        {"newer version", replaced(valid, "\"version\": 1", "\"version\": 2"), "version 2"},
        {"no version", replaced(valid, "\"version\": 1", "\"version\": \"one\""),
         "\"version\" is not a whole number"},
        {"member twice", replaced(valid, "\"name\": \"West\"", "\"name\": \"north\""),
         "\"north\" is empty or taken twice"},
        {"parent elsewhere", replaced(valid, "\"parent\": \"Q1\"", "\"parent\": \"Sales\""), "level above"},
        {"unknown target",
         replaced(valid, "\"target\": \"[Measures].[Profit]\"", "\"target\": \"[Measures].[Nowhere]\""),
         "[Measures].[Nowhere]"},
        {"wrong type", replaced(valid, "\"solveOrder\": 1", "\"solveOrder\": \"first\""),
         "calculated cell 3"},
        {"unknown type", replaced(valid, "\"type\": 3", "\"type\": 4"), "dimension 3: its type"},
    };
    for (const auto& [what, bytes, expected] : cases) {
        SCOPED_TRACE(what);
        const QString path = tempPath(folder, QString("%1.oqc").arg(what));
        writeBytes(path, bytes);
        const auto cube = sampleCube();
        // Gives the cube a calculation that a half-finished load could lose.
        addCell(*cube, "Kept", {"[Measures].[Profit]"}, "[Sales]", 1);
        cube->setChanged(false);
        const QStringList before = describe(*cube);
        // Caught by hand because the message matters too: it must start with the path and then
        // tell the cause.
        try {
            cube->loadFromFile(path, CubeFileKind::StoreExtract);
            ADD_FAILURE() << "the file was read";
        } catch (const Error& error) {
            EXPECT_TRUE(error.description().startsWith(path)) << error.what();
            EXPECT_TRUE(error.description().contains(expected)) << error.what();
        }
        // Some cases fail only at the third dimension or the third calculated cell, after earlier
        // parts were read, and still nothing of them may reach the cube.
        EXPECT_EQ(describe(*cube), before);
        EXPECT_FALSE(cube->changed());
    }
    Cube cube;
    EXPECT_THROW(cube.loadFromFile(tempPath(folder, "missing.oqc"), CubeFileKind::Autosave), Error);
    EXPECT_THROW(cube.saveToFile(tempPath(folder, "no folder/cube.oqc"), CubeFileKind::Autosave), Error);
}

TEST(CubeFile, AFullDiskLeavesTheOldDefinitionWhole)
{
    const QTemporaryDir folder;
    const QString path = tempPath(folder, "Regional PL.oqc");
    sampleCube()->saveToFile(path, CubeFileKind::StoreExtract);
    const QByteArray before = fileBytes(path);
    const auto larger = richCube();
    // Makes sure that the limit bites: the new definition is over 512 bytes longer than the old
    // one, while the limit below allows only 256 more.
    ASSERT_GT(cubeDefinitionBytes(*larger, CubeFileKind::StoreExtract).size(), before.size() + 512);
    {
        const FileSizeLimit full(before.size() + 256);
        EXPECT_THROW(larger->saveToFile(path, CubeFileKind::StoreExtract), Error);
    }
    // The old file must be unchanged byte for byte, and the folder must hold nothing beside it.
    EXPECT_EQ(fileBytes(path), before);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"Regional PL.oqc"});
}

} // namespace
} // namespace quorlin

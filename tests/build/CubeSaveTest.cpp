#include "build/CubeSave.h"

#include "LoadFixture.h"
#include "platform/cube/CubeStore.h"
#include "platform/system/FileLock.h"
#include "support/CalculationFixture.h"

#include <QFile>

namespace quorlin {
namespace {

/// The sheets North, with the formula "=B2*2" in B3, and Notes (see openNorthAndNotes), and a cube named
/// "Untitled" that the save page names.
class CubeSave : public LoadFixture {
protected:
    void SetUp() override
    {
        workbook = openNorthAndNotes(true);
        cube().setName("Untitled");
    }

    static CubeSaveRequest request(const QString& name = "Sales")
    {
        CubeSaveRequest r;
        r.typedName = name;
        r.description = "Sales by region";
        r.initialize = true;
        r.ignoreFormulas = true;
        r.sheets = {"North", "Notes"};
        return r;
    }

    CubeSaveResult run(const CubeSaveRequest& r) { return saveAndBuildCube(state, prompts, progress, r); }

    QString cubeFile() const { return localCubeFile(state.selectedApp, "Sales"); }

    static QByteArray contents(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QStringList storedCubes() const
    {
        const CubeStore store(state.selectedApp);
        QStringList names;
        for (int i = 1; i <= store.cubeCount(); ++i)
            names << store.cubeName(i);
        return names;
    }

    Workbook* workbook = nullptr;
    ScriptedProgress progress;
};

const QStringList kNorthRows{"North|Feb|-|8.0", "North|Jan|10.0|4.0"};
const char kOverwrite[] = "A cube called Sales already exists.  Do you want to overwrite it?";

TEST_F(CubeSave, ANewCubeIsBuiltLoadedAndStoredWithoutAQuestion)
{
    CubeSaveRequest r = request(" Sales ");
    r.initialize = false;
    workbook->sheet("Notes")->activate();
    const CubeSaveResult result = run(r);

    EXPECT_TRUE(result.built());
    EXPECT_FALSE(result.update);
    EXPECT_TRUE(result.initializeTicked);
    EXPECT_EQ(cube().name(), "Sales");
    EXPECT_EQ(cube().description(), "Sales by region");
    EXPECT_FALSE(cube().changed());
    EXPECT_EQ(prompts.takeTexts(), QStringList{"Cube Creation Successful"});
    EXPECT_EQ(factRows(), kNorthRows) << "typed figures only; Notes has no report range and is skipped";
    EXPECT_TRUE(QFile::exists(cubeFile()));
    EXPECT_EQ(storedCubes(), QStringList{"Sales"});
    EXPECT_EQ(workbook->activeSheet()->name(), "Notes") << "active again after North was loaded";
}

TEST_F(CubeSave, FormulaCellsAreLoadedUnlessIgnored)
{
    CubeSaveRequest r = request();
    r.ignoreFormulas = false;
    ASSERT_TRUE(run(r).built());
    EXPECT_EQ(factRows(), (QStringList{"North|Feb|20.0|8.0", "North|Jan|10.0|4.0"}));
}

TEST_F(CubeSave, RefusedNamesTouchNothing)
{
    const QString illegal = "The cube name must not contain any of the following characters\r\n";
    const struct {
        QString name;
        QString message;
    } cases[] = {
        {QString(25, u'a'), "The cube name must be shorter that 24 characters."},
        {" " + QString(23, u'a') + " ", "The cube name must be shorter that 24 characters."},
        {"Sales.2026", illegal},
        {"Net ¦ gross", illegal},
        {"uNtItLeD", "Please give this cube a meaningful name"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(run(request(c.name)).end, CubeSaveEnd::Refused);
        const QStringList texts = prompts.takeTexts();
        ASSERT_EQ(texts.size(), 1);
        EXPECT_TRUE(texts[0].startsWith(c.message));
        EXPECT_EQ(cube().name(), "Untitled");
        EXPECT_FALSE(QFile::exists(databaseFile()));
    }
    EXPECT_TRUE(run(request(QString(24, u'a'))).built());
    EXPECT_TRUE(run(request("Untitled 2026_a b")).built());
}

TEST_F(CubeSave, NoToOverwritingKeepsTheOtherCubeAndGivesTheEarlierNameBack)
{
    ASSERT_TRUE(run(request()).built());
    const QByteArray builtCube = contents(cubeFile());
    prompts.messages.clear();
    cube().setName("Forecast");

    prompts.answer = [](const Message&) { return false; };
    EXPECT_EQ(run(request()).end, CubeSaveEnd::OverwriteRefused);
    EXPECT_EQ(prompts.takeTexts(), QStringList{kOverwrite});
    EXPECT_EQ(cube().name(), "Forecast");
    EXPECT_EQ(contents(cubeFile()), builtCube);
    EXPECT_EQ(factRows(), kNorthRows);
}

TEST_F(CubeSave, UpdatingInPlaceKeepsTheRowsThatTheCubeHeld)
{
    ASSERT_TRUE(run(request()).built());
    execute("INSERT INTO Fact (Region, Periods, Sales) VALUES ('South', 'Mar', 99)");
    prompts.messages.clear();

    CubeSaveRequest r = request();
    r.initialize = false;
    const CubeSaveResult result = run(r);
    EXPECT_TRUE(result.built());
    EXPECT_TRUE(result.update);
    EXPECT_EQ(prompts.takeTexts(), (QStringList{kOverwrite, "Cube Update Successful"}));
    EXPECT_TRUE(factRows().contains("South|Mar|99.0|-"));
}

TEST_F(CubeSave, AFailedRebuildPutsTheReplacedCubeBack)
{
    ASSERT_TRUE(run(request()).built());
    const QByteArray builtCube = contents(cubeFile());
    const QByteArray builtDatabase = contents(databaseFile());
    prompts.messages.clear();
    cube().setName("Forecast");
    addCalculation(cube(), "Broken", "[Nowhere] + 1", {"[Measures].[Costs]", "[Periods].[Q1]"}, 1);

    EXPECT_EQ(run(request()).end, CubeSaveEnd::Failed);
    const QStringList texts = prompts.takeTexts();
    ASSERT_FALSE(texts.isEmpty());
    EXPECT_EQ(texts.front(), kOverwrite);
    EXPECT_EQ(texts.back(), "Cube Creation Failed");
    EXPECT_EQ(cube().name(), "Forecast");
    EXPECT_EQ(contents(cubeFile()), builtCube);
    EXPECT_EQ(contents(databaseFile()), builtDatabase);
    EXPECT_FALSE(QFile::exists(cubeFile() + ".replaced"));
}

TEST_F(CubeSave, ACubeThatAnotherProcessHoldsIsNeitherSetAsideNorTouched)
{
    ASSERT_TRUE(run(request()).built());
    const QByteArray builtCube = contents(cubeFile());
    prompts.messages.clear();
    const std::optional<FileLock> holder = FileLock::tryLock(cubeFile(), FileLock::Mode::Shared);
    ASSERT_TRUE(holder);

    EXPECT_EQ(run(request()).end, CubeSaveEnd::Failed);
    const QStringList texts = prompts.takeTexts();
    ASSERT_EQ(texts.size(), 3);
    EXPECT_TRUE(texts[1].startsWith("This cube cannot be created because another process has it open."));
    EXPECT_EQ(texts[2], "Cube Creation Failed");
    EXPECT_EQ(contents(cubeFile()), builtCube);
    EXPECT_EQ(factRows(), kNorthRows);
}

TEST_F(CubeSave, ASheetWhoseReportRangeIsNoAddressIsNamedAndNothingIsBuilt)
{
    cube().setReportRange({"North", "the report"});
    workbook->sheet("Notes")->activate();
    EXPECT_EQ(run(request()).end, CubeSaveEnd::Refused);
    EXPECT_EQ(workbook->activeSheet()->name(), "Notes");
    EXPECT_EQ(
        prompts.takeTexts(),
        QStringList{"The report range \"the report\" of the worksheet North is not a range.  Please select "
                    "the range that contains your complete report on that worksheet."});
    EXPECT_EQ(cube().name(), "Untitled");
    EXPECT_FALSE(QFile::exists(databaseFile()));

    CubeSaveRequest r = request();
    r.sheets = {"Gone"};
    EXPECT_EQ(run(r).end, CubeSaveEnd::Refused);
    EXPECT_EQ(
        prompts.takeTexts(),
        QStringList{"Gone could not be found.  Please make sure the correct workbook is open and try again"});
}

} // namespace
} // namespace quorlin

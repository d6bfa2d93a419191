/*
 * Runs buildCubeFiles on a small workbook and checks the end it reports, the messages it shows and
 * what is left on disk: the database, whose Fact table factRows() reads, and the local cube file.
 * A test takes one of two ready requests, changes it where needed and hands it to run(). The runs
 * of a test share the fixture's state, prompts and folder, so a second run meets the files of the
 * first, and messages must be taken or cleared before the next run's are counted.
 */
#include "build/CubeBuild.h"

#include "LoadFixture.h"
#include "build/CubeBuildFiles.h"
#include "platform/cube/CubeStore.h"
#include "platform/system/FileLock.h"
#include "support/CalculationFixture.h"

#include <QDir>
#include <QFile>

namespace quorlin {
namespace {

/// The sheets North, its figures all typed, and Notes (see openNorthAndNotes). The cube has a good
/// calculation and one whose formula names a member that it lacks.
class CubeBuild : public LoadFixture {
protected:
    void SetUp() override
    {
        openNorthAndNotes(false);
        addCalculation(cube(), "Q1 Sales", "([Sales], [Periods].[Jan]) * 10",
                       {"[Measures].[Sales]", "[Periods].[Q1]"}, 2);
        // A final build that includes the calculations fails on this one. A test that needs a
        // build to succeed leaves the calculations out or removes "Broken" first.
        addCalculation(cube(), "Broken", "[Nowhere] + 1", {"[Measures].[Costs]", "[Periods].[Q1]"}, 1);
    }

    /// What the data page asks: load the sheet between a build that clears "Fact" and the final one.
    static CubeBuildRequest dataCheck()
    {
        CubeBuildRequest request;
        request.sheetName = "North";
        // clearFact alone leads to no question; the user is asked only when existingCube is set
        // too and Fact has rows.
        request.loadData = request.loadFormulas = request.initialize = request.clearFact = true;
        request.withoutCalculations = true;
        request.typedName = "Sales";
        return request;
    }

    /// What Finish asks last: store the definition and rebuild.
    static CubeBuildRequest storeAndBuild()
    {
        // Neither loads nor clears, so the build uses the rows already in Fact. The calculations
        // take part, "Broken" included.
        CubeBuildRequest request;
        request.saveToStore = true;
        request.typedName = "Sales";
        return request;
    }

    CubeBuildResult run(const CubeBuildRequest& request)
    {
        return buildCubeFiles(state, prompts, progress, request);
    }

    QString cubeFile() const { return localCubeFile(state.selectedApp, "Sales"); }

    // A file that cannot be opened reads as empty, so a missing file and an empty one look the
    // same to the caller.
    static QByteArray contents(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

// Region, period, Sales and Costs, with "-" for a figure that is null. Feb comes first although
// the sheet's walk reaches Jan's figures before it.
const QStringList kNorthRows{"North|Feb|20.0|8.0", "North|Jan|10.0|4.0"};

TEST_F(CubeBuild, TheDataCheckLoadsTheSheetAndBuildsWithoutTheCalculationsWhichTheDefinitionKeeps)
{
    // Starts as true so that the check below proves that the run resets it: a stop left over from
    // earlier must not end a new build.
    bool abort = true;
    CubeBuildRequest request = dataCheck();
    request.abort = &abort;
    const CubeBuildResult result = run(request);

    EXPECT_TRUE(result.built()) << result.errorText.toStdString();
    EXPECT_TRUE(result.changesBuilt);
    EXPECT_FALSE(abort);
    EXPECT_EQ(result.load.status, LoadStatus::Completed);
    EXPECT_TRUE(QFile::exists(databaseFile()));
    EXPECT_TRUE(QFile::exists(cubeFile()));
    EXPECT_EQ(factRows(), kNorthRows);
    EXPECT_TRUE(prompts.messages.empty());
    // Leaving the calculations out applies to the built files only; the definition must still hold
    // both, and enabled.
    ASSERT_EQ(cube().calculatedCellCount(), 2);
    EXPECT_TRUE(cube().calculatedCellByName("Broken")->enabled());
}

TEST_F(CubeBuild, AFailedBuildSaysSoAndNamesTheCalculationAtFault)
{
    state.debugMode = true;
    CubeBuildRequest request = dataCheck();
    // Lets "Broken" into the final build. The sheet is loaded by then, so its rows stay in Fact
    // although the run ends in BuildFailed.
    request.withoutCalculations = false;
    const CubeBuildResult result = run(request);

    EXPECT_EQ(result.end, CubeBuildEnd::BuildFailed);
    // True only for an end that amounts to no answer, such as a missing name or a refused
    // clearing; a failed build is an error.
    EXPECT_FALSE(result.answersEmpty());
    EXPECT_EQ(result.fault.kind, BuildFault::Kind::Calculation);
    EXPECT_EQ(result.fault.calculation, "Broken");
    EXPECT_EQ(prompts.takeTexts(),
              (QStringList{"There has been a problem creating the cube.  Press OK to find the problem,  this "
                           "may take some time",
                           "There is an error with the calculation \"Broken\".  Please review it, and try "
                           "again"}));
    EXPECT_EQ(contents(buildErrorFile(state.selectedApp)), (result.errorText + "\n").toUtf8());
    EXPECT_EQ(factRows(), kNorthRows) << "the figures were loaded before the final build";
}

TEST_F(CubeBuild, NamesThatAreBlankOrLeaveTheCubeFolderTouchNothing)
{
    struct Case {
        QString typed;
        QString cubeName;
        CubeBuildEnd end;
    };
    // Both names count: either one blank gives NoName, while a harmless typed "x" does not save a
    // cube name that holds a path. The backslash is refused as well as the slash.
    const Case cases[] = {
        {"  ", "Sales", CubeBuildEnd::NoName},     {"Sales", "", CubeBuildEnd::NoName},
        {"x", "../x", CubeBuildEnd::NameRefused},  {"x", "sub/x", CubeBuildEnd::NameRefused},
        {"x", "..\\x", CubeBuildEnd::NameRefused}, {"x", "/tmp/x", CubeBuildEnd::NameRefused},
    };
    QDir parent(folder.path());
    parent.cdUp();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cubeName.toStdString());
        cube().setName(c.cubeName);
        CubeBuildRequest request = dataCheck();
        // With storing on as well, a name checked too late would also leave a store behind.
        request.saveToStore = true;
        request.typedName = c.typed;
        const CubeBuildResult result = run(request);
        EXPECT_EQ(result.end, c.end);
        EXPECT_FALSE(result.built());
        EXPECT_EQ(result.answersEmpty(), c.end == CubeBuildEnd::NoName);
        EXPECT_FALSE(result.changesBuilt);
        ASSERT_EQ(prompts.messages.size(), 1u);
        EXPECT_EQ(prompts.messages[0].title, "Cube Name");
        if (c.end == CubeBuildEnd::NoName) {
            EXPECT_EQ(prompts.messages[0].text, "Please enter a cube name");
        }
        prompts.messages.clear();
        // Nothing at all may appear in the folder, not even a "sub" directory made for "sub/x".
        // The loop below looks where "../x" and "/tmp/x" would have led.
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
        for (const QString file : {"x.cub", "x.OQF"})
            EXPECT_FALSE(parent.exists(file) || QFile::exists("/tmp/" + file));
    }
}

TEST_F(CubeBuild, ACubeThatAnotherProcessHoldsIsNotTouched)
{
    ASSERT_TRUE(run(dataCheck()).built());
    const QByteArray builtCube = contents(cubeFile());
    for (const bool holdDatabase : {false, true}) {
        SCOPED_TRACE(holdDatabase);
        const QString held = holdDatabase ? databaseFile() : cubeFile();
        // A shared lock, as a reader would hold, is enough to turn the build away. It lives to the
        // end of the loop body and so covers both requests.
        const std::optional<FileLock> holder = FileLock::tryLock(held, FileLock::Mode::Shared);
        ASSERT_TRUE(holder);
        // storeAndBuild() still carries "Broken", so HeldOpen instead of BuildFailed shows that
        // the files are checked before anything is built.
        for (const CubeBuildRequest& request : {dataCheck(), storeAndBuild()}) {
            const CubeBuildResult result = run(request);
            EXPECT_EQ(result.end, CubeBuildEnd::HeldOpen);
            EXPECT_FALSE(result.answersEmpty());
            ASSERT_EQ(prompts.messages.size(), 1u);
            EXPECT_EQ(prompts.messages[0].kind, Message::Kind::Critical);
            EXPECT_EQ(prompts.messages[0].title, "Error");
            EXPECT_EQ(prompts.messages[0].text,
                      "This cube cannot be created because another process has it open.\r\n(" + held + ")");
            prompts.messages.clear();
            EXPECT_EQ(contents(cubeFile()), builtCube);
            EXPECT_EQ(factRows(), kNorthRows);
        }
    }
}

TEST_F(CubeBuild, FactRowsOfAnExistingCubeAreClearedOnlyWhenTheUserAgrees)
{
    ASSERT_TRUE(run(dataCheck()).built());
    // No sheet holds a figure for Mar, so this row tells a cleared table from an untouched one: 2
    // + 1 = 3 rows after the refusal, 2 after the consent.
    execute("INSERT INTO Fact (Region, Periods, Sales) VALUES ('North', 'Mar', 99)");
    const QString question =
        "Performing this action will delete any data in this cube.  Do you want to continue?";

    CubeBuildRequest request = dataCheck();
    request.existingCube = true;
    prompts.answer = [](const Message&) { return false; };
    const CubeBuildResult refused = run(request);
    EXPECT_EQ(refused.end, CubeBuildEnd::ClearingRefused);
    EXPECT_TRUE(refused.answersEmpty());
    EXPECT_FALSE(refused.changesBuilt);
    EXPECT_EQ(prompts.takeTexts(), QStringList{question});
    EXPECT_EQ(factRows().size(), 3);

    prompts.answer = [](const Message&) { return true; };
    EXPECT_TRUE(run(request).built());
    EXPECT_EQ(prompts.takeTexts(), QStringList{question});
    EXPECT_EQ(factRows(), kNorthRows);

    // A new cube, and an existing one without rows, are cleared without a question.
    execute("INSERT INTO Fact (Region, Periods, Sales) VALUES ('North', 'Mar', 99)");
    EXPECT_TRUE(run(dataCheck()).built());
    execute("DELETE FROM Fact");
    request.loadData = false;
    EXPECT_TRUE(run(request).built());
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(CubeBuild, ALoadThatFailsEndsTheBuildAndAStoppedOneIsBuiltOnItsRows)
{
    CubeBuildRequest request = dataCheck();
    // Notes has no report range, and asking for it alone makes the load fail.
    request.sheetName = "Notes";
    const CubeBuildResult failed = run(request);
    EXPECT_EQ(failed.end, CubeBuildEnd::LoadFailed);
    EXPECT_EQ(failed.load.status, LoadStatus::Failed);
    EXPECT_FALSE(QFile::exists(cubeFile())) << "no final build follows a failed load";

    // The walk sees B1, C1, A2, B2, C2, A3 ...: it stops before A3, after Jan's two figures.
    progress.beforeCell = [](int cell) { return cell == 6; };
    const CubeBuildResult stopped = run(dataCheck());
    EXPECT_TRUE(stopped.built());
    EXPECT_EQ(stopped.load.status, LoadStatus::Stopped);
    EXPECT_EQ(factRows(), QStringList{"North|Jan|10.0|4.0"});
    EXPECT_TRUE(QFile::exists(cubeFile()));
}

TEST_F(CubeBuild, AStoreWhoseBuildFailsLeavesTheOldLocalCube)
{
    ASSERT_TRUE(run(dataCheck()).built());
    const QByteArray oldCube = contents(cubeFile());
    // Two missing files would compare equal below, so the old cube has to be there first.
    ASSERT_FALSE(oldCube.isEmpty());

    CubeBuildRequest loading = storeAndBuild();
    loading.loadData = loading.initialize = true;
    loading.sheetName = "Notes";
    EXPECT_EQ(run(loading).end, CubeBuildEnd::LoadFailed);
    EXPECT_EQ(contents(cubeFile()), oldCube);

    // A fault of the structure: no build of the fault search stands in for the final one either.
    addDimension(cube(), "Channel");
    EXPECT_EQ(run(storeAndBuild()).end, CubeBuildEnd::BuildFailed);
    EXPECT_EQ(contents(cubeFile()), oldCube);
}

TEST_F(CubeBuild, StoringKeepsTheWholeDefinitionAndRebuildsOnTheRowsThereAre)
{
    ASSERT_TRUE(run(dataCheck()).built());
    // The first build left the calculations out and did not mind this one; the stored definition
    // is built with them.
    cube().removeCalculatedCell(cube().calculatedCellByName("Broken"));
    const CubeBuildResult result = run(storeAndBuild());
    EXPECT_TRUE(result.built()) << result.errorText.toStdString();
    EXPECT_TRUE(result.changesBuilt);
    EXPECT_EQ(factRows(), kNorthRows);

    const CubeStore store(state.selectedApp);
    ASSERT_EQ(store.cubeCount(), 1);
    EXPECT_EQ(store.cubeName(1), "Sales");
    // Reading the definition back through an extract checks what the store holds, not the cube in
    // memory.
    const QString extract = folder.filePath("extract.json");
    store.extractCube("Sales", extract);
    Cube stored;
    stored.loadFromFile(extract, CubeFileKind::StoreExtract);
    // Two calculations from SetUp less "Broken" leave "Q1 Sales", although the earlier build went
    // without it.
    EXPECT_EQ(stored.calculatedCellCount(), 1);
}

} // namespace
} // namespace quorlin

/*
 * Drives saveAndBuildCube from the typed name to the finished cube and checks the result, the
 * messages, the definition's name and the files. With initialize on, a cube of that name is set
 * aside in a "Sales.replaced" folder while the new one is built, and comes back if the build
 * fails; with it off, the cube is updated in place. Many tests run request() once for a standing
 * cube, keep the bytes of its files, empty the prompts, then cause one failure and compare. The
 * later ones end a build midway, or lay out the files as a killed one would, and check the
 * recovery.
 */
#include "build/CubeSave.h"

#include "LoadFixture.h"
#include "build/CubeSetAside.h"
#include "platform/cube/CubeStore.h"
#include "platform/system/FileLock.h"
#include "support/CalculationFixture.h"
#include "support/FileFaults.h"
#include "support/Printers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <stdexcept>

namespace quorlin {
namespace {

/// The sheets North, with the formula "=B2*2" in B3, and Notes (see openNorthAndNotes), and a cube named
/// "Untitled" that the save page names.
class CubeSave : public LoadFixture {
protected:
    void SetUp() override
    {
        workbook = openNorthAndNotes(true);
        // The save refuses this as a typed name, so finding it in the definition afterwards shows
        // that a refused save left the name alone.
        cube().setName("Untitled");
    }

    // By default a cube of that name is replaced, formula cells are left out and both sheets are
    // asked for, though only North has a report range. Tests change single fields of the copy they
    // get.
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

    // A file that cannot be opened reads as empty and does not fail the test here; a comparison
    // with bytes kept earlier brings it to light.
    static QByteArray contents(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Opens the store afresh on each call, so it sees what was written to disk. The store counts
    // its cubes from 1.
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

// Sales of Feb is the formula in B3, which request() ignores, hence the "-". The row exists all
// the same because its 8.0 is typed.
const QStringList kNorthRows{"North|Feb|-|8.0", "North|Jan|10.0|4.0"};
const char kOverwrite[] = "A cube called Sales already exists.  Do you want to overwrite it?";

TEST_F(CubeSave, ANewCubeIsBuiltLoadedAndStoredWithoutAQuestion)
{
    // The blanks around the name are trimmed before it is used: the cube, its file and its store
    // entry are all called "Sales".
    CubeSaveRequest r = request(" Sales ");
    // There is no cube to update yet, so the save turns initialize on by itself and reports that
    // in initializeTicked, with update false.
    r.initialize = false;
    // The load has to work on North, so another sheet is made active to show that the user's
    // choice is restored.
    workbook->sheet("Notes")->activate();
    const CubeSaveResult result = run(r);

    EXPECT_TRUE(result.built());
    EXPECT_FALSE(result.update);
    EXPECT_TRUE(result.initializeTicked);
    EXPECT_TRUE(result.loaded);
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
    // B3 is "=B2*2", and B2 holds 10, so Feb gets 20.0.
    EXPECT_EQ(factRows(), (QStringList{"North|Feb|20.0|8.0", "North|Jan|10.0|4.0"}));
}

TEST_F(CubeSave, RefusedNamesTouchNothing)
{
    const QString illegal = "The cube name must not contain any of the following characters\r\n";
    // Length is taken before trimming: a blank, 23 letters and a blank make 25 characters and are
    // refused, although 23 would fit. 24 characters pass, as the end of the test shows. "Untitled"
    // is refused in any case of letters, but only as the whole name.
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
        // Only the start is compared, since the message about illegal characters goes on after its
        // first line.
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
    // The first run left the cube named "Sales". Another name is needed to see that the refusal
    // gives back the earlier one and not the typed one.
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
    // Neither sheet has figures for South, so this row can only survive if Fact was not cleared.
    execute("INSERT INTO Fact (Region, Periods, Sales) VALUES ('South', 'Mar', 99)");
    prompts.messages.clear();

    CubeSaveRequest r = request();
    r.initialize = false;
    const CubeSaveResult result = run(r);
    EXPECT_TRUE(result.built());
    EXPECT_TRUE(result.update);
    // An update in place asks the same question as a replacement; only the closing message tells
    // them apart.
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

    const CubeSaveResult result = run(request());
    EXPECT_EQ(result.end, CubeSaveEnd::Failed);
    EXPECT_FALSE(result.loaded) << "the first build failed, so no sheet was loaded";
    // Only the first and last messages are fixed here; those in between belong to the search for
    // the fault.
    const QStringList texts = prompts.takeTexts();
    ASSERT_FALSE(texts.isEmpty());
    EXPECT_EQ(texts.front(), kOverwrite);
    EXPECT_EQ(texts.back(), "Cube Creation Failed");
    EXPECT_EQ(cube().name(), "Forecast");
    EXPECT_EQ(contents(cubeFile()), builtCube);
    EXPECT_EQ(contents(databaseFile()), builtDatabase);
    EXPECT_FALSE(QFile::exists(cubeFile() + ".replaced"));
}

TEST_F(CubeSave, TheOutcomeIsToldOnlyOnceTheFilesAreSettled)
{
    // A process ended while the outcome's message is up must leave the cube that the message names.
    ASSERT_TRUE(run(request()).built());
    const QString asideFolder = QFileInfo(cubeFile()).dir().filePath("Sales.replaced");
    QByteArray standingCube;
    const auto yesNo = [](bool b) { return b ? QStringLiteral("yes") : QStringLiteral("no"); };
    QStringList seen;
    // Runs while a message is up, so it records the disk at that moment and not after the run has
    // returned. It is set after the first build, which therefore adds nothing to the list.
    prompts.whileShown = [&](const Message& message) {
        if (message.text == "Cube Creation Successful")
            seen << QStringLiteral("built, set aside: %1").arg(yesNo(QFileInfo::exists(asideFolder)));
        if (message.text == "Cube Creation Failed")
            seen << QStringLiteral("failed, set aside: %1, old cube back: %2")
                        .arg(yesNo(QFileInfo::exists(asideFolder)),
                             yesNo(contents(cubeFile()) == standingCube));
    };

    ASSERT_TRUE(run(request()).built());
    // The hook holds standingCube by reference, so the bytes must be in it before the failing run
    // shows its message.
    standingCube = contents(cubeFile());
    addCalculation(cube(), "Broken", "[Nowhere] + 1", {"[Measures].[Costs]", "[Periods].[Q1]"}, 1);
    EXPECT_EQ(run(request()).end, CubeSaveEnd::Failed);
    EXPECT_EQ(seen, (QStringList{"built, set aside: no", "failed, set aside: no, old cube back: yes"}));
}

TEST_F(CubeSave, AFailedUpdateKeepsTheLocalCubeThatStood)
{
    ASSERT_TRUE(run(request()).built());
    const QByteArray builtCube = contents(cubeFile());
    prompts.messages.clear();
    addCalculation(cube(), "Broken", "[Nowhere] + 1", {"[Measures].[Costs]", "[Periods].[Q1]"}, 1);

    CubeSaveRequest r = request();
    r.initialize = false;
    EXPECT_EQ(run(r).end, CubeSaveEnd::Failed);
    EXPECT_EQ(prompts.takeTexts().back(), "Cube Update Failed");
    EXPECT_EQ(contents(cubeFile()), builtCube) << "not the one that the search for the fault built";
    EXPECT_EQ(factRows(), kNorthRows);
    // No folder may remain, neither the set-aside copy nor anything that the fault search needed.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{});
}

TEST_F(CubeSave, ADamagedCubeDatabaseIsNamedAndLeftAsItWas)
{
    ASSERT_TRUE(run(request()).built());
    const QByteArray builtCube = contents(cubeFile());
    // Begins with the words that open a SQLite file and goes on with junk, so the file looks like
    // a database only at first sight.
    const QByteArray damaged = "SQLite format 3" + QByteArray(5000, '\x7f');
    {
        // The inner block closes the file, which puts the bytes on disk before the build opens it.
        QFile file(databaseFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(damaged);
    }
    prompts.messages.clear();

    CubeSaveRequest r = request();
    r.initialize = false;
    EXPECT_EQ(run(r).end, CubeSaveEnd::Failed);
    const QStringList texts = prompts.takeTexts();
    // The question comes first, the builder's words third and the outcome last.
    ASSERT_EQ(texts.size(), 4) << texts.join("\n").toStdString();
    EXPECT_TRUE(texts[2].contains("is not a cube database, or it is damaged")) << texts[2].toStdString();
    EXPECT_EQ(texts[3], "Cube Update Failed");
    EXPECT_EQ(contents(databaseFile()), damaged);
    EXPECT_EQ(contents(cubeFile()), builtCube);
}

TEST_F(CubeSave, AFolderThatCannotBeWrittenIsNamedAndTheCubeInItStays)
{
    // The build fails, its second message holds these words and its last tells the failure. The check
    // may run in another process, so it says on stderr what it found instead.
    const auto failsSaying = [this](const char* words) {
        // Gives 0 for the expected failure and 1 for anything else, a number that can be handed
        // back from another process. The pointer to the words is copied, which is enough because
        // the callers pass literals.
        return [this, words] {
            const CubeSaveEnd end = run(request()).end;
            const QStringList texts = prompts.takeTexts();
            if (end == CubeSaveEnd::Failed && texts.size() == 3 && texts[1].contains(words) &&
                texts[2] == "Cube Creation Failed")
                return 0;
            std::fprintf(stderr, "the build said: %s\n", qPrintable(texts.join(" / ")));
            return 1;
        };
    };
    EXPECT_EQ(withFolderThatCannotBeWritten(folder.path(), failsSaying("cannot be written")), 0)
        << "a new cube: the builder's words, not a fault in the structure";

    ASSERT_TRUE(run(request()).built());
    const QByteArray builtCube = contents(cubeFile());
    const QByteArray builtDatabase = contents(databaseFile());
    prompts.messages.clear();
    // A cube now stands in the folder, so the words change: the save gives up at keeping the old
    // cube, before a new one is built.
    EXPECT_EQ(withFolderThatCannotBeWritten(folder.path(), failsSaying("cannot be kept")), 0)
        << "a cube to replace: the user is told, rather than the error path taken";
    EXPECT_EQ(contents(cubeFile()), builtCube);
    EXPECT_EQ(contents(databaseFile()), builtDatabase);
}

TEST_F(CubeSave, ACubeThatAnotherProcessHoldsIsNeitherSetAsideNorTouched)
{
    ASSERT_TRUE(run(request()).built());
    const QByteArray builtCube = contents(cubeFile());
    prompts.messages.clear();
    // Held to the end of the test, so the closing comparisons also run under the lock.
    const std::optional<FileLock> holder = FileLock::tryLock(cubeFile(), FileLock::Mode::Shared);
    ASSERT_TRUE(holder);

    EXPECT_EQ(run(request()).end, CubeSaveEnd::Failed);
    const QStringList texts = prompts.takeTexts();
    // The question, the reason and the outcome: a held file starts no search for a fault in the
    // definition.
    ASSERT_EQ(texts.size(), 3);
    EXPECT_TRUE(texts[1].startsWith("This cube cannot be created because another process has it open."));
    EXPECT_EQ(texts[2], "Cube Creation Failed");
    EXPECT_EQ(contents(cubeFile()), builtCube);
    EXPECT_EQ(factRows(), kNorthRows);
}

TEST_F(CubeSave, ASheetWhoseReportRangeIsNoAddressIsNamedAndNothingIsBuilt)
{
    // A range that is no address refuses the whole save before any file is made, whereas a sheet
    // without a range, like Notes, is merely skipped.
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

const QStringList kNorthRowsWithFormula{"North|Feb|20.0|8.0", "North|Jan|10.0|4.0"};

TEST_F(CubeSave, ABuildKilledAtAnyMomentLeavesTheOldCubeOrTheNewOneWhole)
{
    // The two cubes that the rounds build in turn, each with its local cube file: the same cube always
    // gives the same bytes.
    CubeSaveRequest withFormula = request();
    withFormula.ignoreFormulas = false;
    ASSERT_TRUE(run(withFormula).built());
    const QByteArray cubeWithFormula = contents(cubeFile());
    ASSERT_TRUE(run(request()).built());
    const QByteArray cubeWithout = contents(cubeFile());
    // If both cubes had the same bytes, the rounds could not show whether a local cube belongs to
    // its rows.
    ASSERT_NE(cubeWithFormula, cubeWithout);

    for (const int moment : kKillMoments) {
        SCOPED_TRACE(moment);
        int round = 0;
        ASSERT_TRUE(killedWhileRunning(
            [&] {
                // Odd rounds build with the formula and even ones without, so each round replaces
                // a cube by a different one. The exception makes a failed build end the run
                // instead of passing unnoticed.
                if (!run(++round % 2 ? withFormula : request()).built())
                    throw std::runtime_error("a round failed");
            },
            std::chrono::milliseconds(moment)));

        recoverSetAsideCubesIn(folderOf(state.selectedApp));
        const QStringList rows = factRows();
        EXPECT_TRUE(rows == kNorthRows || rows == kNorthRowsWithFormula) << rows.join(", ").toStdString();
        // The rows decide which bytes are expected: an old database beside a new local cube, or
        // the reverse, is a failure even if each file is whole.
        EXPECT_EQ(contents(cubeFile()), rows == kNorthRows ? cubeWithout : cubeWithFormula)
            << "the local cube of those rows";
        EXPECT_EQ(storedCubes(), QStringList{"Sales"});
        // SQLite may play a leftover journal back into the database beside it, so none may remain.
        EXPECT_FALSE(QFileInfo::exists(databaseFile() + "-journal"));
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{});
    }
    prompts.messages.clear();
    EXPECT_TRUE(run(request()).built()) << "and the cube builds again";
}

TEST_F(CubeSave, WhatAKilledBuildLeftOfTheNewCubeGivesWayToTheCubeItReplaced)
{
    ASSERT_TRUE(run(request()).built());
    const QByteArray builtCube = contents(cubeFile());
    const QByteArray builtDatabase = contents(databaseFile());
    prompts.messages.clear();
    // ASSERT_TRUE needs a function that returns void, and a failure leaves only this lambda, not
    // the test.
    const auto write = [](const QString& path, const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    const struct {
        const char* left;
        bool database;
        bool journal;
        bool cube;
    } cases[] = {
        {"nothing yet", false, false, false},
        {"a database in the middle of a transaction", true, true, false},
        {"a new database and local cube file", true, false, true},
    };
    const QString asideFolder = folder.filePath("Sales.replaced");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.left);
        {
            // The process that set the cube aside ends here, without putting anything back.
            CubeSetAside aside(state.selectedApp, "Sales");
            aside.setAside();
            ASSERT_EQ(aside.folder(), asideFolder);
            EXPECT_FALSE(recoverSetAsideCube(state.selectedApp, "Sales")) << "left to the build that runs";
            EXPECT_FALSE(QFileInfo::exists(databaseFile()));
        }
        if (c.database)
            write(databaseFile(), "half a new database");
        // This journal belongs to the abandoned database; left beside the restored one, it could
        // be applied to the wrong file.
        if (c.journal)
            write(databaseFile() + "-journal", "the new database's journal");
        if (c.cube)
            write(cubeFile(), "a new local cube");

        // The next build of the cube brings it back before it asks to overwrite it.
        prompts.answer = [](const Message&) { return false; };
        // The overwrite is refused, yet the old cube is back: recovery does not depend on the
        // answer.
        EXPECT_EQ(run(request()).end, CubeSaveEnd::OverwriteRefused);
        EXPECT_EQ(prompts.takeTexts(), QStringList{kOverwrite});
        EXPECT_EQ(contents(databaseFile()), builtDatabase);
        EXPECT_EQ(contents(cubeFile()), builtCube);
        EXPECT_FALSE(QFileInfo::exists(databaseFile() + "-journal"));
        EXPECT_FALSE(QFileInfo::exists(asideFolder));
    }

    // Once the new cube stood, a kill while the old one was being removed loses nothing either.
    prompts.answer = [](const Message&) { return true; };
    // The temporary is gone at the end of the statement, so the folder remains and nothing holds
    // it.
    CubeSetAside(state.selectedApp, "Sales").setAside();
    write(databaseFile(), builtDatabase);
    write(cubeFile(), builtCube);
    const QString superseded = folder.filePath("Sales.superseded");
    // Under this name the folder is only waiting for removal. Recovery deletes it, returns false
    // because it brought nothing back, and leaves the standing cube alone.
    ASSERT_TRUE(QDir().rename(asideFolder, superseded));
    EXPECT_FALSE(recoverSetAsideCube(state.selectedApp, "Sales"));
    EXPECT_FALSE(QFileInfo::exists(superseded));
    EXPECT_EQ(factRows(), kNorthRows);
}

TEST_F(CubeSave, AFullDiskFailsTheBuildAndPutsTheReplacedCubeBack)
{
    ASSERT_TRUE(run(request()).built());
    const QByteArray builtCube = contents(cubeFile());
    const QByteArray builtDatabase = contents(databaseFile());
    prompts.messages.clear();
    {
        // Files cannot grow past 1024 bytes inside this block. The old cube must come back while
        // the limit is still in force, so restoring it cannot rely on writing it out again.
        const FileSizeLimit full(1024);
        EXPECT_EQ(run(request()).end, CubeSaveEnd::Failed);
    }
    const QStringList texts = prompts.takeTexts();
    ASSERT_EQ(texts.size(), 4) << texts.join("\n").toStdString();
    EXPECT_TRUE(texts[2].contains("cannot be written"))
        << "the builder's words, not a fault in the structure: " << texts[2].toStdString();
    EXPECT_EQ(texts[3], "Cube Creation Failed");
    EXPECT_EQ(contents(cubeFile()), builtCube);
    EXPECT_EQ(contents(databaseFile()), builtDatabase);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{});
}

} // namespace
} // namespace quorlin

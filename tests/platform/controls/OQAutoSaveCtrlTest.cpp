/*
 * Runs the autosave in a real Qt event loop over a temporary folder and checks which files appear,
 * what they hold and which signals come. The fixture gathers saved paths and failure texts in two
 * lists, and the tests count their entries instead of looking at timers. Delays of tens of
 * milliseconds serve the tests that wait for a write. Delays of ten seconds serve those that stop
 * saving at once, so that a write counted there comes from stopSaving and not from a timer.
 */
#include "platform/controls/OQAutoSaveCtrl.h"

#include "ReportCube.h"
#include "platform/controls/MemberEdits.h"
#include "support/FileFaults.h"
#include "support/Printers.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace quorlin {
namespace {

using namespace std::chrono_literals;

/// An autosave with short delays over a temporary folder, and what it raised.
struct Autosave {
    // Members are destroyed from the last to the first, so the autosave goes before the cube it
    // was given, and the folder is deleted after both.
    QTemporaryDir folder;
    std::unique_ptr<Cube> cube = reportCube();
    OQAutoSaveCtrl autosave;
    QStringList saved;
    QStringList failures;

    Autosave()
    {
        QObject::connect(&autosave, &OQAutoSaveCtrl::saved, [this](const QString& path) { saved << path; });
        QObject::connect(&autosave, &OQAutoSaveCtrl::saveFailed,
                         [this](const QString& why) { failures << why; });
        // A change is written once the cube has been quiet for 40 ms, and under steady editing
        // after 200 ms at the latest.
        autosave.setDelays(40ms, 200ms);
        autosave.setFolder(folder.path());
        autosave.setCube(cube.get());
    }

    QString path() const { return folder.filePath("Autosave.oqc"); }
    /// Runs the event loop until `count` saves were made or the time is up.
    bool waitForSaves(int count, int milliseconds = 3000)
    {
        // Handles events while waiting, so timers can fire, and returns early once the count is
        // reached. More saves than asked for pass too, so tests that need an exact number compare
        // saved.size() themselves.
        return QTest::qWaitFor([&] { return saved.size() >= count; }, milliseconds);
    }
    /// The cube that the autosave file holds.
    std::unique_ptr<Cube> written() const
    {
        auto loaded = std::make_unique<Cube>();
        loaded->loadFromFile(path(), CubeFileKind::Autosave);
        return loaded;
    }
    // Hidden files are listed as well, so that a leftover with a leading dot in its name would
    // show.
    QStringList files() const { return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden); }
};

TEST(OQAutoSaveCtrl, WritesTheCubeSoonAfterAChangeAndEvenDuringSteadyEditing)
{
    Autosave f;
    EXPECT_EQ(f.autosave.filePath(), f.path());
    f.autosave.startSaving();
    ASSERT_TRUE(f.waitForSaves(1)) << "a cube never written here is written on starting";
    EXPECT_EQ(f.saved, QStringList{f.path()});
    EXPECT_TRUE(f.written()->memberByName("Apr-26"));

    // Well over the quiet delay of 40 ms, so a repeated write would have happened by now.
    QTest::qWait(150);
    EXPECT_EQ(f.saved.size(), 1) << "nothing changed";
    addMember(*f.cube->timeDimension(), nullptr, "May-26");
    ASSERT_TRUE(f.waitForSaves(2));
    EXPECT_TRUE(f.written()->memberByName("May-26"));

    // A change every 20 ms never leaves the cube quiet for 40 ms; it is written all the same.
    QElapsedTimer editing;
    editing.start();
    for (int step = 0; editing.elapsed() < 600; ++step) {
        f.cube->setDescription(QString("edit %1").arg(step));
        QTest::qWait(20);
    }
    // Two saves came before the editing and nothing waits after the loop, so the third must have
    // been made while the edits were still coming.
    EXPECT_GE(f.saved.size(), 3);
    EXPECT_EQ(f.files(), QStringList{"Autosave.oqc"}) << "no half-written file is left beside it";
    EXPECT_TRUE(f.failures.empty());
}

TEST(OQAutoSaveCtrl, ANewCubeWithoutMembersLeavesTheAutosavedCubeAlone)
{
    Autosave f;
    f.autosave.startSaving();
    ASSERT_TRUE(f.waitForSaves(1));

    // Declared after the fixture, so it is destroyed while the autosave still has it; the autosave
    // lets go of a destroyed cube, as the failure test below checks.
    Cube blank("Untitled");
    f.autosave.setCube(&blank);
    blank.setDescription("still nothing in it");
    blank.addDimension(std::make_unique<Dimension>("Measures", DimensionType::Measures));
    // Longer than both delays together. A description and an empty dimension are changes, but
    // without a member they don't replace the file.
    QTest::qWait(300);
    EXPECT_EQ(f.saved.size(), 1);
    EXPECT_EQ(f.written()->name(), "Regional PL");

    addMember(*blank.measuresDimension(), nullptr, "Sales");
    ASSERT_TRUE(f.waitForSaves(2));
    EXPECT_EQ(f.written()->name(), "Untitled");
}

TEST(OQAutoSaveCtrl, StoppingWritesAWaitingChangeAndThenNothingMore)
{
    Autosave f;
    f.autosave.setDelays(10s, 10s);
    f.autosave.startSaving();
    // The write is done before this returns: the count is checked next without running the event
    // loop.
    f.autosave.stopSaving();
    EXPECT_EQ(f.saved.size(), 1) << "the change waiting since the start";

    f.autosave.startSaving();
    f.cube->setName("Renamed");
    f.autosave.stopSaving();
    EXPECT_EQ(f.saved.size(), 2);
    EXPECT_EQ(f.written()->name(), "Renamed");

    // With delays this short a timer still running would fire within the 150 ms wait, so an
    // unchanged count shows that stopping ended the watch.
    f.autosave.setDelays(20ms, 20ms);
    f.cube->setName("While stopped");
    QTest::qWait(150);
    EXPECT_EQ(f.saved.size(), 2);
    // Stopping twice writes nothing, even though the cube has changed since the first stop.
    f.autosave.stopSaving();
    EXPECT_EQ(f.saved.size(), 2);
    f.autosave.startSaving();
    ASSERT_TRUE(f.waitForSaves(3)) << "what changed while stopped is written on starting again";
    EXPECT_EQ(f.written()->name(), "While stopped");
}

TEST(OQAutoSaveCtrl, AFailureToWriteIsReportedAndTheNextChangeTriesAgain)
{
    Autosave f;
    const QString gone = f.folder.filePath("gone");
    // The folder doesn't exist and the autosave doesn't create it, so the first write fails.
    f.autosave.setFolder(gone);
    f.autosave.startSaving();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.failures.isEmpty(); }, 3000));
    EXPECT_TRUE(f.failures.front().contains(gone)) << f.failures.front().toStdString();
    EXPECT_TRUE(f.saved.isEmpty());

    ASSERT_TRUE(QDir().mkpath(gone));
    // The failure leaves saving switched on: a change is enough, without another startSaving.
    f.cube->setName("Again");
    ASSERT_TRUE(f.waitForSaves(1));
    EXPECT_EQ(f.saved, QStringList{QDir(gone).filePath("Autosave.oqc")});
    EXPECT_EQ(f.failures.size(), 1);

    // Destroying the cube under a running autosave must clear its pointer, and stopSaving then has
    // to manage without a cube.
    f.cube.reset();
    EXPECT_EQ(f.autosave.cube(), nullptr);
    f.autosave.stopSaving();
}

TEST(OQAutoSaveCtrl, AFullDiskIsReportedAndLeavesTheCubeWrittenLast)
{
    Autosave f;
    f.autosave.setDelays(10s, 10s);
    f.autosave.startSaving();
    f.autosave.stopSaving();
    ASSERT_EQ(f.saved.size(), 1);
    {
        // The definition is longer than 512 bytes, so the write breaks off partway. The limit ends
        // with the braces, before the results are checked.
        const FileSizeLimit full(512);
        f.autosave.startSaving();
        f.cube->setName("Not written");
        f.autosave.stopSaving();
    }
    ASSERT_EQ(f.failures.size(), 1);
    EXPECT_TRUE(f.failures.front().contains(f.path())) << f.failures.front().toStdString();
    EXPECT_EQ(f.written()->name(), "Regional PL");
    EXPECT_EQ(f.files(), QStringList{"Autosave.oqc"});
}

} // namespace
} // namespace quorlin

/*
 * Checks that replacing a file is all or nothing, whether the writer is killed, the disk refuses
 * the data or the target name is taken. Two tests go through writePrivateFile; the last one drives
 * the two steps directly, creating a file beside the target and then moving it into place.
 */
#include "platform/system/FileReplacement.h"

#include "platform/system/Error.h"
#include "platform/system/PrivateFile.h"
#include "support/FileFaults.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace quorlin {
namespace {

// An unreadable file gives a marker text, so it cannot be mistaken for an empty file in a
// comparison.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

TEST(FileReplacement, AWriterKilledAtAnyMomentLeavesTheOldFileOrTheNewOne)
{
    const QTemporaryDir folder;
    const QString path = folder.filePath("screenShot.bmp");
    // Large enough that a kill often lands in the middle of writing one of them.
    const QByteArray first(4 << 20, 'a');
    // Both length and letter differ from the first content, so a truncated or mixed file equals
    // neither of them.
    const QByteArray second(3 << 20, 'b');
    writePrivateFile(path, first);
    for (const int moment : kKillMoments) {
        SCOPED_TRACE(moment);
        int round = 0;
        // Rounds alternate the content: round 1 writes the second, round 2 the first, and so on
        // until the kill.
        ASSERT_TRUE(killedWhileRunning([&] { writePrivateFile(path, ++round % 2 ? second : first); },
                                       std::chrono::milliseconds(moment)));
        const QByteArray left = contents(path);
        EXPECT_TRUE(left == first || left == second) << left.size() << " bytes";
    }
}

TEST(FileReplacement, AFullDiskLeavesTheOldFileAndNoStrayOne)
{
    const QTemporaryDir folder;
    const QString path = folder.filePath("report.zip");
    writePrivateFile(path, "the archive of yesterday");
    {
        const FileSizeLimit full(1024);
        EXPECT_THROW(writePrivateFile(path, QByteArray(4096, 'x')), Error);
    }
    EXPECT_EQ(contents(path), "the archive of yesterday");
    // A temporary file left over from the failed write would show up as another name in this
    // listing.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"report.zip"});
}

TEST(FileReplacement, ANewNameIsTakenOnlyWhenItIsFree)
{
    const QTemporaryDir folder;
    const QString taken = folder.filePath("Pellowyn.oqs");
    QFile file(taken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("the host's own");
    file.close();
    const QString fresh = createFileBeside(taken, 0644);
    EXPECT_TRUE(fresh.startsWith(taken + ".new-")) << fresh.toStdString();

    // With false as the last argument an occupied name is a normal outcome, reported by the return
    // value. Both files stay, so the caller can try another name with the same fresh file.
    EXPECT_FALSE(moveFileInPlace(fresh, taken, false));
    EXPECT_EQ(contents(taken), "the host's own");
    EXPECT_TRUE(QFile::exists(fresh));
    EXPECT_TRUE(moveFileInPlace(fresh, folder.filePath("Other.oqs"), false));
    EXPECT_FALSE(QFile::exists(fresh));
    // The fresh file moved away two steps earlier, so its old name no longer exists. Permission to
    // replace the target does not help when the source is gone.
    EXPECT_THROW(moveFileInPlace(fresh, taken, true), Error) << "nothing to move";
}

} // namespace
} // namespace quorlin

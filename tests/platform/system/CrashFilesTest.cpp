/*
 * Checks the files kept for a crash: a log that grows, a bitmap of the screen and a zip archive
 * that packs files together. The tests write into a temporary folder through the functions under
 * test, then read the result back with Qt or the zip fixture to compare both content and
 * permissions. Failures are provoked as well, and must surface as Error without leaving a damaged
 * log or a stray file.
 */
#include "platform/system/Error.h"
#include "platform/system/PrivateFile.h"
#include "platform/system/ScreenCapture.h"
#include "platform/system/ZipWriter.h"
#include "support/FileFaults.h"
#include "support/ZipFixture.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace quorlin {
namespace {

bool ownersAlone(const QString& path)
{
    // Owner bits are ignored on purpose. A path that does not exist yields false, because isFile()
    // fails first, so one expectation covers both existence and privacy.
    const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                        QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    return QFileInfo(path).isFile() && !(QFileInfo(path).permissions() & others);
}

class CrashFilesTest : public testing::Test {
protected:
    QString path(const char* name) const { return m_folder.filePath(name); }

    /// A file that everybody may read, as an older one might be.
    QString readableByAll(const char* name, const QByteArray& content) const
    {
        // The local QFile closes when the function returns, which flushes the content before a
        // caller uses the path.
        QFile file(path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                            QFileDevice::ReadOther);
        return file.fileName();
    }

    QTemporaryDir m_folder;
};

TEST_F(CrashFilesTest, PrivateFilesReplaceOrGrowAndOnlyTheirOwnerCanReadThem)
{
    // The target starts out readable by group and others, so the next check fails if the
    // replacement inherits the old file's permissions.
    writePrivateFile(readableByAll("picture.bmp", "old"), "new");
    EXPECT_TRUE(ownersAlone(path("picture.bmp")));
    appendPrivateFile(path("OQError.log"), "first\r\n");
    appendPrivateFile(path("OQError.log"), "second\r\n");
    EXPECT_TRUE(ownersAlone(path("OQError.log")));
    QFile log(path("OQError.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_EQ(log.readAll(), "first\r\nsecond\r\n");
    // The temporary folder has no subfolder of that name, so the file cannot be created there.
    EXPECT_THROW(writePrivateFile(path("missing/picture.bmp"), "x"), Error);
}

TEST_F(CrashFilesTest, AnEntryThatAFullDiskRefusesLeavesTheLogAsItWas)
{
    appendPrivateFile(path("OQError.log"), "first\r\n");
    {
        // The log holds 7 bytes and the entry has 4096, which cannot fit under a limit of 1024.
        // Whatever part reached the file before the refusal must be gone again. The inner block
        // ends the limit before the log is read.
        const FileSizeLimit full(1024);
        EXPECT_THROW(appendPrivateFile(path("OQError.log"), QByteArray(4096, 'x')), Error);
    }
    QFile log(path("OQError.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_EQ(log.readAll(), "first\r\n");
}

TEST_F(CrashFilesTest, AScreenPictureIsSavedAsABitmap)
{
    QImage picture(8, 4, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    saveBitmap(picture, path("screenShot.bmp"));
    EXPECT_TRUE(ownersAlone(path("screenShot.bmp")));
    const QImage read(path("screenShot.bmp"), "BMP");
    EXPECT_EQ(read.size(), picture.size());
    EXPECT_EQ(read.pixel(3, 2), picture.pixel(3, 2));
    // A null image has no pixels to save; the error must come without a file being left behind.
    EXPECT_THROW(saveBitmap(QImage(), path("none.bmp")), Error);
    EXPECT_FALSE(QFileInfo::exists(path("none.bmp")));
}

TEST_F(CrashFilesTest, ArchivesHoldTheirFilesByNameAndMayBeEmpty)
{
    const QString settings = readableByAll("Pellowyn.oqs", "[Defaults]\n");
    const QString log = readableByAll("OQError.log", QByteArray(5000, 'x'));
    writeZipArchive(readableByAll("report.zip", "old"), {settings, log});
    EXPECT_TRUE(ownersAlone(path("report.zip")));
    const std::vector<ZipMember> expected = {{"Pellowyn.oqs", "[Defaults]\n"},
                                             {"OQError.log", std::string(5000, 'x')}};
    EXPECT_EQ(readZip(path("report.zip")), expected);

    writeZipArchive(path("empty.zip"), {});
    EXPECT_TRUE(readZip(path("empty.zip")).empty());
    EXPECT_TRUE(ownersAlone(path("empty.zip")));

    // The first member exists and the second does not, so the failure comes from a list that is
    // partly usable. No archive may remain under the target name.
    EXPECT_THROW(writeZipArchive(path("broken.zip"), {settings, path("missing.bmp")}), Error);
    EXPECT_FALSE(QFileInfo::exists(path("broken.zip")));
}

} // namespace
} // namespace quorlin

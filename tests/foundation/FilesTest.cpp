#include "foundation/Files.h"

#include "platform/system/FileLock.h"
#include "support/Printers.h"
#include "support/ScriptedPrompts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace quorlin {
namespace {

TEST(Files, TemporaryFilesAreNewEmptyAndTheOwnersAlone)
{
    const QString first = getATempFileName();
    const QString second = getATempFileName();
    EXPECT_NE(first, second);
    for (const QString& path : {first, second}) {
        const QFileInfo file(path);
        EXPECT_TRUE(file.isFile());
        EXPECT_EQ(file.size(), 0);
        EXPECT_EQ(file.absolutePath(), QFileInfo(QDir::tempPath()).absoluteFilePath());
        EXPECT_TRUE(file.fileName().startsWith("oqt"));
        const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther |
                            QFileDevice::WriteOther;
        EXPECT_FALSE(file.permissions() & others);
        QFile::remove(path);
    }
}

TEST(Files, OnlyFilesExist)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile file(folder.filePath("Sales.cub"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    EXPECT_TRUE(fileExists(file.fileName()));
    EXPECT_FALSE(fileExists(folder.path()));
    EXPECT_FALSE(fileExists(folder.filePath("missing.cub")));
    EXPECT_FALSE(fileExists(""));
}

TEST(Files, ACubeIsOpenWhileAnotherHolderLocksItsLocalCubeFile)
{
    struct Case {
        const char* what;
        bool fileExists;
        bool held;
        bool open;
    };
    const Case cases[] = {
        {"no local cube file", false, false, false},
        {"a file nobody holds", true, false, false},
        {"a file that the cube client holds", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        const QString cubeFile = folder.filePath("Sales.cub");
        if (c.fileExists) {
            QFile file(cubeFile);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        std::optional<FileLock> holder;
        if (c.held)
            holder = FileLock::tryLock(cubeFile, FileLock::Mode::Shared);

        ScriptedPrompts prompts;
        EXPECT_EQ(checkIfCubeIsOpen(folder.filePath("Pellowyn.oqs"), "Sales", prompts), c.open);

        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files),
                  c.fileExists ? QStringList{"Sales.cub"} : QStringList{});
        ASSERT_EQ(prompts.messages.size(), c.open ? 1U : 0U);
        if (c.open) {
            EXPECT_EQ(prompts.messages[0].kind, Message::Kind::Error);
            EXPECT_EQ(prompts.messages[0].title, "Warning");
            EXPECT_EQ(prompts.messages[0].text,
                      "This cube is being held open by another process.  You will not "
                      "be able to build the cube until you close the other process");
        }
    }
}

} // namespace
} // namespace quorlin

#include "build/CubeBuildFiles.h"
#include "foundation/IniDocument.h"
#include "platform/cube/Cube.h"
#include "platform/cube/CubeFile.h"
#include "platform/cube/CubeStore.h"
#include "platform/system/Error.h"
#include "support/FileFaults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace quorlin {
namespace {

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

/// Text of about `size` characters, on one line.
QString filler(int size)
{
    return QString(size, u'x');
}

/// The cube "Small" and the cube "Large", whose definition is some kilobytes more, in the store
/// "Pellowyn.oqs" of the folder.
CubeStore storeOfTwo(const QTemporaryDir& folder)
{
    const CubeStore store(folder.filePath("Pellowyn.oqs"));
    for (const int size : {10, 4000}) {
        Cube cube(size < 100 ? "Small" : "Large");
        cube.setDescription(filler(size));
        const QString definition = folder.filePath(cube.name() + ".oqt");
        cube.saveToFile(definition, CubeFileKind::StoreExtract);
        store.storeCube(cube.name(), definition);
    }
    return store;
}

/// A writer of a small file, which writes it first in a small version and then in one that is some
/// kilobytes larger. False when it tells of a failure.
struct Writer {
    const char* name;
    const char* fileName;
    std::function<bool(const QTemporaryDir& folder, const QString& path, bool large)> write;
    /// Whether a failed write is told of; a diagnostic file is passed over silently.
    bool tellsOfFailure;
};

/// False when `write` throws Error.
bool succeeded(const std::function<void()>& write)
{
    try {
        write();
        return true;
    } catch (const Error&) {
        return false;
    }
}

// Small files are buffered whole, so the write that a full disk refuses comes only when the file is
// closed; each must still leave the old file as it was.
TEST(FileWriters, AFullDiskLeavesTheOldFileWholeAndNoStrayOne)
{
    const Writer writers[] = {
        {"cube extracted from the store", "Regional PL.oqt",
         [](const QTemporaryDir& folder, const QString& path, bool large) {
             const CubeStore store = large ? CubeStore(folder.filePath("Pellowyn.oqs")) : storeOfTwo(folder);
             return succeeded([&] { store.extractCube(large ? "Large" : "Small", path); });
         },
         true},
        {"INI file", "Wizard.ini",
         [](const QTemporaryDir&, const QString& path, bool large) {
             return IniDocument::parse("[Wizard]\nName=" + filler(large ? 4000 : 10) + "\n").save(path);
         },
         true},
        {"build error file", "cubeErr.txt",
         [](const QTemporaryDir& folder, const QString&, bool large) {
             writeBuildErrorFile(folder.filePath("Report.xlsx"), filler(large ? 4000 : 10));
             return true;
         },
         false},
    };
    for (const Writer& writer : writers) {
        SCOPED_TRACE(writer.name);
        const QTemporaryDir folder;
        const QString path = folder.filePath(writer.fileName);
        ASSERT_TRUE(writer.write(folder, path, false));
        const QByteArray before = fileBytes(path);
        const QStringList files = QDir(folder.path()).entryList(QDir::Files);
        bool written = false;
        {
            const FileSizeLimit full(before.size() + 256);
            written = writer.write(folder, path, true);
        }
        if (writer.tellsOfFailure) {
            EXPECT_FALSE(written);
        }
        EXPECT_EQ(fileBytes(path), before);
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), files);
    }
}

TEST(FileWriters, AnIniFileKeepsItsPermissionsAndALinkToItStaysALink)
{
    const QTemporaryDir folder;
    const QString path = folder.filePath("Wizard.ini");
    const QString link = folder.filePath("Linked.ini");
    ASSERT_TRUE(IniDocument::parse("[Wizard]\nName=old\n").save(path));
    const auto permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                             QFileDevice::WriteGroup | QFileDevice::ReadOther;
    ASSERT_TRUE(QFile::setPermissions(path, permissions));
    ASSERT_TRUE(QFile::link(path, link));
    ASSERT_TRUE(IniDocument::parse("[Wizard]\nName=new\n").save(link));
    EXPECT_EQ(fileBytes(path), "[Wizard]\nName=new\n");
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(QFile::permissions(path) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser), permissions);
}

} // namespace
} // namespace quorlin

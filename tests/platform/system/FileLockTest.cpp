/*
 * Checks the shared and exclusive modes of a file lock, and the question of whether someone holds
 * a file. Locks are released when the returned object is destroyed or reset, so the lifetime of
 * the local variables decides what is held at each expectation. The second test uses files that
 * cannot be opened normally: asking about them gives false, while trying to lock the socket
 * throws.
 */
#include "platform/system/FileLock.h"

#include "platform/system/Error.h"

#include <QTemporaryDir>
#include <QTemporaryFile>

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

namespace quorlin {
namespace {

TEST(FileLock, ReadersShareAFileAndKeepAWriterOut)
{
    QTemporaryFile file;
    ASSERT_TRUE(file.open());

    auto reader = FileLock::tryLock(file.fileName(), FileLock::Mode::Shared);
    EXPECT_TRUE(FileLock::tryLock(file.fileName(), FileLock::Mode::Shared));
    EXPECT_TRUE(FileLock::isHeld(file.fileName()));

    // The second shared lock was a temporary that ended with its own statement. Dropping this one
    // therefore frees the file, and the exclusive lock can succeed.
    reader.reset();
    const auto writer = FileLock::tryLock(file.fileName(), FileLock::Mode::Exclusive);
    EXPECT_TRUE(writer);
    EXPECT_FALSE(FileLock::tryLock(file.fileName(), FileLock::Mode::Shared));
    EXPECT_FALSE(FileLock::isHeld(file.fileName() + ".missing"));
}

/// A file that nobody can open, not even its owner: a socket's name in the folder.
QString socketFile(const QTemporaryDir& folder, const char* name)
{
    // Zeroing the structure matters because strncpy below copies at most one byte less than the
    // field holds, which leaves the terminating zero in place.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray path = QFile::encodeName(folder.filePath(name));
    std::strncpy(address.sun_path, path.constData(), sizeof(address.sun_path) - 1);
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM, 0);
    EXPECT_EQ(::bind(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
    ::close(descriptor);
    return folder.filePath(name);
}

TEST(FileLock, AFileThatCannotBeOpenedHasNoHolderToTellOfAndNeverBlocks)
{
    const QTemporaryDir folder;
    const QString socket = socketFile(folder, "Sales.cub");
    EXPECT_FALSE(FileLock::isHeld(socket));
    EXPECT_THROW(FileLock::tryLock(socket, FileLock::Mode::Shared), Error);

    // A pipe would wait for a writer if it were opened as a file is.
    const QString pipe = folder.filePath("Sales.OQF");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    EXPECT_FALSE(FileLock::isHeld(pipe));

    // Root passes over permission bits, so these expectations hold for ordinary users alone.
    if (::geteuid() != 0) {
        QTemporaryFile unreadable(folder.filePath("XXXXXX.cub"));
        ASSERT_TRUE(unreadable.open());
        ASSERT_TRUE(unreadable.setPermissions(QFileDevice::WriteOwner));
        const auto holder = FileLock::tryLock(unreadable.fileName(), FileLock::Mode::Shared);
        EXPECT_TRUE(holder) << "locked through a descriptor for writing";
        EXPECT_TRUE(FileLock::isHeld(unreadable.fileName()));
        // The holder still has its lock here. Without any permission the file cannot be opened to
        // ask about it, so the answer turns to false although nothing was released.
        ASSERT_TRUE(unreadable.setPermissions({}));
        EXPECT_FALSE(FileLock::isHeld(unreadable.fileName()));
    }
}

} // namespace
} // namespace quorlin

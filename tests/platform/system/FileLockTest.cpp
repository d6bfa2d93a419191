#include "platform/system/FileLock.h"

#include <QTemporaryFile>

#include <gtest/gtest.h>

namespace quorlin {
namespace {

TEST(FileLock, ReadersShareAFileAndKeepAWriterOut)
{
    QTemporaryFile file;
    ASSERT_TRUE(file.open());

    auto reader = FileLock::tryLock(file.fileName(), FileLock::Mode::Shared);
    EXPECT_TRUE(FileLock::tryLock(file.fileName(), FileLock::Mode::Shared));
    EXPECT_TRUE(FileLock::isHeld(file.fileName()));

    reader.reset();
    const auto writer = FileLock::tryLock(file.fileName(), FileLock::Mode::Exclusive);
    EXPECT_TRUE(writer);
    EXPECT_FALSE(FileLock::tryLock(file.fileName(), FileLock::Mode::Shared));
    EXPECT_FALSE(FileLock::isHeld(file.fileName() + ".missing"));
}

} // namespace
} // namespace quorlin

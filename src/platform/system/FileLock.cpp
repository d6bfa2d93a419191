#include "platform/system/FileLock.h"

#include "platform/system/Error.h"

#include <QFile>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace quorlin {
namespace {

constexpr int noDescriptor = -1;

[[noreturn]] void fail(const QString& path, int code)
{
    throw Error("FileLock", QString("%1 cannot be opened: %2").arg(path, qt_error_string(code)), code);
}

} // namespace

std::optional<FileLock> FileLock::tryLock(const QString& path, Mode mode)
{
    FileLock lock(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC));
    if (lock.m_descriptor == noDescriptor) {
        if (errno != ENOENT && errno != ENOTDIR)
            fail(path, errno);
        return lock;
    }
    if (::flock(lock.m_descriptor, (mode == Mode::Shared ? LOCK_SH : LOCK_EX) | LOCK_NB) == 0)
        return lock;
    if (errno != EWOULDBLOCK)
        fail(path, errno);
    return std::nullopt;
}

bool FileLock::isHeld(const QString& path)
{
    return !tryLock(path, Mode::Exclusive);
}

FileLock::FileLock(FileLock&& other) noexcept : m_descriptor(std::exchange(other.m_descriptor, noDescriptor))
{
}

FileLock& FileLock::operator=(FileLock&& other) noexcept
{
    std::swap(m_descriptor, other.m_descriptor);
    return *this;
}

FileLock::~FileLock()
{
    if (m_descriptor != noDescriptor)
        ::close(m_descriptor);
}

} // namespace quorlin

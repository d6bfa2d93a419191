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

/// A lock needs a descriptor in any mode, so a file that may not be read is opened for writing instead.
/// Never blocks, not even on a pipe that has taken a cube file's name.
int openForLocking(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    const int descriptor = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor != noDescriptor || errno != EACCES)
        return descriptor;
    return ::open(name.constData(), O_WRONLY | O_CLOEXEC | O_NONBLOCK);
}

bool isMissing(int code)
{
    return code == ENOENT || code == ENOTDIR;
}

} // namespace

std::optional<FileLock> FileLock::tryLock(const QString& path, Mode mode)
{
    FileLock lock(openForLocking(path));
    if (lock.m_descriptor == noDescriptor) {
        if (!isMissing(errno))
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
    const FileLock probe(openForLocking(path));
    if (probe.m_descriptor == noDescriptor)
        return false;
    if (::flock(probe.m_descriptor, LOCK_EX | LOCK_NB) == 0)
        return false;
    return errno == EWOULDBLOCK;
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

#include "platform/system/FileReplacement.h"

#include "platform/system/Error.h"

#include <QFile>
#include <QRandomGenerator>
#include <QScopeGuard>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace quorlin {
namespace {

const QString kSource = QStringLiteral("File replacement");

[[noreturn]] void fail(const QString& what, const QString& path, int code)
{
    throw Error(kSource, QStringLiteral("%1 %2: %3").arg(what, path, qt_error_string(code)), code);
}

QByteArray encoded(const QString& path)
{
    return QFile::encodeName(path);
}

/// Writes all of `bytes`, through interruptions and short writes; false with errno set when the disk
/// refuses them.
bool writeAll(int descriptor, const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(descriptor, bytes.constData() + done, size_t(bytes.size() - done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        done += written;
    }
    return true;
}

} // namespace

QString createFileBeside(const QString& path, unsigned permissions)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString candidate =
            QStringLiteral("%1.new-%2")
                .arg(path)
                .arg(QRandomGenerator::global()->generate() & 0xffffff, 6, 16, QLatin1Char('0'));
        const int descriptor = ::open(encoded(candidate).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                                      mode_t(permissions));
        if (descriptor >= 0) {
            ::close(descriptor);
            return candidate;
        }
        if (errno != EEXIST)
            fail(QStringLiteral("No file can be made beside"), path, errno);
    }
    fail(QStringLiteral("No file can be made beside"), path, EEXIST);
}

void syncFile(const QString& path)
{
    const int descriptor = ::open(encoded(path).constData(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        fail(QStringLiteral("Cannot open"), path, errno);
    const int synced = ::fsync(descriptor);
    const int code = errno;
    ::close(descriptor);
    if (synced != 0)
        fail(QStringLiteral("Cannot write"), path, code);
}

bool moveFileInPlace(const QString& from, const QString& to, bool replace)
{
    const QByteArray source = encoded(from);
    const QByteArray target = encoded(to);
    if (replace) {
        if (::rename(source.constData(), target.constData()) != 0)
            fail(QStringLiteral("Cannot replace"), to, errno);
        return true;
    }
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno == EEXIST)
        return false;
    // A file system without the no-replace rename: a hard link refuses an existing name just as well.
    if (errno != EINVAL && errno != ENOSYS)
        fail(QStringLiteral("Cannot create"), to, errno);
    if (::link(source.constData(), target.constData()) != 0) {
        if (errno == EEXIST)
            return false;
        fail(QStringLiteral("Cannot create"), to, errno);
    }
    ::unlink(source.constData());
    return true;
}

void replaceFile(const QString& path, const QByteArray& bytes, unsigned permissions)
{
    const QString fresh = createFileBeside(path, permissions);
    auto removeFresh = qScopeGuard([&] { QFile::remove(fresh); });
    const int descriptor = ::open(encoded(fresh).constData(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (descriptor < 0)
        fail(QStringLiteral("Cannot write"), path, errno);
    const bool written = writeAll(descriptor, bytes) && ::fsync(descriptor) == 0;
    const int code = errno;
    ::close(descriptor);
    if (!written)
        fail(QStringLiteral("Cannot write"), path, code);
    moveFileInPlace(fresh, path, true);
    removeFresh.dismiss();
}

} // namespace quorlin

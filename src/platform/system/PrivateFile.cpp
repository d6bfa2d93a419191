#include "platform/system/PrivateFile.h"

#include "platform/system/Error.h"
#include "platform/system/FileReplacement.h"

#include <QFile>

#include <sys/stat.h>

#include <cerrno>

namespace quorlin {
namespace {

constexpr QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

[[noreturn]] void fail(const QFile& file, const QString& what)
{
    throw Error("writePrivateFile", QString("%1 %2: %3").arg(what, file.fileName(), file.errorString()),
                errno);
}

/// Appends the bytes whole or not at all: what part of them a full disk took is cut off again, so that
/// the file ends with the last whole entry.
void append(QFile& file, const QByteArray& bytes)
{
    const qint64 size = file.size();
    if (file.write(bytes) == bytes.size() && file.flush())
        return;
    const int code = errno;
    const QString reason = file.errorString();
    file.resize(size);
    throw Error("writePrivateFile", QString("Cannot write %1: %2").arg(file.fileName(), reason), code);
}

} // namespace

void writePrivateFile(const QString& path, const QByteArray& bytes)
{
    // The new file is created private; the old one, which might be readable by others, goes with the
    // rename.
    replaceFile(path, bytes, S_IRUSR | S_IWUSR);
}

void appendPrivateFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // Unbuffered, so that a refused write is known at once and nothing is left to be flushed on closing.
    const bool opened =
        file.exists()
            ? file.open(QIODevice::Append | QIODevice::Unbuffered)
            : file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered, ownerOnly);
    if (!opened)
        fail(file, "Cannot open");
    append(file, bytes);
}

} // namespace quorlin

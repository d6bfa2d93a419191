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

void write(QFile& file, const QByteArray& bytes)
{
    if (file.write(bytes) != bytes.size() || !file.flush())
        fail(file, "Cannot write");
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
    const bool opened = file.exists() ? file.open(QIODevice::Append)
                                      : file.open(QIODevice::WriteOnly | QIODevice::NewOnly, ownerOnly);
    if (!opened)
        fail(file, "Cannot open");
    write(file, bytes);
}

} // namespace quorlin

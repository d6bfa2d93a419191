/*
 * Explains a failed write by examining the file system after the fact. The folder is checked
 * first, then the free space, and the system's own reason is quoted only when neither accounts for
 * the failure. The answer therefore describes the state at the time of the call.
 */
#include "platform/olap/WriteProblem.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

#include <algorithm>

namespace quorlin {
namespace {

/// Less than this is a full disk, whatever the write needed: no file system runs well on its last blocks.
constexpr qint64 kLeastRoom = 64 * 1024;

QString folderOf(const QString& path)
{
    return QDir::toNativeSeparators(QFileInfo(path).absolutePath());
}

// An empty result means that the folder explains nothing. The order of the tests matters: a
// missing folder also fails the later two, and would get the wrong message if they came first.
QString folderProblem(const QString& path, const QString& what)
{
    const QString folder = folderOf(path);
    const QFileInfo info(folder);
    if (!info.exists())
        return QStringLiteral("The folder \"%1\" does not exist, so %2 cannot be written there.")
            .arg(folder, what);
    if (!info.isDir())
        return QStringLiteral("The folder \"%1\" cannot be written: it is a file, not a folder, so %2 cannot "
                              "be written there.")
            .arg(folder, what);
    if (!info.isWritable())
        return QStringLiteral("The folder \"%1\" cannot be written, so %2 cannot be written there. Choose a "
                              "folder that you may write to.")
            .arg(folder, what);
    return {};
}

bool diskIsFull(const QString& path, qint64 bytesNeeded)
{
    const QStorageInfo storage(QFileInfo(path).absolutePath());
    // With bytesNeeded 0 the limit is 64 KiB; with 10 MiB it is 10 MiB. A volume that cannot be
    // queried does not count as full.
    return storage.isValid() && storage.bytesAvailable() < std::max(bytesNeeded, kLeastRoom);
}

} // namespace

QString diskFullProblem(const QString& path, const QString& what)
{
    return QStringLiteral("The disk that holds \"%1\" is full, so %2 cannot be written. Make room on it and "
                          "build again.")
        .arg(folderOf(path), what);
}

QString writeProblem(const QString& path, const QString& what, const QString& reason, qint64 bytesNeeded)
{
    if (const QString problem = folderProblem(path, what); !problem.isEmpty())
        return problem;
    if (diskIsFull(path, bytesNeeded))
        return diskFullProblem(path, what);
    QString subject = what;
    // Indexing needs a first character, so an empty name is left alone.
    if (!subject.isEmpty())
        subject[0] = subject[0].toUpper();
    return QStringLiteral("%1 \"%2\" cannot be written: %3")
        .arg(subject, QDir::toNativeSeparators(path), reason);
}

} // namespace quorlin

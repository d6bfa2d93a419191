#include "build/CubeSetAside.h"

#include "foundation/CubeFiles.h"
#include "platform/system/Error.h"
#include "platform/system/FileReplacement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace quorlin {
namespace {

const QString kSource = QStringLiteral("buildCube");
const QString kReplaced = QStringLiteral(".replaced");
const QString kSuperseded = QStringLiteral(".superseded");
const QString kAbsent = QStringLiteral(".absent");

/// In the order in which they are set aside and put back: the journal before its database, so that no
/// database is ever beside a journal that is not its own.
std::array<QString, 3> cubeFiles(const QString& cubeFolder, const QString& cubeName)
{
    const QString database = cubeDatabaseFileIn(cubeFolder, cubeName);
    return {database + QStringLiteral("-journal"), database, localCubeFileIn(cubeFolder, cubeName)};
}

QString setAsideFolder(const QString& cubeFolder, const QString& cubeName)
{
    return cubeFolder + cubeName + kReplaced;
}

QString inFolder(const QString& folder, const QString& file)
{
    return QDir(folder).filePath(QFileInfo(file).fileName());
}

void removeFile(const QString& file)
{
    if (QFileInfo::exists(file) && !QFile::remove(file))
        throw Error(kSource, QStringLiteral("The file %1 cannot be deleted.").arg(file));
}

/// Each file that is still aside replaces whatever the build left in its place; each marker removes it.
/// A file already back has neither, and is left alone, so that a put-back that was itself killed can be
/// run again.
void putFilesBack(const QString& folder, const std::array<QString, 3>& files)
{
    for (const QString& file : files) {
        const QString aside = inFolder(folder, file);
        if (QFileInfo::exists(aside)) {
            moveFileInPlace(aside, file, true);
        } else if (QFileInfo::exists(aside + kAbsent)) {
            removeFile(file);
            removeFile(aside + kAbsent);
        }
    }
    // Only the copy of a kill during `keepLocalCube` can be left.
    QDir(folder).removeRecursively();
}

void makeFolder(const QString& folder)
{
    if (::mkdir(QFile::encodeName(folder).constData(), 0700) != 0)
        throw Error(
            kSource,
            QStringLiteral("The cube that is there cannot be kept while the new one is built, because "
                           "the folder %1 cannot be made: %2.  Nothing was changed.")
                .arg(QDir::toNativeSeparators(folder), qt_error_string(errno)),
            errno);
}

void makeMarker(const QString& path)
{
    QFile marker(path);
    if (!marker.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        throw Error(kSource,
                    QStringLiteral("The file %1 cannot be made: %2").arg(path, marker.errorString()));
}

/// A second name for the file, which keeps its bytes when the first name is replaced or removed. Where
/// the disk has no links, a copy, whole before it takes the name.
void linkFile(const QString& file, const QString& link)
{
    if (::link(QFile::encodeName(file).constData(), QFile::encodeName(link).constData()) == 0)
        return;
    const QString copy = link + QStringLiteral(".copy");
    if (!QFile::copy(file, copy))
        throw Error(kSource, QStringLiteral("The file %1 cannot be kept.").arg(file));
    syncFile(copy);
    moveFileInPlace(copy, link, true);
}

void removeSuperseded(const QString& folder)
{
    if (QFileInfo(folder).isDir() && !QDir(folder).removeRecursively())
        throw Error(kSource, QStringLiteral("The folder %1 cannot be deleted.").arg(folder));
}

bool recoverIn(const QString& cubeFolder, const QString& cubeName)
{
    const QString folder = setAsideFolder(cubeFolder, cubeName);
    removeSuperseded(cubeFolder + cubeName + kSuperseded);
    if (!QFileInfo(folder).isDir())
        return false;
    const std::optional<FileLock> unowned = FileLock::tryLock(folder, FileLock::Mode::Exclusive);
    if (!unowned)
        return false;
    putFilesBack(folder, cubeFiles(cubeFolder, cubeName));
    return true;
}

} // namespace

CubeSetAside::CubeSetAside(const QString& applicationFile, const QString& cubeName)
    : m_folder(setAsideFolder(folderOf(applicationFile), cubeName)),
      m_files(cubeFiles(folderOf(applicationFile), cubeName))
{
}

void CubeSetAside::setAside()
{
    makeFolder(m_folder);
    m_lock = FileLock::tryLock(m_folder, FileLock::Mode::Exclusive);
    m_active = true;
    try {
        for (const QString& file : m_files) {
            const QString aside = inFolder(m_folder, file);
            if (QFileInfo::exists(file)) {
                moveFileInPlace(file, aside, false);
                continue;
            }
            makeMarker(aside + kAbsent);
        }
    } catch (const Error&) {
        putBack();
        throw;
    }
}

void CubeSetAside::keepLocalCube()
{
    makeFolder(m_folder);
    m_lock = FileLock::tryLock(m_folder, FileLock::Mode::Exclusive);
    m_active = true;
    try {
        const QString& file = m_files.back();
        const QString aside = inFolder(m_folder, file);
        if (QFileInfo::exists(file))
            linkFile(file, aside);
        else
            makeMarker(aside + kAbsent);
    } catch (const Error&) {
        putBack();
        throw;
    }
}

void CubeSetAside::discard()
{
    if (!m_active)
        return;
    m_active = false;
    // One rename tells a later recovery that the new cube stands; the old files may then go at leisure.
    // Should the rename fail, the folder must go all the same: left, it would bring the old cube back.
    const QString superseded = m_folder.chopped(kReplaced.size()) + kSuperseded;
    removeSuperseded(superseded);
    try {
        moveFileInPlace(m_folder, superseded, false);
    } catch (const Error&) {
        removeSuperseded(m_folder);
        m_lock.reset();
        return;
    }
    removeSuperseded(superseded);
    m_lock.reset();
}

void CubeSetAside::putBack()
{
    if (!m_active)
        return;
    m_active = false;
    putFilesBack(m_folder, m_files);
    m_lock.reset();
}

bool recoverSetAsideCube(const QString& applicationFile, const QString& cubeName)
{
    return recoverIn(folderOf(applicationFile), cubeName);
}

void recoverSetAsideCubesIn(const QString& folder)
{
    const QDir cubeFolder(folder.isEmpty() ? QStringLiteral(".") : folder);
    const QStringList patterns{QStringLiteral("*") + kReplaced, QStringLiteral("*") + kSuperseded};
    // One cube that cannot be put back keeps none of the others from coming back.
    QStringList failures;
    for (const QString& entry : cubeFolder.entryList(patterns, QDir::Dirs)) {
        try {
            recoverIn(folder, QFileInfo(entry).completeBaseName());
        } catch (const Error& error) {
            failures << error.description();
        }
    }
    if (!failures.isEmpty())
        throw Error(kSource, failures.join(QStringLiteral("  ")));
}

} // namespace quorlin

/*
 * Opens a local cube file under a shared lock, reads it whole and hands the cube out through
 * shared pointers. The catalog can be asked for only between a successful `open` and the next
 * `close`.
 */
#include "platform/olap/KConnection.h"

#include "platform/olap/LocalCubeFile.h"
#include "platform/system/Error.h"

#include <QDir>
#include <QFileInfo>

namespace quorlin {
namespace {

const QString kSource = QStringLiteral("Local cube client");

} // namespace

KCollection<KProvider> KConnection::providers() const
{
    return KCollection<KProvider>({KProvider(localCubeProviderName)});
}

void KConnection::open(const QString& provider, const QString& path)
{
    // Closing first means that any throw below leaves the connection closed, even if another file
    // was open before.
    close();
    if (provider != QLatin1String(localCubeProviderName))
        throw Error(kSource, QStringLiteral("There is no provider called \"%1\"; the one provider is \"%2\".")
                                 .arg(provider, localCubeProviderName));
    if (!QFileInfo::exists(path))
        throw Error(kSource,
                    QStringLiteral("The local cube file \"%1\" does not exist. Build the cube first.")
                        .arg(QDir::toNativeSeparators(path)));
    std::optional<FileLock> lock = FileLock::tryLock(path, FileLock::Mode::Shared);
    if (!lock)
        throw Error(kSource,
                    QStringLiteral("The local cube file \"%1\" is being written by another program. Wait "
                                   "until the cube is built, and open it again.")
                        .arg(QDir::toNativeSeparators(path)));
    // The lock is already held while the file is read. Both results stay local until reading
    // succeeds, so a throw here gives up the lock and leaves the members empty.
    auto cube = std::make_shared<const KCubeData>(readLocalCubeFile(path));
    m_lock = std::move(lock);
    m_cube = std::move(cube);
}

void KConnection::close()
{
    // This drops only the connection's own reference; catalogs and cubes handed out earlier keep
    // theirs.
    m_cube.reset();
    m_lock.reset();
}

KCollection<KCatalog> KConnection::catalogs() const
{
    if (!m_cube)
        throw Error(kSource, QStringLiteral("The connection has no local cube file open."));
    return KCollection<KCatalog>({KCatalog(m_cube)});
}

} // namespace quorlin

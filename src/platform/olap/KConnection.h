#pragma once

#include "platform/olap/KCollection.h"
#include "platform/olap/KCubeData.h"
#include "platform/olap/KCubeDefinition.h"
#include "platform/system/FileLock.h"

#include <QString>

#include <optional>

namespace quorlin {

/// The name of the one provider that the client lists: the reader of local cube files.
inline constexpr char localCubeProviderName[] = "Quorlin.LocalCube";

/// An engine that a connection can open files through.
class KProvider {
public:
    explicit KProvider(const QString& name) : m_name(name) {}

    QString name() const { return m_name; }

private:
    QString m_name;
};

/// A cube of a catalog: a local cube file holds one.
class KCube {
public:
    explicit KCube(KCubePointer cube) : m_cube(std::move(cube)) {}

    QString name() const { return m_cube->cube.name; }
    KCubeDefinition definition() const { return KCubeDefinition(m_cube); }

private:
    KCubePointer m_cube;
};

/// The cubes of an open file, named after the cube: a local cube file is one catalog of one cube.
class KCatalog {
public:
    explicit KCatalog(KCubePointer cube) : m_cube(std::move(cube)) {}

    QString name() const { return m_cube->cube.name; }
    KCollection<KCube> cubes() const { return KCollection<KCube>({KCube(m_cube)}); }

private:
    KCubePointer m_cube;
};

/// The client's way into a built cube: it opens a local cube file, reads it whole (it needs nothing but
/// the file), and gives its one catalog and cube. The validation opens one at the start of a run and drops
/// it at the end.
///
/// While open it holds a shared lock on the file, so that the builder cannot replace the file under it;
/// readers share the file. Closing, or destroying the connection, ends the use of the file: the cube that
/// was read stays with the definitions and views taken from it.
class KConnection {
public:
    KConnection() = default;
    KConnection(KConnection&&) noexcept = default;
    KConnection& operator=(KConnection&&) noexcept = default;

    /// One provider, `localCubeProviderName`.
    KCollection<KProvider> providers() const;
    /// Opens the file through the provider named, closing what was open. Throws Error, leaving the
    /// connection closed, for an unknown provider, a file that is missing, is being written, is no local
    /// cube file, is damaged, or was written by a newer version of the program.
    void open(const QString& provider, const QString& path);
    void close();
    bool isOpen() const { return m_cube != nullptr; }
    /// The file's one catalog. Throws Error while the connection is closed.
    KCollection<KCatalog> catalogs() const;

private:
    std::optional<FileLock> m_lock;
    KCubePointer m_cube;
};

} // namespace quorlin

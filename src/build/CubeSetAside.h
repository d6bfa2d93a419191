#pragma once

#include "platform/system/FileLock.h"

#include <QString>

#include <array>
#include <optional>

namespace quorlin {

/// The files of a cube that a build replaces, kept until the new cube stands, so that a build that fails
/// or is killed never costs the cube that was there before.
///
/// They are moved into the folder "<cube name>.replaced" beside them: the cube database, its rollback
/// journal (a database whose writer was killed needs it) and the local cube file, each that did not
/// exist being stood for by a marker "<file>.absent"; a file with neither is not the set-aside's and is
/// left as the build leaves it. Every step is a rename, a link or a marker, so a process killed at any
/// moment leaves one of these: the old files in place; the folder, while the new cube is unfinished,
/// from which `recoverSetAsideCube` puts the old cube back whole; or the folder renamed to
/// "<cube name>.superseded" once the new cube stands, which recovery removes. The build that owns the
/// folder holds a lock on it, which its process's end releases.
class CubeSetAside {
public:
    CubeSetAside(const QString& applicationFile, const QString& cubeName);

    /// Moves the cube's files aside, for a build that makes the cube afresh. Throws Error, with every
    /// file back in place, when one cannot be moved.
    void setAside();
    /// For an update in place, where the cube database is the build's to change: keeps a link to the
    /// local cube file alone, so that the cube that the client read comes back if the build fails. Throws
    /// Error, keeping nothing, when the link cannot be made.
    void keepLocalCube();
    /// The new cube stands: the old files go.
    void discard();
    /// The build failed: whatever it left of the new cube goes, and the old files come back. Nothing
    /// happens when nothing was set aside.
    void putBack();

    /// The folder that holds the set-aside files while a build runs.
    QString folder() const { return m_folder; }

private:
    QString m_folder;
    std::array<QString, 3> m_files;
    /// Held on the folder while the build runs, so that another process's recovery leaves it alone.
    std::optional<FileLock> m_lock;
    bool m_active = false;
};

/// Finishes what a build of that cube that was killed left of a set-aside cube: puts the old files back
/// over an unfinished new cube, or removes them when the new one stood. Called before a cube of that name
/// is built again; true when an old cube came back. A set-aside that a running build of another process
/// holds is left to it. Throws Error when a file cannot be moved.
bool recoverSetAsideCube(const QString& applicationFile, const QString& cubeName);

/// The same for every cube in a folder that ends with a separator (as `cubeDatabaseFileIn` takes it), for
/// the start-up. Throws Error, once every other cube is back, naming each file that cannot be moved.
void recoverSetAsideCubesIn(const QString& folder);

} // namespace quorlin

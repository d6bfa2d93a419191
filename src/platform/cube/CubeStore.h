#pragma once

#include <QString>

namespace quorlin {

/// The cube definitions kept inside the host's application file: a SQLite database holding one
/// definition file per cube name. The template page lists and extracts them; the build stores the
/// definition it has just saved.
///
/// An empty path or a file that does not exist holds no cubes, and reading never creates the file; the
/// first `storeCube` does, making the whole store beside it and then giving it the name. Any other file
/// must be a store: an empty or a text file, or a database without the definitions table, is refused
/// with an Error and left as it was, byte for byte. Names compare as `nameKey` does, so storing a name
/// again replaces that cube. Each call opens the file and closes it again, so that no lock outlives it;
/// a call waits a moment for another program's write before it calls the store in use.
///
/// A process killed at any moment leaves the store as it was before the last `storeCube` or after it:
/// the first opening after the kill rolls an unfinished store back.
/// Indexes are 1-based.
class CubeStore {
public:
    explicit CubeStore(const QString& path) : m_path(path) {}

    int cubeCount() const;
    /// The stored names in alphabetical order (as `nameKey` sorts them); empty outside 1 to `cubeCount`.
    QString cubeName(int index) const;
    /// Writes the definition stored under the name to `definitionFile`, replacing it whole. Throws Error
    /// when the store holds no cube of that name.
    void extractCube(const QString& name, const QString& definitionFile) const;
    /// Keeps the definition file's content under the name, in one transaction. Throws Error, storing
    /// nothing, for an empty name or a file that is no readable cube definition.
    void storeCube(const QString& name, const QString& definitionFile) const;

private:
    QString m_path;
};

} // namespace quorlin

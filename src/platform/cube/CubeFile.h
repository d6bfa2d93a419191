#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

namespace quorlin {

class Cube;

/// Which file a definition is written to or read from: an extract of the cube store, or the autosave
/// file. Both have the same format; the kind is recorded in the file, and loading the autosave file
/// leaves the cube marked changed (see `Cube::loadFromFile`).
enum class CubeFileKind { StoreExtract, Autosave };

/// The version of the definition format that this program writes, and the newest it reads. A change that
/// older programs would misread takes a new version.
inline constexpr int cubeFileVersion = 1;
/// What a definition file names its format, so that no other JSON is taken for one.
inline constexpr char cubeFileFormat[] = "quorlin-cube-definition";

/// The definition as the file holds it: versioned JSON, UTF-8.
QByteArray cubeDefinitionBytes(const Cube& cube, CubeFileKind kind);
/// Writes the definition as `replaceFile` does, so that a kill or a full disk leaves the old file or the
/// new one, whole. Throws Error naming the file when it cannot be written.
void writeCubeFile(const Cube& cube, const QString& path, CubeFileKind kind);

/// Reads a definition into a new cube. Throws Error, naming `origin` and what is wrong, for a text that is
/// no definition, is damaged, or was written in a newer version of the format.
std::unique_ptr<Cube> readCubeDefinition(const QByteArray& bytes, const QString& origin);
/// Reads the file as `readCubeDefinition` does; also throws Error when it cannot be read.
std::unique_ptr<Cube> readCubeFile(const QString& path);

} // namespace quorlin

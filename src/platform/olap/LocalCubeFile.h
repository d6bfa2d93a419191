#pragma once

#include "platform/olap/FigureList.h"
#include "platform/olap/LocalCube.h"

#include <QByteArray>
#include <QString>

namespace quorlin {

/// What a local cube file names its format, so that no other database is taken for one.
inline constexpr char localCubeFormat[] = "quorlin-local-cube";
/// The version of the format that this program writes, and the newest it reads. A change that older
/// programs would misread takes a new version.
inline constexpr int localCubeVersion = 2;

/// The local cube file (".cub") is a SQLite database that holds a whole built cube: its dimensions,
/// hierarchies, levels, members with their captions, calculated cells and figures, and a checksum of all
/// of it, so that a damaged file is refused rather than read wrong. The builder writes it; the client reads
/// it and needs nothing else. The tables are described in docs/formats.md.

/// The file's bytes for the cube: its dimensions, members and calculated cells from `cube`, its figures from
/// `figures`, which must be sorted (the builder gathers them there rather than in the cube's space, which a
/// writer does not read). The same cube and figures always give the same bytes.
QByteArray localCubeBytes(const LocalCube& cube, const FigureList& figures);
/// Writes the cube through a save file, so that the file is either replaced whole or left as it was.
/// Throws Error in words an analyst can act on: a folder that cannot be written, a full disk.
void writeLocalCubeFile(const LocalCube& cube, const FigureList& figures, const QString& path);

/// Reads a cube back, its figures into its space. Throws Error, naming `origin`, for bytes that are no local
/// cube file, are damaged or truncated, or were written in another version of the format.
LocalCube readLocalCube(const QByteArray& bytes, const QString& origin);
/// Reads the file as `readLocalCube` does; also throws Error when it is missing or cannot be read.
LocalCube readLocalCubeFile(const QString& path);

} // namespace quorlin

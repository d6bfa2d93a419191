#pragma once

#include "platform/olap/CubeSpace.h"

#include <QByteArray>

#include <SQLiteCpp/Database.h>

#include <optional>

namespace quorlin::localcube {

/// The tables of a local cube file, shared by its writer and its reader (and used by nothing else, since
/// SQLite is private to this library).
///
/// "cube_file" holds the file's own facts under the keys below; every other table holds the cube, and the
/// checksum covers those tables, row by row in the order they were written.
///
/// The figures lie in "figures" as blocks: each row holds up to `kFiguresPerBlock` of them in a blob, one
/// after the other, each as one 32-bit member id per dimension and then its value as a 64-bit IEEE double,
/// all little-endian; blocks by rising number, figures in the order of their members. A million figures
/// are then some 250 rows, which write, read and hash far faster than a million rows would.

inline constexpr char kFormatKey[] = "format";
inline constexpr char kVersionKey[] = "version";
inline constexpr char kCubeKey[] = "cube";
inline constexpr char kContentKey[] = "content";

inline constexpr int kFiguresPerBlock = 4096;

/// Makes the tables of an empty file.
void createTables(SQLite::Database& database);
/// The bytes of one figure in a block of a cube with this many dimensions.
inline qsizetype figureBytes(int dimensionCount)
{
    return qsizetype(dimensionCount) * 4 + 8;
}

/// Dimension kinds as the file writes them, with the codes of the definition: 1 time, 2 measures,
/// 3 category.
int kindCode(DimensionKind kind);
/// Nothing for a code that names no kind.
std::optional<DimensionKind> kindOfCode(int code);

/// The BLAKE2b-256 digest of the cube's tables, in hexadecimal.
QByteArray contentDigest(SQLite::Database& database);

} // namespace quorlin::localcube

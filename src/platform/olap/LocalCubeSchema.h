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

inline constexpr char kFormatKey[] = "format";
inline constexpr char kVersionKey[] = "version";
inline constexpr char kCubeKey[] = "cube";
inline constexpr char kContentKey[] = "content";

/// Makes the tables of an empty file; "figures" gets a member column per dimension, d0, d1 and so on.
void createTables(SQLite::Database& database, int dimensionCount);

/// Dimension kinds as the file writes them, with the codes of the definition: 1 time, 2 measures,
/// 3 category.
int kindCode(DimensionKind kind);
/// Nothing for a code that names no kind.
std::optional<DimensionKind> kindOfCode(int code);

/// The SHA-256 of the cube's tables, in hexadecimal.
QByteArray contentDigest(SQLite::Database& database);

} // namespace quorlin::localcube

#pragma once

#include <QString>

namespace quorlin {

/// Why a file could not be written, in words an analyst can act on: its folder is missing, is a file, or
/// cannot be written; the disk that holds it is full; or else what the system said (`reason`). `what` names
/// the file for the message ("the local cube file"); `bytesNeeded` is what the write needed, 0 when not
/// known. The builder calls it after a write of the cube database or the local cube file failed.
QString writeProblem(const QString& path, const QString& what, const QString& reason, qint64 bytesNeeded = 0);

/// The message for a disk that is full, for when the failure says so itself.
QString diskFullProblem(const QString& path, const QString& what);

} // namespace quorlin

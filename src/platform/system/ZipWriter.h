#pragma once

#include <QString>
#include <QStringList>

namespace quorlin {

/// Packs files into a new ZIP archive at `path`, each deflated under its own file name without folders,
/// in the order given. The archive replaces any file at `path` and is readable by its owner alone; with no
/// files it is a valid empty archive. Throws Error when a file cannot be read or the archive cannot be
/// written; no archive is left behind then.
void writeZipArchive(const QString& path, const QStringList& files);

} // namespace quorlin

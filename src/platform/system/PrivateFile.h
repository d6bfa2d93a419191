#pragma once

#include <QByteArray>
#include <QString>

namespace quorlin {

/// Files that only their owner may read: the crash report's screen picture, its archives and its log hold
/// what was on the user's screen and what the user wrote. Each creates the file readable and writable by
/// its owner alone, so that nobody else can open it even for a moment, and throws Error when the file
/// cannot be written.

/// Replaces the file at `path` with `bytes`, whole or not at all (see `FileReplacement.h`).
void writePrivateFile(const QString& path, const QByteArray& bytes);

/// Appends `bytes` to the file at `path`, creating it first when it does not exist. An existing file keeps
/// its permissions.
void appendPrivateFile(const QString& path, const QByteArray& bytes);

} // namespace quorlin

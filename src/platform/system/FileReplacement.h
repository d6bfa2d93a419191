#pragma once

#include <QByteArray>
#include <QString>

namespace quorlin {

/// Files written so that a process killed at any moment, or a disk that fills up, leaves the old file or
/// the new one, whole: the bytes go to a new file beside the target, which reaches the disk before it is
/// renamed to the target's name. A failure removes the new file and throws Error, leaving the target as
/// it was. What a kill leaves is at most a stray "<name>.new-XXXXXX" beside the target.

/// A new, empty file in the folder of `path`, named after it with ".new-" and a unique part, created with
/// `permissions` (less the umask), so that it can be renamed over `path` later. Throws Error when the
/// folder cannot take it.
QString createFileBeside(const QString& path, unsigned permissions);

/// Flushes the file's bytes to the disk. Throws Error when it cannot.
void syncFile(const QString& path);

/// Puts the file `from` in the place of `to`. With `replace`, an old file of that name goes in the same
/// step; without it, nothing moves and the answer is false when something already has that name. Throws
/// Error when the rename fails for another reason.
bool moveFileInPlace(const QString& from, const QString& to, bool replace);

/// Replaces `path` by `bytes` as above, in a file created with `permissions`.
void replaceFile(const QString& path, const QByteArray& bytes, unsigned permissions);

} // namespace quorlin

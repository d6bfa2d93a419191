#pragma once

#include <QString>
#include <QStringList>

namespace quorlin {

struct CrashFiles;

/// The archives of a crash report: the files that the user chose to send, packed into a ZIP file under a
/// fresh temporary name, mailed or left in the installation's "Error Logs" for the user to send.

/// A new archive path: a fresh temporary file's name (see getATempFileName) with the extension "zip";
/// the temporary file itself is removed. Throws Error when no temporary file can be made.
QString newArchivePath();

/// What a report archive holds, as the user chose: the settings file, then the screen picture, each only
/// when it exists.
QStringList reportFiles(const CrashFiles& files, bool attachSupportingFiles, bool attachScreen);

/// Moves the file into `folder` under its own name and answers its new path. Throws Error when it cannot;
/// the file then stays where it was.
QString moveIntoFolder(const QString& file, const QString& folder);

} // namespace quorlin

#pragma once

#include <QString>

namespace quorlin {

class Prompts;

/// The files that the wizard makes and tests on the side: fresh temporary files for cube definitions on
/// their way into and out of the cube store, and whether a cube's local cube file is free to be rebuilt.
/// An unexpected failure throws Error, which the caller's error path reports.

/// The full path of a new, empty file in the user's temporary folder, named "oqt", a unique part and
/// ".tmp", readable and writable by its owner only. It stays: the caller uses it and removes it.
QString getATempFileName();

/// True when a file (not a folder) of that path exists.
bool fileExists(const QString& filename);

/// Whether another process holds the cube's local cube file, the cube's name and ".cub" in the folder of
/// the application file `app`. When it does, warns the user that the cube cannot be built until the other
/// process closes it, and answers true. Answers false, touching nothing, when the file does not exist or
/// nobody holds it. Never renames or changes the file.
bool checkIfCubeIsOpen(const QString& app, const QString& cubeName, Prompts& prompts);

} // namespace quorlin

#pragma once

#include <QString>

namespace quorlin {

/// Settings that an installation fills in, written on the program's first start: "Installed" (the folder
/// of the program, which holds the "System" folder), "ApplicationDir" (a per-user data folder, created) and
/// "AutosaveActive" (on, since an unexpected error closes the wizard). "Installed" is written again when
/// the folder it names is gone, as after the program was moved, and whenever the program that runs has
/// a "System" folder with the restart program beside it, so that a build and an installation of it each
/// use their own. Folder values end with a separator.
void fillInstallationSettings();
/// The same for the program in `programFolder`.
void fillInstallationSettings(const QString& programFolder);

/// The host's application file: "Pellowyn.oqs" in the folder that "ApplicationDir" names. Its folder holds
/// the cube files and the autosave file, the file itself the stored cubes.
QString applicationFilePath();

} // namespace quorlin

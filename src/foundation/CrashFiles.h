#pragma once

#include <QString>

namespace quorlin {

/// Where the crash report keeps its files. Both folders are settings under "Software\Pellowyn\Defaults":
/// the application folder "ApplicationDir" holds the screen picture and the settings file, the installation
/// folder "Installed" the error log, the archives left for the user, and the restart program. Each is read
/// afresh when it is asked for.
struct CrashFiles {
    /// The folder setting with a trailing separator; an empty or missing value gives the root folder.
    QString applicationDir;
    QString installedDir;

    static CrashFiles fromSettings();

    /// "Error Logs" of the application folder, which holds the screen picture.
    QString pictureFolder() const { return applicationDir + "Error Logs"; }
    QString screenShot() const { return pictureFolder() + "/screenShot.bmp"; }
    /// The settings file that "Attach supporting files" adds to a report.
    QString settingsFile() const { return applicationDir + "Pellowyn.oqs"; }

    /// "Error Logs" of the installation folder: the log and the archives made on closing.
    QString logFolder() const { return installedDir + "Error Logs"; }
    QString log() const { return logFolder() + "/OQError.log"; }
    /// The folder of the restart program, and its working folder.
    QString systemFolder() const { return installedDir + "System"; }
    QString restartProgram() const { return systemFolder() + "/OQRestart"; }
};

/// A folder setting under "Software\Pellowyn\Defaults", ending in the separator.
QString folderSetting(const QString& valueName);

} // namespace quorlin

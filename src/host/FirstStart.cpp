#include "host/FirstStart.h"

#include "foundation/CrashFiles.h"
#include "foundation/SettingsStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <optional>

namespace quorlin {
namespace {

QString folderText(const QString& path)
{
    const QString native = QDir::toNativeSeparators(QDir(path).absolutePath());
    return native.endsWith(QDir::separator()) ? native : native + QDir::separator();
}

/// The text value, or nothing when it is not there.
std::optional<QString> readText(const char* key, const char* name)
{
    QVariant value;
    if (fReadValue(userRoot, key, name, "S", QString(), value) != SettingsResult::ok)
        return std::nullopt;
    return value.toString();
}

/// The folder holds a program with its System folder, as a build and an installation lay it out.
bool holdsSystemFolder(const QString& folder)
{
    CrashFiles files;
    files.installedDir = folder;
    return QFileInfo::exists(files.restartProgram());
}

} // namespace

void fillInstallationSettings()
{
    fillInstallationSettings(QCoreApplication::applicationDirPath());
}

void fillInstallationSettings(const QString& programFolder)
{
    const QString own = folderText(programFolder);
    const auto installed = readText(defaultsKey, "Installed");
    const bool namesFolder = installed && !installed->isEmpty() && QFileInfo(*installed).isDir();
    // Of two copies of the program, a build and an installation, each keeps its logs and restarts
    // through its own System folder.
    if (!namesFolder || (folderText(*installed) != own && holdsSystemFolder(own)))
        fWriteValue(userRoot, defaultsKey, "Installed", "S", own);

    const auto applicationDir = readText(defaultsKey, "ApplicationDir");
    QString folder = applicationDir.value_or(QString());
    if (folder.isEmpty()) {
        folder = folderText(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
        fWriteValue(userRoot, defaultsKey, "ApplicationDir", "S", folder);
        QVariant autosave;
        if (fReadValue(userRoot, preferencesKey, "AutosaveActive", "D", 0, autosave) ==
            SettingsResult::notFound)
            fWriteValue(userRoot, preferencesKey, "AutosaveActive", "D", 1);
    }
    QDir().mkpath(folder);
}

QString applicationFilePath()
{
    return QDir(readText(defaultsKey, "ApplicationDir").value_or(QString())).filePath("Pellowyn.oqs");
}

} // namespace quorlin

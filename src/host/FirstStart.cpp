#include "host/FirstStart.h"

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

} // namespace

void fillInstallationSettings()
{
    const auto installed = readText(defaultsKey, "Installed");
    if (!installed || installed->isEmpty() || !QFileInfo(*installed).isDir())
        fWriteValue(userRoot, defaultsKey, "Installed", "S",
                    folderText(QCoreApplication::applicationDirPath()));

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

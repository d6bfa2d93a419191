#include "foundation/CrashFiles.h"

#include "foundation/SettingsStore.h"

namespace quorlin {

QString folderSetting(const QString& valueName)
{
    QVariant value;
    fReadValue(userRoot, defaultsKey, valueName, "S", QString(), value);
    QString folder = value.toString();
    if (!folder.endsWith('/'))
        folder += '/';
    return folder;
}

CrashFiles CrashFiles::fromSettings()
{
    return {folderSetting("ApplicationDir"), folderSetting("Installed")};
}

} // namespace quorlin

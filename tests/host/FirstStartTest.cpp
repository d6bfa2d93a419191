#include "host/FirstStart.h"

#include "foundation/SettingsStore.h"
#include "support/Printers.h"

#include <QDir>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace quorlin {
namespace {

QString textSetting(const char* key, const char* name)
{
    QVariant value;
    fReadValue(userRoot, key, name, "S", QString(), value);
    return value.toString();
}

TEST(FirstStart, FillsInTheInstallationOnceAndMendsAFolderThatIsGone)
{
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir folder;
    setUserSettingsPath(folder.filePath("settings.ini"));
    const auto restore = qScopeGuard([] { setUserSettingsPath({}); });

    fillInstallationSettings();
    const QString applicationDir = textSetting(defaultsKey, "ApplicationDir");
    EXPECT_TRUE(applicationDir.endsWith(QDir::separator()));
    EXPECT_TRUE(QDir(applicationDir).exists());
    EXPECT_EQ(applicationFilePath(), QDir(applicationDir).filePath("Pellowyn.oqs"));
    EXPECT_TRUE(QDir(textSetting(defaultsKey, "Installed")).exists());
    QVariant autosave;
    ASSERT_EQ(fReadValue(userRoot, preferencesKey, "AutosaveActive", "D", 0, autosave), SettingsResult::ok);
    EXPECT_EQ(autosave.toInt(), 1);

    // What the user changed afterwards stays.
    fWriteValue(userRoot, preferencesKey, "AutosaveActive", "D", 0);
    fWriteValue(userRoot, defaultsKey, "ApplicationDir", "S", folder.filePath("mine") + QDir::separator());
    fWriteValue(userRoot, defaultsKey, "Installed", "S", folder.filePath("moved away"));
    fillInstallationSettings();
    EXPECT_EQ(textSetting(defaultsKey, "ApplicationDir"), folder.filePath("mine") + QDir::separator());
    EXPECT_TRUE(QDir(folder.filePath("mine")).exists());
    fReadValue(userRoot, preferencesKey, "AutosaveActive", "D", 0, autosave);
    EXPECT_EQ(autosave.toInt(), 0);
    EXPECT_NE(textSetting(defaultsKey, "Installed"), folder.filePath("moved away"));
    EXPECT_TRUE(QDir(textSetting(defaultsKey, "Installed")).exists());
}

} // namespace
} // namespace quorlin

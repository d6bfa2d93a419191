/*
 * Runs fillInstallationSettings() against a settings file in a temporary folder and reads back
 * what it stored. The first test calls it on empty settings, then again after changing them, to
 * tell values that are kept from folders that are mended. The second passes it program folders
 * with and without a restart program and follows which of them becomes the installation.
 */
#include "host/FirstStart.h"

#include "foundation/SettingsStore.h"
#include "support/Printers.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace quorlin {
namespace {

// Gives an empty string for a setting that is not there, because the default passed on is an empty
// QString.
QString textSetting(const char* key, const char* name)
{
    QVariant value;
    fReadValue(userRoot, key, name, "S", QString(), value);
    return value.toString();
}

TEST(FirstStart, FillsInTheInstallationOnceAndMendsAFolderThatIsGone)
{
    // Makes the standard paths lead to test locations, so that folders created under them stay
    // apart from the user's.
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir folder;
    setUserSettingsPath(folder.filePath("settings.ini"));
    // Declared after the folder, so it runs first on leaving the test, also after a failed ASSERT,
    // and the settings path never outlives its folder.
    const auto restore = qScopeGuard([] { setUserSettingsPath({}); });

    fillInstallationSettings();
    const QString applicationDir = textSetting(defaultsKey, "ApplicationDir");
    EXPECT_TRUE(applicationDir.endsWith(QDir::separator()));
    EXPECT_TRUE(QDir(applicationDir).exists());
    EXPECT_EQ(applicationFilePath(), QDir(applicationDir).filePath("Pellowyn.oqs"));
    EXPECT_TRUE(QDir(textSetting(defaultsKey, "Installed")).exists());
    QVariant autosave;
    // The default passed here is 0, so the 1 expected below can come only from a stored value.
    ASSERT_EQ(fReadValue(userRoot, preferencesKey, "AutosaveActive", "D", 0, autosave), SettingsResult::ok);
    EXPECT_EQ(autosave.toInt(), 1);

    // What the user changed afterwards stays.
    fWriteValue(userRoot, preferencesKey, "AutosaveActive", "D", 0);
    // Neither "mine" nor "moved away" exists at this point. The first must be created and its
    // setting kept, while the second must be replaced by a folder that exists.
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

TEST(FirstStart, AProgramWithItsOwnSystemFolderIsTheInstallation)
{
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir folder;
    setUserSettingsPath(folder.filePath("settings.ini"));
    const auto restore = qScopeGuard([] { setUserSettingsPath({}); });
    // A build and an installation of the program, each with the restart program in its System folder,
    // and a folder that holds the program alone.
    const auto programFolder = [&](const QString& name, bool withRestart) {
        const QString path = folder.filePath(name);
        QDir().mkpath(path + "/System");
        if (withRestart) {
            // Opening for writing creates an empty file, and its presence is all that sets the
            // folders apart: the System folder itself is made in both cases.
            QFile restart(path + "/System/OQRestart");
            EXPECT_TRUE(restart.open(QIODevice::WriteOnly));
        }
        return path + QDir::separator();
    };
    const QString build = programFolder("out/bin", true);
    const QString installation = programFolder("cube-wizard/bin", true);
    const QString bare = programFolder("bare", false);

    fillInstallationSettings(build);
    EXPECT_EQ(textSetting(defaultsKey, "Installed"), build);
    // The program that starts now wins over a stored folder, even one that is still complete.
    fillInstallationSettings(installation);
    EXPECT_EQ(textSetting(defaultsKey, "Installed"), installation) << "not the build's, which still stands";
    fillInstallationSettings(bare);
    EXPECT_EQ(textSetting(defaultsKey, "Installed"), installation) << "without a System folder of its own";
    // Stores the path without its final separator. Naming the same folder, it must stay as written
    // and not be replaced by the form that ends in one.
    fWriteValue(userRoot, defaultsKey, "Installed", "S", installation.chopped(1));
    fillInstallationSettings(installation);
    EXPECT_EQ(textSetting(defaultsKey, "Installed"), installation.chopped(1)) << "the same folder";
}

} // namespace
} // namespace quorlin

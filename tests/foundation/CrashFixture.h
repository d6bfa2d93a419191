#pragma once

#include "foundation/ErrorContext.h"
#include "foundation/SharedState.h"
#include "support/ScriptedPrompts.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace quorlin {

/// A crash report's world in a temporary folder: the settings file, and the application and installation
/// folders that it names ("app/" and "install/", with "install/System"). Nothing touches the user's.
class CrashFixture : public testing::Test {
protected:
    CrashFixture();
    ~CrashFixture() override;

    QString appDir() const { return m_root.filePath("app") + '/'; }
    QString installDir() const { return m_root.filePath("install") + '/'; }
    QString path(const QString& relative) const { return m_root.filePath(relative); }

    /// Writes an executable shell script at the path relative to the root.
    QString writeScript(const QString& relative, const QByteArray& body) const;
    /// Writes a file with the given content, creating its folder.
    void writeFile(const QString& relative, const QByteArray& content) const;
    /// Waits up to ten seconds for a file that another process writes.
    bool waitForFile(const QString& relative) const;

    /// Mail through a stand-in sendmail program that keeps its arguments and input beside itself, in
    /// "mail/arguments" and "mail/message", and ends with `exitCode`.
    void useStandInSendmail(int exitCode = 0, const QString& address = "support@example.org");
    /// A stand-in restart program that writes its working folder, argument count and environment to
    /// "install/System/started".
    void useStandInRestartProgram();

    /// Runs the event loop's deferred deletions, as returning to the loop would.
    static void deleteLater();

    QTemporaryDir m_root;
    ScriptedPrompts prompts;
    SharedState state;
    ErrorContext context{state, prompts};
};

} // namespace quorlin

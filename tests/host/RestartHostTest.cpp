/*
 * Starts shell processes as hosts and checks that restartHost ends each by the gentlest means that
 * works, then runs the requested command with the given folder, arguments and environment. The
 * outcome is read from files in a temporary folder: "asked" shows that the host got a TERM signal,
 * and "again" records how the new process was started.
 */
#include "host/RestartHost.h"

#include "foundation/RestartRequest.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace quorlin {
namespace {

using std::chrono::milliseconds;

bool waitForFile(const QString& path)
{
    const QDeadlineTimer deadline(10'000);
    while (!QFileInfo::exists(path) && !deadline.hasExpired())
        QThread::msleep(20);
    // Looks once more after the deadline, so a file that appears during the last sleep still
    // counts.
    return QFileInfo::exists(path);
}

QString contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

TEST(RestartHost, EndsTheHostAsGentlyAsItCanAndStartsItAgainAsItWas)
{
    struct Case {
        const char* what;
        const char* host;
        bool asked;
        QProcess::ExitStatus end;
    };
    // The second host waits on a background sleep because a signal interrupts the shell's wait, so
    // the trap runs at once and exits with 0. The third traps TERM without exiting, so it loops
    // until it is killed, which QProcess reports as CrashExit.
    const Case cases[] = {
        {"a host that ends by itself", "sleep 0.2", false, QProcess::NormalExit},
        {"one that quits when asked",
         "sleep 30 & child=$!; trap 'touch asked; kill $child; exit 0' TERM; wait", true,
         QProcess::NormalExit},
        {"one that must be ended", "trap 'touch asked' TERM; while :; do sleep 0.1; done", true,
         QProcess::CrashExit},
    };
    const RestartTimings timings{milliseconds(500), milliseconds(1000), milliseconds(2000)};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir folder;
        QProcess host;
        host.setWorkingDirectory(folder.path());
        host.start("/bin/sh", {"-c", c.host});
        ASSERT_TRUE(host.waitForStarted());
        QThread::msleep(100); // the shell sets its trap

        // The script writes again.tmp and then renames it, so waitForFile cannot find a
        // half-written file. The argument "host" becomes $0, which leaves the last two for $@.
        const RestartRequest request{
            host.processId(),
            "/bin/sh",
            {"-c", "{ pwd; printf '%s\\n' \"$@\"; echo \"$MARK\"; } > again.tmp; mv again.tmp again", "host",
             "two words", "--file=report.xlsx"},
            folder.path()};
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("MARK", "inherited");
        EXPECT_TRUE(restartHost(request, environment, timings));

        ASSERT_TRUE(host.waitForFinished(1000));
        EXPECT_EQ(host.exitStatus(), c.end);
        EXPECT_EQ(QFileInfo::exists(folder.filePath("asked")), c.asked);
        ASSERT_TRUE(waitForFile(folder.filePath("again")));
        EXPECT_EQ(contentsOf(folder.filePath("again")), QFileInfo(folder.path()).canonicalFilePath() +
                                                            "\ntwo words\n--file=report.xlsx\ninherited\n");
    }
}

} // namespace
} // namespace quorlin

/*
 * Ends a running host process and then starts its program again, in that order, so that two hosts
 * do not run side by side. restartHost first has endHost go through waiting, SIGTERM and SIGKILL,
 * and gives up if the process is still there. HostProcess does the waiting and signalling, through
 * a process descriptor or, where none could be opened, through the process number.
 */
#include "host/RestartHost.h"

#include "foundation/RestartRequest.h"

#include <QDebug>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace quorlin {
namespace {

using std::chrono::milliseconds;

/// The host process, held by a process descriptor where the system has them: it cannot be mistaken for a
/// later process that gets the same number, and it can be waited for although it is not our child.
class HostProcess {
public:
    explicit HostProcess(pid_t pid)
        : m_pid(pid), m_descriptor(static_cast<int>(syscall(SYS_pidfd_open, pid, 0)))
    {
        // ESRCH means that the process had ended before it could be opened, which counts as ended.
        // After other failures, such as ENOSYS from a kernel without the call, the process number
        // is used.
        m_goneAlready = m_descriptor < 0 && errno == ESRCH;
    }
    ~HostProcess()
    {
        if (m_descriptor >= 0)
            close(m_descriptor);
    }
    HostProcess(const HostProcess&) = delete;
    HostProcess& operator=(const HostProcess&) = delete;

    /// Whether it ends within `time`.
    bool endsWithin(milliseconds time) const
    {
        if (m_goneAlready)
            return true;
        if (m_descriptor >= 0) {
            pollfd exited{m_descriptor, POLLIN, 0};
            int ready = 0;
            do
                ready = poll(&exited, 1, static_cast<int>(time.count()));
            while (ready < 0 && errno == EINTR);
            // The descriptor turns readable when the process ends. 0 means that the time ran out;
            // a negative result is an error and counts as not ended.
            return ready > 0;
        }
        for (milliseconds waited{0}; waited < time; waited += milliseconds(50)) {
            // Signal 0 sends nothing and just tests for the process. Another error, such as EPERM,
            // means that it still exists.
            if (kill(m_pid, 0) != 0 && errno == ESRCH)
                return true;
            QThread::msleep(50);
        }
        // One last look after the final sleep; with a time of 0 it is the sole check.
        return kill(m_pid, 0) != 0 && errno == ESRCH;
    }

    void signal(int number) const
    {
        if (m_goneAlready)
            return;
        if (m_descriptor >= 0)
            syscall(SYS_pidfd_send_signal, m_descriptor, number, nullptr, 0);
        else
            kill(m_pid, number);
    }

private:
    pid_t m_pid;
    int m_descriptor;
    bool m_goneAlready = false;
};

bool endHost(pid_t pid, const RestartTimings& timings)
{
    const HostProcess host(pid);
    if (host.endsWithin(timings.ownExit))
        return true;
    host.signal(SIGTERM);
    if (host.endsWithin(timings.afterTerm))
        return true;
    host.signal(SIGKILL);
    return host.endsWithin(timings.afterKill);
}

} // namespace

bool restartHost(const RestartRequest& request, const QProcessEnvironment& environment,
                 const RestartTimings& timings)
{
    if (!endHost(static_cast<pid_t>(request.hostPid), timings)) {
        qCritical().noquote() << "The program" << request.program << "with process" << request.hostPid
                              << "did not end, so it is not started again.";
        return false;
    }
    QProcess host;
    host.setProgram(request.program);
    host.setArguments(request.arguments);
    if (QFileInfo(request.folder).isDir())
        host.setWorkingDirectory(request.folder);
    host.setProcessEnvironment(environment);
    if (!host.startDetached()) {
        qCritical().noquote() << "The program" << request.program << "could not be started again.";
        return false;
    }
    return true;
}

} // namespace quorlin

#pragma once

#include <QDir>
#include <QFile>
#include <QString>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <thread>

namespace quorlin {

/// Faults that files meet in use, brought about in a test: a process killed in the middle of writing,
/// and a disk that fills up.

/// Forks a child that runs `work` again and again, and kills it with SIGKILL `after` it started, so that
/// it dies somewhere inside a round. The child never returns into the test. True when the kill was what
/// ended it; false when `work` threw, or ended the child, first.
inline bool killedWhileRunning(const std::function<void()>& work, std::chrono::milliseconds after)
{
    const pid_t child = ::fork();
    if (child == 0) {
        try {
            for (;;)
                work();
        } catch (...) {
        }
        ::_exit(2);
    }
    if (child < 0)
        return false;
    std::this_thread::sleep_for(after);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

/// While it lives, no file of this process may grow beyond `bytes`: a write past that fails as it would
/// on a full disk, rather than raising SIGXFSZ.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{bytes, m_old.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        ::signal(SIGXFSZ, m_oldHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_old{};
    sighandler_t m_oldHandler = SIG_DFL;
};

/// Runs `check` where `folder` and the files in it can be read but not written, and answers what it
/// answers. A user is kept out by the folder's permissions; the superuser, whom no permission keeps
/// out, runs `check` in a child process that has become the user "nobody", whose answer is its exit
/// status (so `check` reports its findings on stderr).
inline int withFolderThatCannotBeWritten(const QString& folder, const std::function<int()>& check)
{
    const QByteArray path = QFile::encodeName(folder);
    if (::geteuid() != 0) {
        ::chmod(path.constData(), 0555);
        const int answer = check();
        ::chmod(path.constData(), 0700);
        return answer;
    }
    ::chmod(path.constData(), 0755);
    for (const QString& file : QDir(folder).entryList(QDir::Files))
        ::chmod(QFile::encodeName(QDir(folder).filePath(file)).constData(), 0644);
    const pid_t child = ::fork();
    if (child == 0) {
        constexpr id_t nobody = 65534;
        if (::setgid(nobody) != 0 || ::setuid(nobody) != 0)
            ::_exit(125);
        ::_exit(check());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ::chmod(path.constData(), 0700);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 126;
}

/// The moments at which the kill tests stop a writer, in milliseconds after it started.
inline constexpr int kKillMoments[] = {1, 2, 4, 7, 11, 17, 25, 40, 60, 90};

} // namespace quorlin

// The restart program: the crash-report dialog starts it, without arguments, just before the host closes.
// It waits for the host to end, ending it when it does not, and starts the host again with the arguments,
// folder and environment that it had. What it needs comes in its environment (see RestartRequest).

#include "foundation/RestartRequest.h"
#include "host/RestartHost.h"

#include <QCoreApplication>
#include <QDebug>

int main(int argc, char** argv)
{
    const QCoreApplication application(argc, argv);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const std::optional<quorlin::RestartRequest> request = quorlin::RestartRequest::from(environment);
    if (!request) {
        qCritical(
            "OQRestart restarts the program whose crash report started it, and was started without one.");
        return 2;
    }
    quorlin::RestartRequest::removeFrom(environment);
    return quorlin::restartHost(*request, environment) ? 0 : 1;
}

/*
 * Passes the request through a copy of the environment, so this process's own variables stay
 * unchanged, and starts the program detached, so that it can outlive this process.
 */
#include "foundation/RestartProgram.h"

#include "foundation/RestartRequest.h"

#include <QFileInfo>
#include <QProcess>

namespace quorlin {

bool startRestartProgram(const QString& program, const RestartRequest& request)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    request.addTo(environment);
    QProcess process;
    process.setProgram(program);
    process.setArguments({});
    process.setWorkingDirectory(QFileInfo(program).absolutePath());
    process.setProcessEnvironment(environment);
    return process.startDetached();
}

} // namespace quorlin

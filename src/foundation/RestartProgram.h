#pragma once

#include <QString>

namespace quorlin {

struct RestartRequest;

/// Starts the restart program at `program` as a new process that is not waited for: no arguments, the
/// program's own folder as its working folder, this process's environment with `request` added. Answers
/// whether it started; nobody is told when it did not.
bool startRestartProgram(const QString& program, const RestartRequest& request);

} // namespace quorlin

#pragma once

#include <QProcessEnvironment>

#include <chrono>

namespace quorlin {

struct RestartRequest;

/// How long the restart program gives the host at each stage of ending.
struct RestartTimings {
    /// The host closes itself right after it has started the restart program.
    std::chrono::milliseconds ownExit{5000};
    /// After being asked to quit (SIGTERM).
    std::chrono::milliseconds afterTerm{5000};
    /// After being ended by force (SIGKILL).
    std::chrono::milliseconds afterKill{2000};
};

/// The restart program's work: ends the host of `request` and starts it again. Waits for the host to end by
/// itself, then asks it to quit, then ends it by force, each for its time of `timings`; then starts the
/// host's program detached, with its arguments, in its folder (when that still exists) and with
/// `environment`. Answers whether the host has started again; a host that could not be ended is not started
/// a second time.
bool restartHost(const RestartRequest& request, const QProcessEnvironment& environment,
                 const RestartTimings& timings = {});

} // namespace quorlin

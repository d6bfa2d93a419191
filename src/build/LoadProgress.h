#pragma once

#include <QElapsedTimer>

#include <cstdint>

namespace quorlin {

/// How a data load ended: it walked every cell, the user stopped it (the rows written so far are kept),
/// or it failed and loaded nothing more.
enum class LoadStatus : std::uint8_t { Failed, Completed, Stopped };

/// What a data load reports to while it walks a sheet's cells, and asks whether to stop: the progress
/// dialog, or a test. `start` comes once before the first cell, only when there are cells to walk;
/// `finish` follows it once, whatever the ending.
class LoadProgress {
public:
    virtual ~LoadProgress() = default;

    /// A walk begins at 0 percent; Stop is at hand.
    virtual void start() = 0;
    /// The share of the cells handled so far, 0 to 100; told only when it changes.
    virtual void setPercent(int percent) = 0;
    /// Asked before every cell. Once it answers true the walk ends before that cell.
    virtual bool stopRequested() = 0;
    /// The walk has ended; a failure has been reported to the user already.
    virtual void finish(LoadStatus status) = 0;

    /// Lets pending events run, so that Stop and the spreadsheet respond; a walk calls it when events are
    /// due.
    void letEventsRun()
    {
        runEvents();
        m_sinceEvents.start();
    }
    /// Events have not run yet, or last ran about 20 ms ago or more. The time runs on from one walk to the
    /// next: the sheets of a build may each take less, and the window must still repaint.
    bool eventsDue() const { return !m_sinceEvents.isValid() || m_sinceEvents.elapsed() >= kEventInterval; }

private:
    static constexpr qint64 kEventInterval = 20;

    virtual void runEvents() = 0;

    QElapsedTimer m_sinceEvents;
};

} // namespace quorlin

#pragma once

#include <QPointer>
#include <QWidget>

namespace quorlin {

/// Keeps a window from repainting while a procedure changes many of its controls, for the procedure's
/// scope: the window paints again when the lock ends, also when an error ends the procedure early. The
/// crash-report dialog calls releaseUpdateLock as it opens, so that no window stays frozen behind it while
/// the procedure that locked it waits for the dialog.
class UpdateLock {
public:
    explicit UpdateLock(QWidget& window);
    ~UpdateLock();

    UpdateLock(const UpdateLock&) = delete;
    UpdateLock& operator=(const UpdateLock&) = delete;

private:
    friend void releaseUpdateLock();

    QPointer<QWidget> m_window;
    bool m_wasEnabled;
};

/// Lets every locked window paint again, whichever procedure holds the lock; their locks then end without
/// doing anything more.
void releaseUpdateLock();

} // namespace quorlin

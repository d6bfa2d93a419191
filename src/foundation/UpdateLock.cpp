/*
 * Switches off a window's repainting for a scope and lists the live locks, so that all can be
 * released early from outside.
 */
#include "foundation/UpdateLock.h"

#include <algorithm>
#include <vector>

namespace quorlin {
namespace {

/// The locks alive on the user-interface thread, the innermost last.
std::vector<UpdateLock*> heldLocks;

} // namespace

UpdateLock::UpdateLock(QWidget& window) : m_window(&window), m_wasEnabled(window.updatesEnabled())
{
    // The earlier state was saved first, so an inner lock on the same window leaves it frozen for
    // the outer one.
    window.setUpdatesEnabled(false);
    heldLocks.push_back(this);
}

UpdateLock::~UpdateLock()
{
    std::erase(heldLocks, this);
    if (m_window)
        m_window->setUpdatesEnabled(m_wasEnabled);
}

void releaseUpdateLock()
{
    for (UpdateLock* lock : heldLocks) {
        if (lock->m_window)
            lock->m_window->setUpdatesEnabled(true);
        // The destructor skips a null window, so the saved state is not applied later.
        lock->m_window = nullptr;
    }
}

} // namespace quorlin

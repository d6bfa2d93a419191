/*
 * Keeps one watcher registration on the followed cube and folds its notices into one queued
 * signal. m_stale says that a signal is owed, m_posted that a call is waiting; after an early
 * settle the waiting call finds nothing owed.
 */
#include "platform/controls/CubeFollower.h"

namespace quorlin {

CubeFollower::CubeFollower(QObject* parent) : QObject(parent) {}

CubeFollower::~CubeFollower()
{
    if (m_cube)
        m_cube->removeWatcher(this);
}

void CubeFollower::follow(Cube* cube)
{
    if (cube == m_cube)
        return;
    if (m_cube)
        m_cube->removeWatcher(this);
    m_cube = cube;
    m_stale = false;
    if (m_cube)
        m_cube->addWatcher(this);
}

void CubeFollower::settle()
{
    if (!m_stale)
        return;
    m_stale = false;
    emit changed();
}

void CubeFollower::cubeChanged()
{
    if (m_ownDepth == 0)
        markStale();
}

void CubeFollower::cubeDestroyed()
{
    // Cleared first, so that neither follow nor the destructor calls removeWatcher on a destroyed
    // cube.
    m_cube = nullptr;
    markStale();
}

void CubeFollower::markStale()
{
    m_stale = true;
    if (m_posted)
        return;
    m_posted = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_posted = false;
            settle();
        },
        Qt::QueuedConnection);
}

} // namespace quorlin

#pragma once

#include "platform/cube/Cube.h"

#include <QObject>

namespace quorlin {

/// Lets a control follow the changes that others make to the cube it shows: another editor on the same
/// dimension, the wizard capturing members, a level deleted from a menu. The cube tells of each change in
/// the middle of its operation (see `CubeWatcher`); the follower only marks itself stale then and raises
/// `changed` from the event loop, once for any number of changes, when the cube can be read again.
///
/// Changes that the control makes itself, inside an `OwnChanges` scope, neither mark it stale nor raise
/// `changed`: the control has already shown them.
class CubeFollower : public QObject, private CubeWatcher {
    Q_OBJECT

public:
    explicit CubeFollower(QObject* parent = nullptr);
    ~CubeFollower() override;

    /// Follows `cube` from now on (none when null). A change still pending for the last cube is dropped.
    void follow(Cube* cube);
    /// Null after the cube's end.
    Cube* cube() const { return m_cube; }

    /// Something changed the cube since `changed` was last raised: pointers into it that the control kept
    /// may be gone, and must be checked against the cube before they are used.
    bool stale() const { return m_stale; }
    /// Raises a pending `changed` at once, for a control that must act on the cube now.
    void settle();

    /// While one lives, changes are the control's own.
    class OwnChanges {
    public:
        explicit OwnChanges(CubeFollower& follower) : m_follower(follower) { ++m_follower.m_ownDepth; }
        ~OwnChanges() { --m_follower.m_ownDepth; }
        OwnChanges(const OwnChanges&) = delete;
        OwnChanges& operator=(const OwnChanges&) = delete;

    private:
        CubeFollower& m_follower;
    };

signals:
    /// After changes made elsewhere, or after the cube's end (`cube` is null then).
    void changed();

private:
    void cubeChanged() override;
    void cubeDestroyed() override;
    void markStale();

    Cube* m_cube = nullptr;
    bool m_stale = false;
    bool m_posted = false;
    int m_ownDepth = 0;
};

} // namespace quorlin

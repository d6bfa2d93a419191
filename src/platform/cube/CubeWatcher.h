#pragma once

namespace quorlin {

/// Something that follows a cube's changes: an editor that must redraw what another editor changed, or
/// the autosave that writes the cube out after a change. A watcher registers with `Cube::addWatcher` and
/// leaves with `Cube::removeWatcher` before it is destroyed.
///
/// The cube calls in the middle of its operations, once for each step of a change that takes several, so
/// a watcher only takes note: it must neither read nor change the cube, nor add or remove watchers, during
/// the call. It acts later, from its own event loop turn.
class CubeWatcher {
public:
    virtual ~CubeWatcher() = default;

    /// After a change to the cube or anything in it: whatever marks the cube changed.
    virtual void cubeChanged() = 0;
    /// The cube is being destroyed; the watcher is no longer registered when this returns.
    virtual void cubeDestroyed() = 0;
};

} // namespace quorlin

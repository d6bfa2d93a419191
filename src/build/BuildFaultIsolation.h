#pragma once

#include <QString>

namespace quorlin {

class Cube;
class Prompts;
struct SharedState;

/// What the search for the fault of a failed build found.
struct BuildFault {
    enum class Kind {
        /// Every rebuild succeeded: the failure did not come back.
        None,
        /// The cube fails to build without any calculated cell.
        Structure,
        /// Switching this calculated cell on makes the build fail.
        Calculation,
        /// The cube is sound, but its files cannot be written or read: a full disk, a folder that cannot
        /// be written, a damaged cube database, another program in the way.
        Files,
    };

    Kind kind = Kind::None;
    /// The calculated cell at fault; empty unless the kind is Calculation.
    QString calculation;
    /// What the builder said of the failing rebuild; empty when none failed.
    QString errorText;
};

/// Called after a build of `cube` failed, to tell the user what breaks it. Rebuilds a copy of the cube
/// (mode 4, into the cube's own local cube file) first with every calculated cell switched off, then
/// switches the cells that are on in `cube` back on one at a time, from the last in list order to the
/// first, and names the first whose addition makes the build fail; cells that are off in `cube` stay off.
/// `cube` itself is not changed. Reports through `prompts`: the structure message (and, in the state's
/// `debugMode`, the builder's text in the diagnostic file after it), the message naming the calculation, or
/// nothing when every rebuild succeeded. A first rebuild that fails although the structure checks out is
/// no fault of the cube: the builder's own words about its files are shown instead of the structure
/// message, since that would send the user looking for a fault that is not there. The local cube file holds
/// what the last rebuild made. Throws Error for an unexpected failure, such as a definition that cannot be
/// copied.
BuildFault findErrorInCube(const SharedState& state, const Cube& cube, Prompts& prompts);

} // namespace quorlin

#pragma once

#include "build/BuildFaultIsolation.h"
#include "build/FactLoad.h"

#include <QString>

namespace quorlin {

class LoadProgress;
class Prompts;
struct SharedState;

/// What a caller asks of the cube build: the wizard's createCube parameters and the control's state that
/// the build reads.
struct CubeBuildRequest {
    /// The report sheet to load, which must be the active one; read only with `loadData`.
    QString sheetName;
    /// Load the sheet's figures into "Fact" between the first and the final build.
    bool loadData = false;
    /// Store the definition in the application file before building; the final build replaces the old
    /// local cube file.
    bool saveToStore = false;
    /// Passed to the load: figures of parent members are loaded too.
    bool loadParents = false;
    /// Passed to the load: cells holding formulas are loaded too.
    bool loadFormulas = false;
    /// Run the first build even when nothing is loaded.
    bool initialize = false;
    /// The first build makes the fact table afresh, rows and all, instead of keeping it.
    bool clearFact = false;
    /// Build the figures alone: the builds run on a copy of the cube without its calculated cells, so the
    /// data check compares figures only while the definition keeps its calculations.
    bool withoutCalculations = false;
    /// The save page's cube name box as typed; a blank one stops the build. The files take the cube's
    /// own name.
    QString typedName;
    /// The wizard edits a cube that existed before: clearing fact rows that it holds is asked first.
    bool existingCube = false;
    /// The control's stop request, cleared before the load; null when there is none.
    bool* abort = nullptr;
};

/// How a build ended.
enum class CubeBuildEnd {
    /// The final build succeeded.
    Built,
    /// The name box is blank, or the cube has no name: "Please enter a cube name".
    NoName,
    /// The cube's name would put its files outside the cube folder.
    NameRefused,
    /// The user would not have the fact rows cleared: nothing was built.
    ClearingRefused,
    /// Another process holds the local cube file or the cube database: nothing was built or removed.
    HeldOpen,
    /// The old local cube file could not be replaced, its folder being closed to writing: nothing was
    /// built, nothing said.
    OldCubeKept,
    /// The builder failed; the fault was looked for (see `fault`).
    BuildFailed,
    /// The load failed, in an error or by losing its sheet: no final build ran.
    LoadFailed,
};

struct CubeBuildResult {
    CubeBuildEnd end = CubeBuildEnd::BuildFailed;
    /// The first build step was passed, whatever its outcome: the definition's unsaved changes count as
    /// built.
    bool changesBuilt = false;
    /// The load's outcome; a failure unless a load ran.
    LoadResult load;
    /// The builder's text of the failing run; empty unless the build failed.
    QString errorText;
    /// What the search for the fault found after a builder failure.
    BuildFault fault;

    bool built() const { return end == CubeBuildEnd::Built; }
    /// The ends that the wizard's createCube answers with nothing rather than False; both count as not
    /// built.
    bool answersEmpty() const
    {
        return end == CubeBuildEnd::NoName || end == CubeBuildEnd::ClearingRefused ||
               end == CubeBuildEnd::OldCubeKept;
    }
};

/// The wizard's createCube: turns the state's cube into its files beside the state's `selectedApp`, the
/// local cube file (".cub") and the cube database (".OQF") holding "Fact". In order:
///   1. refuses a blank name, and a cube name holding a path separator, before anything is touched;
///   2. with `saveToStore`, stores the definition in the application file;
///   3. refuses, with a stop-icon message, a cube whose files another process holds, touching neither;
///   4. with `saveToStore`, ends when the old local cube file could not be replaced; the file itself stays
///      until the final build puts the new one in its place, so that a failed or killed build leaves it;
///   5. with `loadData` or `initialize`, runs the first build: with `clearFact`, mode 15, after asking when
///      an existing cube's "Fact" holds rows; otherwise mode 30;
///   6. with `loadData`, clears the stop request and loads the sheet through `progress` (a stopped load
///      goes on to the final build with the rows written so far; a failed one ends the build);
///   7. runs the final build, mode 4.
/// A builder failure writes the diagnostic file in `debugMode`, says so and has `findErrorInCube` name the
/// fault, on the cube that was built. Messages go to `prompts`. Does not set `wizardBusy`: the caller does.
/// Throws Error for an unexpected failure (no cube, a store that is no store), for the caller's error path.
CubeBuildResult buildCubeFiles(SharedState& state, Prompts& prompts, LoadProgress& progress,
                               const CubeBuildRequest& request);

} // namespace quorlin

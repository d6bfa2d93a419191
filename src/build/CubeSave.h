#pragma once

#include <QString>
#include <QStringList>

namespace quorlin {

class LoadProgress;
class Prompts;
struct SharedState;

/// What the save page asks of the final build: its boxes as the user left them.
struct CubeSaveRequest {
    /// "Cube Name" as typed: checked untrimmed, given to the cube trimmed.
    QString typedName;
    /// "Cube Description", given to the cube as typed.
    QString description;
    /// "Initialize Cube": build afresh, clearing the fact data, instead of updating the cube in place.
    bool initialize = false;
    /// "Ignore cells with formulas": load only the typed figures of each sheet.
    bool ignoreFormulas = false;
    /// "Load values into parent members".
    bool loadParents = false;
    /// The worksheets to load, in the order of the page's list.
    QStringList sheets;
    /// The wizard edits a cube that existed before.
    bool existingCube = false;
    /// The control's stop request; null when there is none.
    bool* abort = nullptr;
};

enum class CubeSaveEnd {
    /// Built, loaded and stored.
    Built,
    /// The name was refused, or a sheet to load cannot be found or has a report range that is no address:
    /// the user was told, and nothing was touched.
    Refused,
    /// The user would not have the existing cube replaced: nothing was touched.
    OverwriteRefused,
    /// A build or a load failed: the user was told, and a cube that was replaced is back as it was.
    Failed,
};

struct CubeSaveResult {
    CubeSaveEnd end = CubeSaveEnd::Failed;
    /// The existing cube was updated in place rather than made afresh.
    bool update = false;
    /// No cube database existed, so the build made the cube afresh: the page ticks "Initialize Cube".
    bool initializeTicked = false;
    /// A sheet's load walked its cells, to the end or until the user's Stop, whatever the build's end.
    bool loaded = false;

    bool built() const { return end == CubeSaveEnd::Built; }
};

/// The save page's check of a cube name: false, after an error box titled "Error" that says why, for a
/// name of more than 24 characters (spaces counted), one with an illegal character, or "UNTITLED" in any
/// letter case. The empty name passes; the build refuses it.
bool validateCubeName(const QString& aName, Prompts& prompts);

/// The save page's Build: names the state's cube from the request, asks before replacing or updating a
/// cube of that name, builds it, loads the report range of each sheet in `sheets` (the active workbook's
/// sheet of that name, made active in turn), stores the definition in the application file and builds
/// the cube again from the stored definition and the loaded rows. Ends with "Cube Built" or "Cube Failed"
/// once it got as far as building.
///
/// Unlike a plain overwrite, a cube that is replaced is first set aside (`CubeSetAside`): its files are
/// moved beside themselves, removed once the new cube is built and put back when anything fails, also
/// when the process was killed during an earlier build of this name. A refusal, No to the question, or a
/// failure gives the cube its earlier name back, so that a later check does not clear the other cube's rows.
/// Every sheet and report range is checked before anything is touched; a load that fails (other than by the
/// user's Stop) fails the build.
///
/// The sheet that was active before is active again when the outcome is told, and however the build ends.
/// The caller sets `wizardBusy` and the wait cursor.
/// Throws Error for an unexpected failure, for the caller's error path.
CubeSaveResult saveAndBuildCube(SharedState& state, Prompts& prompts, LoadProgress& progress,
                                const CubeSaveRequest& request);

} // namespace quorlin

#pragma once

#include "foundation/Coordinates.h"

#include <QPointer>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <optional>

namespace quorlin {

class Application;
class Cube;
class ErrorContext;
class Member;

/// What the parts of the wizard share while it runs: the spreadsheet, the cube being edited, the label
/// positions of the current report sheet, the coordinate corrections, and the flags that keep a long
/// operation from being disturbed. The host owns one and hands it to the wizard, which hands it down to
/// its pages and dialogs; nothing else keeps such state.
struct SharedState {
    SharedState();
    ~SharedState();
    SharedState(const SharedState&) = delete;
    SharedState& operator=(const SharedState&) = delete;

    /// Where unexpected errors are reported; set while an ErrorContext for this state exists.
    ErrorContext* errors = nullptr;
    /// The spreadsheet program; null until the host gives it.
    Application* excelApp = nullptr;
    /// The cube being edited; null when there is none.
    std::unique_ptr<Cube> theCube;
    /// The host's application file: its folder holds the cube files and the autosave file, the file
    /// itself the cube store.
    QString selectedApp;
    /// The member of the calculation tree's node pressed last; null when none.
    Member* theCalcMember = nullptr;

    /// The label positions of the report sheet being loaded, compared or examined.
    DimensionLocations dimensionLocations;
    /// Coordinates that the user corrected, by the cell's absolute address ("$C$7"); nothing until the first
    /// correction. `correctedCells` lists the addresses in the order they were corrected.
    std::optional<std::map<QString, CellCoordinates>> correctedCoords;
    QStringList correctedCells;

    /// A build, load or verification runs: navigation and the verification buttons do nothing.
    bool wizardBusy = false;
    /// Stop was pressed during a data load.
    bool dataLoadStopped = false;
    /// A validation or a data load runs: the data verification dialog ignores events.
    bool validationRunning = false;
    /// The report sheet of the current validation.
    QString validationSheetName;
    /// The "debug" setting was 1 when the wizard started: diagnostic files are written.
    bool debugMode = false;
    /// Set by the error path; the next activation of a dialog only clears it.
    bool errorReported = false;

    /// The single instances of the two windows that outlive the wizard that opened them: the help window
    /// and the large member editor, while they are open. They go with the state at the latest.
    QPointer<QObject> helpWindow;
    QPointer<QObject> bigDimEditWindow;
};

} // namespace quorlin

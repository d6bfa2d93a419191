#pragma once

#include "foundation/CubeFiles.h"
#include "foundation/ErrorPath.h"

#include <QString>

#include <functional>

class QPushButton;
class QWidget;

namespace quorlin {

class CubeWork;
class ErrorContext;
class MemberCapture;
class OQAutoSaveCtrl;
class Prompts;
class WizardCallbacks;
class Worksheet;
struct SharedState;

/// The control's own variables that its pages read and write. The public ones are part of the automation
/// interface and the host reads them through the control; the others are the control's private state,
/// kept here so that the pages can be classes of their own.
struct WizardFields {
    /// Stop request for the data load and validation loops.
    bool abort = false;
    /// The definition has changes that were not built. Set on entering the mode page; the control never
    /// reads it.
    bool cubeChangesMade = false;
    /// Report data has been loaded into the fact table.
    bool cubeDataLoaded = false;
    /// Full path of the help file, set at start-up.
    QString helpFile;
    /// Offered to the host; the control never reads or writes it.
    bool onlyFreeform = false;
    /// The wizard edits a cube that already has content: the build asks before clearing its fact rows.
    bool existingCube = false;
};

/// The command buttons below the pages, which pages switch too (the welcome page disables Finish).
struct CommandButtons {
    /// The area that holds them, `fraCommand`.
    QWidget* frame = nullptr;
    QPushButton* back = nullptr;
    QPushButton* next = nullptr;
    QPushButton* finish = nullptr;
    QPushButton* cancel = nullptr;
    QPushButton* help = nullptr;
};

/// What every page of the wizard is handed: the host's shared state, where to ask and report, the
/// control's fields, its buttons and its autosave, and the error path of the control, under which each
/// page procedure runs since the pages are procedures of the control.
struct WizardContext {
    SharedState& state;
    Prompts& prompts;
    ErrorPath errorPath;
    WizardFields& fields;
    CommandButtons& buttons;
    OQAutoSaveCtrl& autoSave;
    /// Shows a help topic in the help window while hot tips are on; nothing until a help window is given.
    std::function<void(int topic)> showHelpTopic;
    /// Where the capture buttons of pages 3 to 5 start a capture of members from worksheet cells; set by
    /// the control before its pages are made.
    MemberCapture* capture = nullptr;
    /// Opens the report data range dialog over the sheet, the wizard put away; the address comes back
    /// through the control's `restoreData`. Set by the control.
    std::function<void(Worksheet& sheet)> showDataRange;
    /// The builds, loads and checks that the data, rules and save pages start; set by the control once its
    /// pages are made.
    CubeWork* work = nullptr;
    /// The control's call-backs, which a dialog that a page opens holds as its `theControl` (the
    /// calculation editor redraws the calculation tree through it); set by the control.
    WizardCallbacks* callbacks = nullptr;
};

} // namespace quorlin

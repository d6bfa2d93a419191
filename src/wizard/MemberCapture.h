#pragma once

#include "dialogs/MemberRangeKinds.h"

#include <QPointer>

#include <array>
#include <functional>
#include <memory>

namespace quorlin {

class Dimension;
class ErrorContext;
class FrmWorksheets;
class MemberRangeDialog;
class Prompts;
class WizardCallbacks;
struct SharedState;
struct WizardFields;

/// The wizard's side of capturing members from worksheet cells: it owns the worksheet picker and the six
/// member range dialogs, one instance each, and runs the hand-over between them and the pages.
///
/// A capture button calls `start`; the picker's OK calls back `restoreDimension`, which opens the range
/// dialog that fits the number of chosen sheets (or builds the members from the sheet names at once); the
/// dialog's build calls back the page's `restore...`, which refreshes the page and calls
/// `unloadRangeDialog`. The host is told to put the wizard away when a capture starts and to bring it back
/// whenever a dialog hands control back.
///
/// What `rangeDialogKind` holds: 0 before the first capture, then 1 measures, 2 time, 3 a category served
/// by the multi-sheet dialog, 4 one served by the single-sheet dialog. It is never reset.
class MemberCapture {
public:
    /// `minimizeForm` and `restoreForm` reach the host. Everything given must outlive the capture.
    MemberCapture(SharedState& state, ErrorContext& errors, Prompts& prompts, WizardCallbacks& control,
                  WizardFields& fields, std::function<void()> minimizeForm);
    ~MemberCapture();
    MemberCapture(const MemberCapture&) = delete;
    MemberCapture& operator=(const MemberCapture&) = delete;

    /// Starts capture `kind` (1, 2 or 3; `categoryDimension` is read for 3 only): the host is told to put
    /// the wizard away and the picker shows. Without an open workbook the user is told so and the host
    /// brings the wizard back. Throws Error for another kind.
    void start(int kind, Dimension* categoryDimension = nullptr);
    /// Opens the range dialog for the dimension being captured, or builds its members from the chosen sheet
    /// names when it takes them as members; then hides the picker. With no capture under way it only hides
    /// the picker.
    void restoreDimension();
    /// The dimension that capture `kind` fills: measures and time are looked up in the cube, a category
    /// dimension is the one handed to the range dialog of that kind. Null when there is none.
    Dimension* capturedDimension(int kind) const;
    /// Closes the range dialog of `kind` (1 or 2; 3 and 4 both name the category pair) that serves
    /// `dimension`: the multi-sheet one when more than one sheet was chosen for it, else the single-sheet
    /// one. Closing a dialog that never opened does nothing.
    void unloadRangeDialog(int kind, const Dimension& dimension);
    /// Closes the picker and every range dialog, as the wizard does when it ends.
    void unloadAll();

    int rangeDialogKind() const { return m_rangeDialogKind; }
    /// Null while the picker is not loaded.
    FrmWorksheets* picker() const;
    /// The dialog of the kind, created on first use.
    MemberRangeDialog& rangeDialog(MemberRangeKind kind);
    /// Null until the dialog is first used.
    MemberRangeDialog* existingRangeDialog(MemberRangeKind kind) const;

private:
    /// The dialog pair that serves a capture kind, chosen by the number of sheets.
    static MemberRangeKind dialogKindFor(int kind, const Dimension& dimension);
    void unloadPicker();

    SharedState& m_state;
    ErrorContext& m_errors;
    Prompts& m_prompts;
    WizardCallbacks& m_control;
    WizardFields& m_fields;
    std::function<void()> m_minimizeForm;
    int m_rangeDialogKind = 0;
    /// The picker deletes itself when it closes.
    QPointer<FrmWorksheets> m_picker;
    std::array<std::unique_ptr<MemberRangeDialog>, 6> m_rangeDialogs;
    /// The category dimension last handed to each category dialog.
    Dimension* m_categoryMulti = nullptr;
    Dimension* m_categorySingle = nullptr;
};

} // namespace quorlin

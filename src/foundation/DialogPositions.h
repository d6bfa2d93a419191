#pragma once

#include <cstdint>

class QWidget;

namespace quorlin {

/// Where the capture dialogs, the large member editor and the help window reopen: where the user last left
/// them. A dialog calls restoreFormPos when it is created, in place of showing itself, and saveFormPos on
/// each way it closes. Dialogs of one kind share one remembered place, kept in the per-user settings under
/// "software\Pellowyn\Windows" in twips, as "Window", the kind's number and "Left", "Top", "Width" or
/// "Height". Neither throws for a setting that cannot be read or written: the dialog is then centred, or
/// its place is not remembered.

/// The kind of dialog whose place is remembered.
enum class FormTypes : std::int32_t {
    ftMeasures = 0,
    ftDataRange = 1,
    ftTime = 2,
    ftCategory = 3,
    /// The only kind whose size is remembered as well.
    ftBigDimEdit = 4,
    ftWorksheets = 5,
    ftHelp = 6,
};

inline constexpr int twipsPerPixel = 15;

/// Sizes (kind 4 only) and places the dialog, then shows it. On an axis without a remembered place the
/// dialog is centred on the primary screen; a remembered -1 leaves it where it is. A dialog that would
/// stick out past the right or bottom edge of the screen that holds most of it moves back flush with that
/// edge; one that would lie off every screen is centred instead.
void restoreFormPos(FormTypes aForm, QWidget& theForm);

/// Remembers the dialog's place: its outer top left corner, and for kind 4 its size without the frame,
/// which is what restoreFormPos gives back to it.
void saveFormPos(FormTypes aForm, const QWidget& theForm);

} // namespace quorlin

#pragma once

#include "platform/sheet/Range.h"

#include <QString>

namespace quorlin {

struct SharedState;

/// The form in which the cube records a worksheet range: its areas' absolute A1 addresses, in area order,
/// joined by "," ("$B$4:$R$4,$A$5:$A$17"), with no sheet name. The empty text stands for no range. The
/// text is always read back on the spreadsheet's active sheet, so callers activate the sheet it belongs
/// to first. The capture dialogs, the definition pages, the orientation, the data load and the rule
/// examination convert with these whenever they record or read a member range or a report range.
///
/// An unexpected error in these functions takes the error path of the state's error context, as a
/// procedure of the shared module "global", and the function gives its empty result; without an error
/// context it is thrown as an Error.

/// The address string of the range; empty for a null range.
QString rangeToString(const Range& aRange);

/// The range that the text names on the active sheet; null when the text is empty or its first field is.
/// A text ending in "," names the fields before it. Each field is read by itself and the areas are joined
/// in order, so a long list never reaches the spreadsheet as one reference. No active sheet, or a later
/// field that is no address (an empty one included), is an unexpected error; callers that only want to
/// know ask isValidRange first.
Range stringToRange(const SharedState& state, const QString& aString);

/// Whether stringToRange gives a range for the text. Never throws and reports nothing: false for the empty
/// text, a misspelt reference, a stray separator, or when no sheet is active.
bool isValidRange(const SharedState& state, const QString& aRange);

} // namespace quorlin

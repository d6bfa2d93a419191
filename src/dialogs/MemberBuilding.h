#pragma once

#include <QString>

namespace quorlin {

class Dimension;
class Prompts;
struct SharedState;

/// Makes a dimension's members from its member ranges: the work behind "New list" and "Add to list" of the
/// member range dialogs, and behind the wizard's capture from sheet names. It needs no window.
///
/// For each chosen sheet, in the chosen order, the sheet is activated and its own member range is read, or
/// the first recorded range when it has none (a dimension without chosen sheets reads that range on the
/// sheet it was recorded for). Each cell's displayed text, trimmed of blanks, names a member; empty cells,
/// cells of blanks and texts that the hierarchy already holds are skipped, and a name that the cube already
/// uses in a dimension is refused with a message while the building goes on. Category and time dimensions
/// get the first level "All " and their name when they have none; measures get a running number per sheet.
/// In sheet-names mode the sheet names are the only texts and no cell is read. The sheet that was active
/// before is active again at the end.

enum class MemberList {
    /// Every member goes first: "New list".
    New,
    /// The members stay and only new texts are added: "Add to list".
    Add,
};

enum class BuildOutcome {
    /// The members were made, up to where the first level refused one.
    Built,
    /// Nothing was read or changed: the dimension has no member range and is not in sheet-names mode. The
    /// user has been told to select a range.
    NoRange,
};

/// Builds through the spreadsheet of `state`; messages go to `prompts`. Throws Error when the dimension has
/// no hierarchy or a chosen sheet is missing from the active workbook.
BuildOutcome buildMembers(const SharedState& state, Dimension& dimension, MemberList list, Prompts& prompts);

inline const QString noRangeMessage =
    QStringLiteral("No range was selected from spreadsheet. Please, select a range or cancel the action.");

} // namespace quorlin

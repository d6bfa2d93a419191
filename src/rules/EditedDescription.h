#pragma once

namespace quorlin {

class CalculatedCell;

/// The description of a calculated cell once the calculation editor has had it: the captions of the
/// members its subcube pins, in subcube order, joined by ",", then " = " and the MDX formula itself. A cell
/// that pins no member keeps the description it had. Both ways of editing an existing calculation (the
/// calculation tree and the calculation check's Edit Rule) rewrite it so when the editor has closed,
/// whether or not anything was changed.
void describeEditedCell(CalculatedCell& cell);

} // namespace quorlin

#pragma once

#include "platform/sheet/Range.h"

#include <span>

namespace quorlin {

/// Whether a range lies wholly inside another, as the capture dialogs and the rule examination ask of a
/// selection or a referenced cell. The sheets are matched by name alone (two sheets of one name in
/// different workbooks pass that test), but the cells are then compared only on one and the same sheet,
/// so ranges of different workbooks never lie inside each other. A range that only overlaps is not inside.
/// Neither function throws.

/// True when `toBeFound` is not null and every one of its cells lies in some area of `toBeSearched`.
bool inRange(const Range& toBeFound, const Range& toBeSearched);

/// True when `toBeFound` lies inside at least one of the ranges, null ones skipped; false for none.
bool inRangeC(const Range& toBeFound, std::span<const Range> toBeSearched);

} // namespace quorlin

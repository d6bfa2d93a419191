#pragma once

#include "platform/cube/DataRange.h"
#include "platform/sheet/Range.h"

#include <QString>

#include <optional>

namespace quorlin {

class Dimension;
struct SharedState;

/// A sheet's default report range: the smallest rectangle that holds every dimension's label cells, so
/// that the figures between the label rows and columns lie inside it. The data and rules pages call
/// makeDataRangeForSheet when the cube has no report range for the sheet they show; the orientation reads
/// the labels of each dimension at memberRangeFor. getDataRange and makeDataRangeForSheet work on the
/// spreadsheet's active sheet, which callers make the sheet in question first. An unexpected error takes
/// the error path of the state's error context and gives the empty result (see AddressString.h).

/// The member range that stands for the dimension on the sheet: its own there, else its first recorded one
/// whatever sheet that was captured on (labels laid out alike on every sheet); nothing when it has none,
/// as the dimension whose members are the sheet names.
std::optional<DataRange> memberRangeFor(const Dimension& dimension, const QString& sheetName);

/// The rectangle from the topmost row and leftmost column of all the areas to their bottommost row and
/// rightmost column, on the active sheet; null when it holds no typed value and no formula, or when
/// `aRange` is null. Any row and column of the sheet can bound it. No active sheet is an unexpected error.
Range getDataRange(const SharedState& state, const Range& aRange);

/// The report range of `selSheet` built from the cube's member ranges, memberRangeFor each dimension, all
/// read on the active sheet. Nothing when no dimension has a range. Otherwise a range of that sheet whose
/// address is getDataRange of their union, or empty when that rectangle holds nothing; a non-empty one is
/// also recorded as the cube's report range of the sheet. No cube is an unexpected error.
std::optional<DataRange> makeDataRangeForSheet(SharedState& state, const QString& selSheet);

} // namespace quorlin

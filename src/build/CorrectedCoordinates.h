#pragma once

#include "foundation/Coordinates.h"
#include "platform/sheet/CellAddress.h"

#include <QString>

#include <optional>

namespace quorlin {

struct SharedState;

/// The coordinates of a report cell that the user corrected, for the sheet being loaded or compared. A
/// correction is kept by the cell's address alone ("$C$7"), so it applies to that address on every sheet;
/// but the dimension whose members are the sheet names always takes the member of the sheet at hand, which
/// `lookedUp` (the coordinates that the labels give the cell there) holds. Otherwise a correction made on
/// one sheet would carry that sheet's member to every other sheet, whose figures would then overwrite it.
///
/// Nothing when the cell has no correction.
std::optional<CellCoordinates> correctedCoordinates(const SharedState& state, const QString& address,
                                                    const CellCoordinates& lookedUp);
/// The same for the cell at `cell`; its address is spelled out only when there are corrections, since the
/// load and the check ask this of every figure.
std::optional<CellCoordinates> correctedCoordinates(const SharedState& state, CellAddress cell,
                                                    const CellCoordinates& lookedUp);
/// Whether the cell at `cell` has a correction, so that `correctedCoordinates` gives it some: a caller
/// that finds the members of other cells by a faster way than their coordinates asks this first.
bool hasCorrection(const SharedState& state, CellAddress cell);

} // namespace quorlin

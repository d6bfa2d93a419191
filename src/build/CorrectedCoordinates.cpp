/*
 * Looks up a report cell's address in the state's map of corrections and answers with a copy whose
 * sheet-name member is that of the sheet at hand. The overload taking a cell position spells out
 * the address and defers to the text overload. The yes-or-no test builds its key the same way, so
 * both agree on which cells are corrected.
 */
#include "build/CorrectedCoordinates.h"

#include "foundation/SharedState.h"
#include "platform/cube/Cube.h"

namespace quorlin {
namespace {

const Dimension* sheetNamesDimension(const Cube& cube)
{
    for (int index = 1; index <= cube.dimensionCount(); ++index)
        if (const Dimension* dimension = cube.dimension(index); dimension->useSheetNames())
            return dimension;
    return nullptr;
}

} // namespace

std::optional<CellCoordinates> correctedCoordinates(const SharedState& state, const QString& address,
                                                    const CellCoordinates& lookedUp)
{
    if (!state.correctedCoords)
        return std::nullopt;
    const auto found = state.correctedCoords->find(address);
    if (found == state.correctedCoords->end())
        return std::nullopt;
    // A copy, so that the member put in below never reaches the shared map.
    CellCoordinates coordinates = found->second;
    const Dimension* sheetNames = state.theCube ? sheetNamesDimension(*state.theCube) : nullptr;
    if (!sheetNames)
        return coordinates;
    // When the labels give no member here, an entry with just the dimension's name stands in, so
    // the stored sheet's member is dropped all the same.
    DataCell ownSheet{{}, sheetNames->name(), {}};
    if (const DataCell* ofSheet = lookedUp.of(sheetNames->name()))
        ownSheet = *ofSheet;
    std::vector<DataCell>& cells = coordinates.cells();
    bool replaced = false;
    // Runs on past a first match, so a duplicate entry is replaced too.
    for (DataCell& cell : cells)
        if (cell.dimension.compare(sheetNames->name(), Qt::CaseInsensitive) == 0) {
            cell = ownSheet;
            replaced = true;
        }
    if (!replaced)
        cells.push_back(ownSheet);
    return coordinates;
}

std::optional<CellCoordinates> correctedCoordinates(const SharedState& state, CellAddress cell,
                                                    const CellCoordinates& lookedUp)
{
    if (!state.correctedCoords || state.correctedCoords->empty())
        return std::nullopt;
    return correctedCoordinates(state, cellAddressText(cell), lookedUp);
}

bool hasCorrection(const SharedState& state, CellAddress cell)
{
    return state.correctedCoords && !state.correctedCoords->empty() &&
           state.correctedCoords->contains(cellAddressText(cell));
}

} // namespace quorlin

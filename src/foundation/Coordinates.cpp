#include "foundation/Coordinates.h"

#include <algorithm>

namespace quorlin {
namespace {

bool sameName(const QString& a, const QString& b)
{
    // The names are mostly given as the cube spells them; the exact comparison is the cheap one.
    return a == b || a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

const DataCell* CellCoordinates::of(const QString& dimension) const
{
    const auto found = std::find_if(m_cells.begin(), m_cells.end(), [&](const DataCell& cell) {
        return sameName(cell.dimension, dimension);
    });
    return found == m_cells.end() ? nullptr : &*found;
}

bool CellCoordinates::isComplete() const
{
    return std::all_of(m_cells.begin(), m_cells.end(),
                       [](const DataCell& cell) { return cell.isResolved(); });
}

void DimensionLocations::set(const DimensionLocation& location)
{
    const auto found =
        std::find_if(m_locations.begin(), m_locations.end(), [&](const DimensionLocation& known) {
            return sameName(known.dimension, location.dimension);
        });
    if (found != m_locations.end())
        *found = location;
    else
        m_locations.push_back(location);
}

const DimensionLocation* DimensionLocations::of(const QString& dimension) const
{
    const auto found =
        std::find_if(m_locations.begin(), m_locations.end(),
                     [&](const DimensionLocation& known) { return sameName(known.dimension, dimension); });
    return found == m_locations.end() ? nullptr : &*found;
}

} // namespace quorlin

/*
 * Tests containment by cutting away: an area of the range looked for starts as one uncovered
 * rectangle, each area of the searched range is subtracted from what is left, and the area is
 * covered once nothing remains. Both public functions deal with a null toBeFound themselves and
 * then share liesInside, which takes one range to search at a time.
 */
#include "foundation/RangeContainment.h"

#include "platform/sheet/Worksheet.h"

#include <vector>

namespace quorlin {
namespace {

/// The parts of `rect` outside `hole`: at most four rectangles, none overlapping.
std::vector<CellRect> subtract(const CellRect& rect, const CellRect& hole)
{
    const auto common = rect.intersected(hole);
    if (!common)
        return {rect};
    std::vector<CellRect> rest;
    // The strips above and below take the full width, those at the sides only the common rows, so
    // no cell lands in two pieces. Cutting rows 2 to 3, columns 2 to 3 out of rows 1 to 4, columns
    // 1 to 4 leaves row 1, row 4, and columns 1 and 4 of rows 2 to 3.
    if (rect.top < common->top)
        rest.push_back({rect.top, rect.left, common->top - 1, rect.right});
    if (common->bottom < rect.bottom)
        rest.push_back({common->bottom + 1, rect.left, rect.bottom, rect.right});
    if (rect.left < common->left)
        rest.push_back({common->top, rect.left, common->bottom, common->left - 1});
    if (common->right < rect.right)
        rest.push_back({common->top, common->right + 1, common->bottom, rect.right});
    return rest;
}

/// Whether the areas of `holes` together cover `rect`. Works on rectangles, so whole columns cost no more
/// than single cells.
bool covered(const CellRect& rect, const std::vector<CellRect>& holes)
{
    std::vector<CellRect> uncovered{rect};
    for (const CellRect& hole : holes) {
        std::vector<CellRect> next;
        for (const CellRect& part : uncovered) {
            for (const CellRect& piece : subtract(part, hole))
                next.push_back(piece);
        }
        uncovered = std::move(next);
        if (uncovered.empty())
            return true;
    }
    return false;
}

bool liesInside(const Range& toBeFound, const Range& toBeSearched)
{
    // The sheet of toBeFound is dereferenced here, so callers must rule out a null one first.
    if (toBeSearched.isNull() || toBeFound.worksheet()->name() != toBeSearched.worksheet()->name())
        return false;
    if (intersect(toBeSearched, toBeFound).isNull())
        return false;
    for (const CellRect& area : toBeFound.areas()) {
        if (!covered(area, toBeSearched.areas()))
            return false;
    }
    return true;
}

} // namespace

bool inRange(const Range& toBeFound, const Range& toBeSearched)
{
    return !toBeFound.isNull() && liesInside(toBeFound, toBeSearched);
}

bool inRangeC(const Range& toBeFound, std::span<const Range> toBeSearched)
{
    if (toBeFound.isNull())
        return false;
    for (const Range& candidate : toBeSearched) {
        if (liesInside(toBeFound, candidate))
            return true;
    }
    return false;
}

} // namespace quorlin

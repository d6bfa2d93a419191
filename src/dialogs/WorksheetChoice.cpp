/*
 * Stateless queries that read a cube, a workbook or a selection and keep nothing between calls.
 * Sheet names are compared with letter case throughout, and a dimension is recognised by its name.
 */
#include "dialogs/WorksheetChoice.h"

#include "foundation/RangeSpan.h"
#include "platform/cube/Cube.h"
#include "platform/sheet/Workbook.h"
#include "platform/sheet/Worksheet.h"

namespace quorlin {

Dimension* capturedDimension(const Cube* cube, int selectedDim, Dimension* aDim)
{
    switch (selectedDim) {
    case 1:
        return cube ? cube->measuresDimension() : nullptr;
    case 2:
        return cube ? cube->timeDimension() : nullptr;
    case 3:
        return aDim;
    default:
        return nullptr;
    }
}

std::vector<SheetEntry> listedSheets(const Workbook& workbook, const QStringList& chosen)
{
    const Worksheet* active = workbook.activeSheet();
    std::vector<SheetEntry> entries;
    for (const Worksheet* sheet : workbook.sheets()) {
        if (sheet->visibility() != SheetVisibility::Visible)
            continue;
        // With "Jan" chosen and "Feb" active, both entries come out selected. A chosen name that
        // matches no visible sheet has no effect, because entries are made from the sheets and not
        // from the chosen names.
        const bool selected =
            chosen.contains(sheet->name(), Qt::CaseSensitive) || (active && active->name() == sheet->name());
        entries.push_back({sheet->name(), selected});
    }
    return entries;
}

bool sheetNamesUsedElsewhere(const Cube& cube, const Dimension& dimension)
{
    for (int index = 1; index <= cube.dimensionCount(); ++index) {
        const Dimension* other = cube.dimension(index);
        // The dimension's own entry is passed over by name, so its own use of sheet names does not
        // count against it.
        if (other->name() != dimension.name() && other->useSheetNames())
            return true;
    }
    return false;
}

bool hasSheetNamed(const Workbook& workbook, const QString& sheetName)
{
    for (const Worksheet* sheet : workbook.sheets()) {
        if (sheet->name() == sheetName)
            return true;
    }
    return false;
}

bool isMemberSelection(const Range& target)
{
    return rangeColCount(target) == 1 || rangeRowCount(target) == 1;
}

} // namespace quorlin

/*
 * Collects the visible sheets of the active workbook and shows them in a list widget, selecting
 * those for which the current cube has a report range. The list is rebuilt from the workbook and
 * the cube at each call, so it keeps nothing from before.
 */
#include "wizard/pages/SheetLists.h"

#include "foundation/SharedState.h"
#include "platform/cube/Cube.h"
#include "platform/sheet/Application.h"
#include "platform/sheet/Workbook.h"
#include "platform/sheet/Worksheet.h"

#include <QListWidget>

namespace quorlin {

std::vector<Worksheet*> visibleSheets(const Application* excelApp, bool worksheetsOnly)
{
    std::vector<Worksheet*> visible;
    if (!excelApp || !excelApp->activeWorkbook())
        return visible;
    const Workbook& workbook = *excelApp->activeWorkbook();
    for (Worksheet* sheet : worksheetsOnly ? workbook.worksheets() : workbook.sheets())
        if (sheet->visibility() == SheetVisibility::Visible)
            visible.push_back(sheet);
    return visible;
}

int listSheetsWithReportRanges(QListWidget& list, const SharedState& state, bool worksheetsOnly)
{
    // Clearing deletes the old entries, so pointers to them must not be kept across a call.
    list.clear();
    int firstSelected = -1;
    for (const Worksheet* sheet : visibleSheets(state.excelApp, worksheetsOnly)) {
        // Passing the list as parent appends the entry and gives the list ownership. It also makes
        // count() - 1 the entry's own row: if only the second and third of three sheets have
        // ranges, the answer is 1.
        auto* entry = new QListWidgetItem(sheet->name(), &list);
        const bool hasRange = state.theCube->reportRange(sheet->name()).has_value();
        entry->setSelected(hasRange);
        if (hasRange && firstSelected < 0)
            firstSelected = list.count() - 1;
    }
    return firstSelected;
}

} // namespace quorlin

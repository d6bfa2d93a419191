/*
 * Keeps a list of sheet pointers parallel to the tabs, so a tab's index finds its sheet. Filling
 * the bar or marking a tab also emits currentChanged, so both raise m_showing, which makes
 * activateTab ignore the signal. Any other change of tab activates the sheet.
 */
#include "host/SheetTabs.h"

#include "platform/sheet/Workbook.h"
#include "platform/sheet/Worksheet.h"

#include <QScopedValueRollback>

#include <algorithm>

namespace quorlin {

SheetTabs::SheetTabs(QWidget* parent) : QTabBar(parent)
{
    setShape(QTabBar::RoundedSouth);
    setDrawBase(false);
    setExpanding(false);
    setUsesScrollButtons(true);
    setFocusPolicy(Qt::NoFocus);
    connect(this, &QTabBar::currentChanged, this, &SheetTabs::activateTab);
}

void SheetTabs::showWorkbook(Workbook* workbook)
{
    const QScopedValueRollback showing(m_showing, true);
    m_workbook = workbook;
    m_sheets.clear();
    while (count() > 0)
        removeTab(count() - 1);
    if (!workbook)
        return;
    for (Worksheet* sheet : workbook->sheets()) {
        if (sheet->visibility() != SheetVisibility::Visible)
            continue;
        // Skipped sheets get no entry here either, which keeps both indexes equal.
        m_sheets.emplace_back(sheet);
        addTab(sheet->name());
    }
}

Workbook* SheetTabs::workbook() const
{
    return m_workbook;
}

void SheetTabs::showSheet(const Worksheet* sheet)
{
    const QScopedValueRollback showing(m_showing, true);
    const int index = indexOf(sheet);
    // A sheet without a tab leaves the current tab as it is.
    if (index >= 0)
        setCurrentIndex(index);
}

Worksheet* SheetTabs::sheetAt(int index) const
{
    return index >= 0 && index < int(m_sheets.size()) ? m_sheets[index].data() : nullptr;
}

int SheetTabs::indexOf(const Worksheet* sheet) const
{
    const auto found = std::find(m_sheets.begin(), m_sheets.end(), sheet);
    // The pointer of a destroyed sheet reads as null, so a null `sheet` could match it; the check
    // returns -1 instead.
    return found == m_sheets.end() || !sheet ? -1 : int(found - m_sheets.begin());
}

void SheetTabs::activateTab(int index)
{
    if (m_showing)
        return;
    if (Worksheet* sheet = sheetAt(index))
        sheet->activate();
}

} // namespace quorlin

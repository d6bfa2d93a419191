#pragma once

#include <QPointer>
#include <QTabBar>

#include <vector>

namespace quorlin {

class Workbook;
class Worksheet;

/// The tabs below the grid: one for each visible sheet of the shown workbook, chart sheets included;
/// hidden and very hidden sheets have none. Choosing a tab activates its sheet, which the window then
/// shows; the window's own changes of tab activate nothing.
class SheetTabs : public QTabBar {
    Q_OBJECT

public:
    explicit SheetTabs(QWidget* parent = nullptr);

    /// Makes the tabs of `workbook`'s visible sheets; null leaves none.
    void showWorkbook(Workbook* workbook);
    Workbook* workbook() const;
    /// Marks the tab of `sheet` as the current one, without activating it.
    void showSheet(const Worksheet* sheet);
    /// The sheet of a tab; null for an index without one.
    Worksheet* sheetAt(int index) const;
    /// The tab of `sheet`; -1 for a sheet without one.
    int indexOf(const Worksheet* sheet) const;

private:
    void activateTab(int index);

    QPointer<Workbook> m_workbook;
    std::vector<QPointer<Worksheet>> m_sheets;
    bool m_showing = false;
};

} // namespace quorlin

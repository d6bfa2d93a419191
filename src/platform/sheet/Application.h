#pragma once

#include "platform/sheet/Range.h"
#include "platform/sheet/WorkbookData.h"
// Complete, so that the signals can carry the sheet.
#include "platform/sheet/Worksheet.h"

#include <QObject>

#include <memory>
#include <vector>

namespace quorlin {

class Workbook;

/// The spreadsheet program as the wizard sees it: the open workbooks, the active one, the selection and the
/// selection events. Everything runs on the user-interface thread.
class Application : public QObject {
    Q_OBJECT

public:
    enum class Cursor { Default, Wait };

    Application();
    ~Application() override;

    /// Opens a workbook file, or activates it when it is open already, and makes it the active workbook.
    /// Throws Error, with a message for the user, when the file cannot be read; what was open stays open.
    Workbook* open(const QString& path);
    /// Adds a workbook made by the program and makes it active.
    Workbook* add(WorkbookData data, const QString& name = {});
    const std::vector<std::unique_ptr<Workbook>>& workbooks() const { return m_workbooks; }

    /// Null when no workbook is open.
    Workbook* activeWorkbook() const { return m_activeWorkbook; }
    Worksheet* activeSheet() const;
    /// The active sheet's selection; null when no workbook is open.
    Range selection() const;
    Range activeCell() const;

    /// An address on the active sheet ("B4", "$A$5:$A$17", several joined by ","), one qualified by a sheet
    /// of the active workbook ("North!B4", "'South East'!$B$4"), or a defined name. Null for anything else.
    Range range(const QString& reference) const;
    Range cells(int row, int column) const;

    /// While off, the window does not repaint.
    bool screenUpdating() const { return m_screenUpdating; }
    void setScreenUpdating(bool on);
    /// While off, closing a workbook asks nothing. Ours never asks, since it never saves.
    bool displayAlerts() const { return m_displayAlerts; }
    void setDisplayAlerts(bool on) { m_displayAlerts = on; }
    Cursor cursor() const { return m_cursor; }
    void setCursor(Cursor cursor);

signals:
    /// Raised once a selection is made: on release of the mouse, on a key move, and when code selects.
    void sheetSelectionChange(Worksheet* sheet, const Range& target);
    void workbookOpened(Workbook* workbook);
    /// The workbook is still whole; it is deleted after this.
    void workbookClosing(Workbook* workbook);
    /// The active workbook or its active sheet changed; null when none is left.
    void activeSheetChanged(Worksheet* sheet);
    void screenUpdatingChanged(bool on);
    void cursorChanged(Cursor cursor);

private:
    friend class Workbook;
    friend class Worksheet;
    void setActiveWorkbook(Workbook* workbook);
    void closeWorkbook(Workbook* workbook);
    /// Application::range, with a sheet of its own in place of the active one.
    Range resolve(const QString& reference, Worksheet* context) const;
    QString newWorkbookName();

    std::vector<std::unique_ptr<Workbook>> m_workbooks;
    Workbook* m_activeWorkbook = nullptr;
    bool m_screenUpdating = true;
    bool m_displayAlerts = true;
    Cursor m_cursor = Cursor::Default;
    int m_newWorkbooks = 0;
};

} // namespace quorlin

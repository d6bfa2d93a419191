#pragma once

#include "platform/sheet/CellText.h"
#include "platform/sheet/WorkbookData.h"

#include <QObject>

#include <memory>
#include <vector>

namespace quorlin {

class Application;
class Worksheet;

/// An open workbook: its sheets in order, and what they share (texts, styles, number formats, names).
class Workbook : public QObject {
    Q_OBJECT

public:
    /// `path` is empty for a workbook that the program made; `name` is what the window shows for it.
    Workbook(Application* application, WorkbookData data, const QString& path, const QString& name);
    ~Workbook() override;

    Application* application() const { return m_application; }
    QString path() const { return m_path; }
    QString name() const { return m_name; }

    /// Every sheet, chart sheets included.
    std::vector<Worksheet*> sheets() const;
    /// The sheets that hold cells.
    std::vector<Worksheet*> worksheets() const;
    /// The sheet of that name, letter case aside; null when there is none.
    Worksheet* sheet(const QString& name) const;
    Worksheet* activeSheet() const { return m_activeSheet; }

    /// Makes this the application's active workbook; a closed workbook never becomes active again.
    void activate();
    /// Closes the workbook without saving; it is deleted once control returns to the event loop.
    void close();
    /// False from the moment that the workbook starts to close, before `workbookClosing` is raised. A
    /// closed workbook lingers until it is deleted, and a pointer to it stays set until then: whoever may
    /// meet one after events ran asks this.
    bool isOpen() const { return m_open; }

    const WorkbookData& data() const { return m_data; }
    const CellText& cellText() const { return m_cellText; }
    /// The index of a style like `base` but with the fill `fill`, added when the workbook has none.
    std::uint32_t styleWithFill(std::uint32_t base, std::optional<QRgb> fill);
    /// Adds `text` to the shared texts and gives its index.
    std::uint32_t addString(const QString& text);

private:
    friend class Application;
    friend class Worksheet;
    void setActiveSheet(Worksheet* sheet);
    Worksheet* adoptSheet(SheetData sheet);

    Application* m_application;
    QString m_path;
    QString m_name;
    /// Sheets are moved out of here into `m_sheets`.
    WorkbookData m_data;
    CellText m_cellText;
    std::vector<std::unique_ptr<Worksheet>> m_sheets;
    Worksheet* m_activeSheet = nullptr;
    bool m_open = true;
};

} // namespace quorlin

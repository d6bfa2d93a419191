/*
 * Takes over the data read for a workbook, turns each SheetData into a Worksheet that it owns, and
 * picks the active one. After that it answers look-ups over the sheets and extends the shared
 * tables of styles and strings. Those tables only grow here, so an index that a cell already holds
 * keeps its meaning. Activating and closing are handed on to the Application.
 */
#include "platform/sheet/Workbook.h"

#include "platform/sheet/Application.h"
#include "platform/sheet/Worksheet.h"

#include <algorithm>

namespace quorlin {

Workbook::Workbook(Application* application, WorkbookData data, const QString& path, const QString& name)
    : m_application(application), m_path(path), m_name(name), m_data(std::move(data)), m_cellText(m_data)
{
    std::vector<SheetData> sheets = std::move(m_data.sheets);
    m_data.sheets.clear();
    // Adopting in order keeps positions equal to those in the old vector, which `activeSheet` and
    // DefinedName::sheet count by. From here on `m_data.sheets` stays empty.
    for (SheetData& sheet : sheets)
        adoptSheet(std::move(sheet));
    const int active = std::clamp(m_data.activeSheet, 0, int(m_sheets.size()) - 1);
    m_activeSheet = m_sheets.empty() ? nullptr : m_sheets[active].get();
    // A hidden sheet gives way to the first visible one; when none is visible, it stays active.
    if (m_activeSheet && m_activeSheet->visibility() != SheetVisibility::Visible) {
        for (const auto& sheet : m_sheets) {
            if (sheet->visibility() == SheetVisibility::Visible) {
                m_activeSheet = sheet.get();
                break;
            }
        }
    }
}

Workbook::~Workbook() = default;

Worksheet* Workbook::adoptSheet(SheetData sheet)
{
    m_sheets.push_back(std::make_unique<Worksheet>(this, std::move(sheet)));
    return m_sheets.back().get();
}

std::vector<Worksheet*> Workbook::sheets() const
{
    std::vector<Worksheet*> all;
    for (const auto& sheet : m_sheets)
        all.push_back(sheet.get());
    return all;
}

std::vector<Worksheet*> Workbook::worksheets() const
{
    std::vector<Worksheet*> withCells;
    for (const auto& sheet : m_sheets) {
        if (sheet->kind() == SheetKind::Worksheet)
            withCells.push_back(sheet.get());
    }
    return withCells;
}

Worksheet* Workbook::sheet(const QString& name) const
{
    for (const auto& sheet : m_sheets) {
        if (sheet->name().compare(name, Qt::CaseInsensitive) == 0)
            return sheet.get();
    }
    return nullptr;
}

void Workbook::activate()
{
    m_application->setActiveWorkbook(this);
}

void Workbook::close()
{
    m_application->closeWorkbook(this);
}

void Workbook::setActiveSheet(Worksheet* sheet)
{
    if (m_activeSheet == sheet)
        return;
    // Stored before the signal, so that a handler asking for activeSheet() gets the new sheet. A
    // workbook in the background changes without a signal.
    m_activeSheet = sheet;
    if (m_application->activeWorkbook() == this)
        emit m_application->activeSheetChanged(sheet);
}

std::uint32_t Workbook::styleWithFill(std::uint32_t base, std::optional<QRgb> fill)
{
    CellStyle wanted = base < m_data.styles.size() ? m_data.styles[base] : CellStyle{};
    wanted.fill = fill;
    // Compares whole styles, so filling many like cells with one colour adds a single entry. A
    // `base` outside the table counts as the default style.
    const auto found = std::find(m_data.styles.begin(), m_data.styles.end(), wanted);
    if (found != m_data.styles.end())
        return std::uint32_t(found - m_data.styles.begin());
    m_data.styles.push_back(wanted);
    return std::uint32_t(m_data.styles.size() - 1);
}

std::uint32_t Workbook::addString(const QString& text)
{
    m_data.strings.push_back(text);
    return std::uint32_t(m_data.strings.size() - 1);
}

} // namespace quorlin

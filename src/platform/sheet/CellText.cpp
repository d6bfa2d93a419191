/*
 * Turns a cell into its displayed text according to its type. Numbers and texts go through the
 * number format of the cell's style, while truth values and errors bypass it. Parsed formats are
 * kept by their index in the workbook's list.
 */
#include "platform/sheet/CellText.h"

namespace quorlin {

CellText::CellText(const WorkbookData& workbook) : m_workbook(workbook) {}

NumberFormat::Text CellText::of(const Cell& cell) const
{
    switch (cell.type) {
    case CellType::Empty:
        return {};
    case CellType::Number:
        return formatOf(cell).format(cell.number, m_workbook.date1904);
    case CellType::Text:
        return formatOf(cell).format(m_workbook.strings.at(cell.string));
    case CellType::Boolean:
        return {cell.number != 0 ? QStringLiteral("TRUE") : QStringLiteral("FALSE"), std::nullopt};
    case CellType::Error:
        return {m_workbook.strings.at(cell.string), std::nullopt};
    }
    return {};
}

const NumberFormat& CellText::formatOf(const Cell& cell) const
{
    // A style index out of range falls back to format 0.
    const std::uint32_t index =
        cell.style < m_workbook.styles.size() ? m_workbook.styles[cell.style].numberFormat : 0;
    // Grows the cache to match the workbook's list; formats parsed earlier keep their places.
    if (m_formats.size() < m_workbook.numberFormats.size())
        m_formats.resize(m_workbook.numberFormats.size());
    auto& format = m_formats.at(index < m_formats.size() ? index : 0);
    if (!format)
        format.emplace(m_workbook.numberFormats.at(index < m_formats.size() ? index : 0));
    return *format;
}

} // namespace quorlin

#pragma once

#include "platform/sheet/CellAddress.h"
#include "platform/sheet/WorkbookData.h"

#include <QString>

#include <algorithm>
#include <utility>
#include <vector>

namespace quorlin {

/// A sheet of text cells: pairs of address and text.
struct TextSheet {
    QString name;
    std::vector<std::pair<QString, QString>> cells;
};

/// A workbook of text sheets, the first one active.
inline WorkbookData textWorkbook(const std::vector<TextSheet>& sheets)
{
    WorkbookData data;
    for (const TextSheet& textSheet : sheets) {
        SheetData sheet;
        sheet.name = textSheet.name;
        for (const auto& [at, text] : textSheet.cells) {
            const CellAddress address = *parseCellAddress(at);
            Cell cell;
            cell.row = std::uint32_t(address.row);
            cell.column = std::uint16_t(address.column);
            cell.type = CellType::Text;
            cell.string = std::uint32_t(data.strings.size());
            data.strings.push_back(text);
            sheet.cells.push_back(cell);
        }
        std::sort(sheet.cells.begin(), sheet.cells.end(), [](const Cell& a, const Cell& b) {
            return std::pair(a.row, a.column) < std::pair(b.row, b.column);
        });
        data.sheets.push_back(std::move(sheet));
    }
    return data;
}

} // namespace quorlin

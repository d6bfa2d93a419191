#pragma once

#include "platform/sheet/CellAddress.h"
#include "platform/sheet/WorkbookData.h"
#include "support/SheetFixture.h"

#include <QString>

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
            sheet.cells.push_back(textAt(address.row, address.column, std::uint32_t(data.strings.size())));
            data.strings.push_back(text);
        }
        sortByPosition(sheet.cells);
        data.sheets.push_back(std::move(sheet));
    }
    return data;
}

} // namespace quorlin

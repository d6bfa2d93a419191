#pragma once

#include "platform/sheet/NumberFormat.h"
#include "platform/sheet/WorkbookData.h"

#include <optional>
#include <vector>

namespace quorlin {

/// The displayed text of a workbook's cells. Parses each number format once, when it is first needed.
class CellText {
public:
    /// `workbook` must outlive this object.
    explicit CellText(const WorkbookData& workbook);

    /// What the spreadsheet shows in the cell: "35,746", "TRUE", "#DIV/0!"; empty for an empty cell.
    NumberFormat::Text of(const Cell& cell) const;

private:
    const NumberFormat& formatOf(const Cell& cell) const;

    const WorkbookData& m_workbook;
    mutable std::vector<std::optional<NumberFormat>> m_formats;
};

} // namespace quorlin

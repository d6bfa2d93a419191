#pragma once

#include "host/AxisGeometry.h"
#include "platform/sheet/WorkbookData.h"

#include <QRect>

#include <optional>
#include <vector>

namespace quorlin {

/// A row height in points as pixels on a 96-dpi screen.
int rowHeightPixels(double points);
/// A column width as the file stores it (digits of the default 11-point font, padding included) as pixels.
int columnWidthPixels(double characters);

/// The pixel geometry of one sheet: where its rows and columns lie, which are hidden, and which cells are
/// merged into one. Positions are in pixels from the sheet's top left corner. Built from the sheet's data
/// when the grid shows it.
class SheetLayout {
public:
    explicit SheetLayout(const SheetData& sheet);

    const AxisGeometry& rows() const { return m_rows; }
    const AxisGeometry& columns() const { return m_columns; }

    /// The pixels that `cells` cover on the sheet.
    QRect rectOf(const CellRect& cells) const;
    /// The cell under a pixel of the sheet, clamped to the sheet.
    CellAddress cellAt(QPoint pixel) const;

    const std::vector<CellRect>& merges() const { return m_merges; }
    /// The merged area that holds `cell`; nothing for a cell outside every merge.
    std::optional<CellRect> mergeAt(CellAddress cell) const;
    /// The cell itself, or the whole merged area that it belongs to.
    CellRect cellOrMerge(CellAddress cell) const;
    /// `rect` grown until no merged area sticks out of it, as the spreadsheet grows a selection.
    CellRect coverMerges(CellRect rect) const;

private:
    AxisGeometry m_rows;
    AxisGeometry m_columns;
    std::vector<CellRect> m_merges;
};

} // namespace quorlin

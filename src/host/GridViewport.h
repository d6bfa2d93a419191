#pragma once

#include "host/SheetLayout.h"

#include <QPoint>
#include <QRect>
#include <QSize>

namespace quorlin {

/// What the grid's headers measure: their height, and the width of a digit of their font.
struct HeaderMetrics {
    int height = 20;
    int digitWidth = 7;
};

/// The part of a sheet that the grid shows: the column headers along the top, the row headers down the
/// left, and the cells from a scroll offset on. Maps the widget's pixels to cells and back, so that
/// painting, the mouse and the keys agree on where each cell is. A value made afresh for each paint and
/// each mouse event; cheap to copy.
class GridViewport {
public:
    enum class Region { Corner, ColumnHeader, RowHeader, Cell };
    struct Hit {
        Region region = Region::Cell;
        /// The cell under the point, clamped to the sheet: of a header, only its row or its column counts.
        CellAddress cell;
    };

    /// `scroll` is the sheet pixel shown at the top left of the cells.
    GridViewport(const SheetLayout& layout, QSize size, QPoint scroll, HeaderMetrics metrics = {});

    const SheetLayout& layout() const { return *m_layout; }
    QPoint scroll() const { return m_scroll; }
    int headerWidth() const { return m_headerWidth; }
    int headerHeight() const { return m_metrics.height; }
    /// Where the cells are drawn, in widget pixels.
    QRect cellArea() const;

    Hit hitAt(QPoint point) const;
    /// The widget pixels of `cells`, which may lie partly or wholly outside the cell area.
    QRect screenRect(const CellRect& cells) const;
    /// The rows and columns of which at least one pixel shows.
    CellRect visibleCells() const;
    /// The scroll offset that brings as much of `cells` into view as fits, its top left corner first;
    /// the present one when it shows already.
    QPoint scrollToShow(const CellRect& cells) const;

private:
    const SheetLayout* m_layout;
    QSize m_size;
    QPoint m_scroll;
    HeaderMetrics m_metrics;
    int m_headerWidth = 0;
};

} // namespace quorlin

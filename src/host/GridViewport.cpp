#include "host/GridViewport.h"

#include <algorithm>

namespace quorlin {
namespace {

int digitsOf(int number)
{
    int digits = 1;
    for (; number >= 10; number /= 10)
        ++digits;
    return digits;
}

/// The offset along one axis that shows `start` to `end` (sheet pixels) in a window of `size`.
int offsetToShow(int offset, int size, int start, int end)
{
    if (start < offset || end - start > size)
        return start;
    if (end > offset + size)
        return end - size;
    return offset;
}

} // namespace

GridViewport::GridViewport(const SheetLayout& layout, QSize size, QPoint scroll, HeaderMetrics metrics)
    : m_layout(&layout), m_size(size), m_scroll(scroll), m_metrics(metrics)
{
    // Wide enough for the numbers of the rows in view, and never narrower than three digits, so that the
    // headers move only when the rows reach the thousands.
    const int lastRow = layout.rows().indexAt(scroll.y() + std::max(size.height() - m_metrics.height, 0));
    m_headerWidth = std::max(digitsOf(lastRow), 3) * m_metrics.digitWidth + 10;
}

QRect GridViewport::cellArea() const
{
    return QRect(m_headerWidth, m_metrics.height, std::max(m_size.width() - m_headerWidth, 0),
                 std::max(m_size.height() - m_metrics.height, 0));
}

GridViewport::Hit GridViewport::hitAt(QPoint point) const
{
    const QPoint sheet = point - cellArea().topLeft() + m_scroll;
    const CellAddress cell = m_layout->cellAt(sheet);
    const bool inColumnHeaders = point.y() < m_metrics.height;
    const bool inRowHeaders = point.x() < m_headerWidth;
    if (inColumnHeaders && inRowHeaders)
        return {Region::Corner, cell};
    if (inColumnHeaders)
        return {Region::ColumnHeader, cell};
    if (inRowHeaders)
        return {Region::RowHeader, cell};
    return {Region::Cell, cell};
}

QRect GridViewport::screenRect(const CellRect& cells) const
{
    return m_layout->rectOf(cells).translated(cellArea().topLeft() - m_scroll);
}

CellRect GridViewport::visibleCells() const
{
    const QRect area = cellArea();
    const CellAddress first = m_layout->cellAt(m_scroll);
    const CellAddress last =
        m_layout->cellAt(m_scroll + QPoint(std::max(area.width() - 1, 0), std::max(area.height() - 1, 0)));
    return {first.row, first.column, last.row, last.column};
}

QPoint GridViewport::scrollToShow(const CellRect& cells) const
{
    const QRect area = cellArea();
    const QRect wanted = m_layout->rectOf(cells);
    return {offsetToShow(m_scroll.x(), area.width(), wanted.left(), wanted.left() + wanted.width()),
            offsetToShow(m_scroll.y(), area.height(), wanted.top(), wanted.top() + wanted.height())};
}

} // namespace quorlin

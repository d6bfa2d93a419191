/*
 * Connects a scrollable Qt widget to a worksheet: turns mouse and key events into SelectionEditor
 * calls, paints the result and keeps the scroll bars in step. A gesture first changes the editor
 * and repaints; commit then hands the selection to the sheet, on release of the button or after a
 * key move that changed it. The sheet's selectionChange signal comes back to showSheetSelection,
 * which resets the editor unless the change is the grid's own. Layout, editor and used rectangle
 * belong to the current sheet and are replaced together in setSheet; view() must not be called
 * without a layout.
 */
#include "host/SheetGrid.h"

#include "host/GridPainter.h"
#include "platform/sheet/Range.h"
#include "platform/sheet/Worksheet.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>

#include <algorithm>

namespace quorlin {
namespace {

constexpr int autoScrollInterval = 40;

SelectionEditor::Unit unitOf(GridViewport::Region region)
{
    switch (region) {
    case GridViewport::Region::Corner:
        return SelectionEditor::Unit::Sheet;
    case GridViewport::Region::ColumnHeader:
        return SelectionEditor::Unit::Columns;
    case GridViewport::Region::RowHeader:
        return SelectionEditor::Unit::Rows;
    case GridViewport::Region::Cell:
        break;
    }
    return SelectionEditor::Unit::Cells;
}

struct KeyMove {
    SelectionEditor::Move move;
    bool toEdge = false;
};

// An empty result leaves the key to the base class, as for Ctrl with PageUp. Select All is tested
// before the key itself, since its shortcut depends on the platform.
std::optional<KeyMove> keyMoveOf(const QKeyEvent& event)
{
    using Move = SelectionEditor::Move;
    const bool control = event.modifiers() & Qt::ControlModifier;
    if (event.matches(QKeySequence::SelectAll))
        return KeyMove{Move::All};
    switch (event.key()) {
    case Qt::Key_Left:
        return KeyMove{Move::Left, control};
    case Qt::Key_Right:
        return KeyMove{Move::Right, control};
    case Qt::Key_Up:
        return KeyMove{Move::Up, control};
    case Qt::Key_Down:
        return KeyMove{Move::Down, control};
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return KeyMove{event.modifiers() & Qt::ShiftModifier ? Move::Up : Move::Down};
    case Qt::Key_PageUp:
        return control ? std::nullopt : std::optional(KeyMove{Move::PageUp});
    case Qt::Key_PageDown:
        return control ? std::nullopt : std::optional(KeyMove{Move::PageDown});
    case Qt::Key_Home:
        return KeyMove{control ? Move::SheetStart : Move::RowStart};
    case Qt::Key_End:
        return control ? std::optional(KeyMove{Move::LastCell}) : std::nullopt;
    default:
        return std::nullopt;
    }
}

} // namespace

SheetGrid::SheetGrid(QWidget* parent) : QAbstractScrollArea(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(true);
    // Qt no longer clears the background before a paint, so paintEvent has to cover the whole
    // viewport, also when there is no sheet.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    m_autoScroll.setInterval(autoScrollInterval);
    connect(&m_autoScroll, &QTimer::timeout, this, &SheetGrid::autoScroll);
}

SheetGrid::~SheetGrid() = default;

void SheetGrid::setSheet(Worksheet* sheet)
{
    // m_sheet can be null while the former sheet's layout is still held; a call with null then has
    // to go on and clear it.
    if (sheet == m_sheet && (sheet || !m_layout))
        return;
    // Has to come before the scroll bars are changed below, as it reads the offset from them.
    if (m_sheet)
        rememberScroll(m_sheet);
    for (const auto& connection : m_connections)
        disconnect(connection);
    m_connections.clear();
    m_dragging = false;
    m_autoScroll.stop();
    m_hoveredComment.reset();
    // The editor points to the layout, so it goes first.
    m_editor.reset();
    m_layout.reset();
    m_sheet = sheet;
    if (sheet) {
        // Layout, used rectangle and editor have to be in place before the scrolling below, which
        // reads all three.
        m_layout = std::make_unique<SheetLayout>(sheet->data());
        m_usedRect = sheet->usedRect();
        m_editor = std::make_unique<SelectionEditor>(*sheet, *m_layout);
        m_connections = {
            connect(sheet, &Worksheet::selectionChange, this, &SheetGrid::showSheetSelection),
            connect(sheet, &Worksheet::cellsChanged, this,
                    [this] {
                        m_usedRect = m_sheet->usedRect();
                        viewport()->update();
                    }),
        };
        const auto remembered = m_scrollOf.find(sheet);
        if (remembered != m_scrollOf.end()) {
            scrollTo(remembered->second);
        } else {
            scrollTo({0, 0});
            scrollToShow(m_layout->cellOrMerge(m_editor->activeCell()));
        }
    } else {
        horizontalScrollBar()->setRange(0, 0);
        verticalScrollBar()->setRange(0, 0);
    }
    viewport()->update();
    emit shownSelectionChanged();
}

// The destroyed connection is made once per entry and kept out of m_connections, so it outlasts a
// change of sheet.
void SheetGrid::rememberScroll(Worksheet* sheet)
{
    const auto [at, added] = m_scrollOf.insert_or_assign(sheet, scrollOffset());
    // A closed sheet's address may come back as another's.
    if (added)
        connect(sheet, &QObject::destroyed, this, [this, sheet] { m_scrollOf.erase(sheet); });
}

Worksheet* SheetGrid::sheet() const
{
    return m_sheet;
}

std::vector<CellRect> SheetGrid::shownAreas() const
{
    return m_editor ? m_editor->areas() : std::vector<CellRect>{};
}

CellAddress SheetGrid::shownActiveCell() const
{
    return m_editor ? m_editor->activeCell() : CellAddress{};
}

HeaderMetrics SheetGrid::headerMetrics() const
{
    return {fontMetrics().height() + 6, fontMetrics().horizontalAdvance(u'0')};
}

GridViewport SheetGrid::view() const
{
    return GridViewport(*m_layout, viewport()->size(), scrollOffset(), headerMetrics());
}

QPoint SheetGrid::scrollOffset() const
{
    return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

void SheetGrid::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(viewport());
    if (!m_sheet || !m_layout) {
        painter.fillRect(viewport()->rect(), palette().window());
        return;
    }
    const GridMarks marks{m_editor->areas(), m_editor->activeCell(), m_hoveredComment};
    const GridViewport grid = view();
    GridPainter(painter, grid, *m_sheet, marks).paint();
}

void SheetGrid::mousePressEvent(QMouseEvent* event)
{
    if (!m_sheet || event->button() != Qt::LeftButton)
        return;
    setFocus(Qt::MouseFocusReason);
    const GridViewport grid = view();
    const GridViewport::Hit hit = grid.hitAt(event->position().toPoint());
    const CellRect visible = grid.visibleCells();
    CellAddress cell = hit.cell;
    // A header's row or column becomes active where it meets the first row or column in view.
    if (hit.region == GridViewport::Region::ColumnHeader)
        cell.row = visible.top;
    else if (hit.region == GridViewport::Region::RowHeader)
        cell.column = visible.left;
    else if (hit.region == GridViewport::Region::Corner)
        cell = m_editor->activeCell();
    m_editor->press(unitOf(hit.region), cell, event->modifiers() & Qt::ShiftModifier,
                    event->modifiers() & Qt::ControlModifier);
    m_dragging = true;
    m_pointer = event->position().toPoint();
    viewport()->update();
    emit shownSelectionChanged();
}

void SheetGrid::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_sheet)
        return;
    if (m_dragging && (event->buttons() & Qt::LeftButton))
        dragTo(event->position().toPoint());
    else
        hover(event->position().toPoint());
}

void SheetGrid::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_dragging || event->button() != Qt::LeftButton)
        return;
    m_dragging = false;
    m_autoScroll.stop();
    commit();
}

void SheetGrid::dragTo(QPoint point)
{
    m_pointer = point;
    const GridViewport grid = view();
    const CellAddress before = m_editor->movingCorner();
    m_editor->dragTo(grid.hitAt(point).cell);
    if (!grid.cellArea().contains(point))
        m_autoScroll.start();
    else
        m_autoScroll.stop();
    if (m_editor->movingCorner() != before) {
        viewport()->update();
        emit shownSelectionChanged();
    }
}

void SheetGrid::autoScroll()
{
    if (!m_dragging || !m_sheet) {
        m_autoScroll.stop();
        return;
    }
    const GridViewport grid = view();
    const QRect area = grid.cellArea();
    // The step grows with the distance beyond the edge, counted in whole tens of pixels. With a
    // unit of 20, 5 pixels outside gives 20, and 25 pixels gives 2 * 20 / 4 + 20 = 30.
    const auto stepFor = [](int outside, int unit) {
        return outside == 0 ? 0 : outside / 10 * unit / 4 + unit;
    };
    const int left = std::min(m_pointer.x() - area.left(), 0);
    const int right = std::max(m_pointer.x() - area.right(), 0);
    const int up = std::min(m_pointer.y() - area.top(), 0);
    const int down = std::max(m_pointer.y() - area.bottom(), 0);
    const int columnWidth = m_layout->columns().defaultSize();
    const int rowHeight = m_layout->rows().defaultSize();
    const QPoint step((right ? stepFor(right, columnWidth) : -stepFor(-left, columnWidth)),
                      (down ? stepFor(down, rowHeight) : -stepFor(-up, rowHeight)));
    scrollTo(scrollOffset() + step);
    // Held outside the cells, the pointer picks the cell at the edge that it is beyond.
    const QPoint inside(std::clamp(m_pointer.x(), area.left(), area.right()),
                        std::clamp(m_pointer.y(), area.top(), area.bottom()));
    // Needs a new view, since grid still has the offset from before the scroll.
    m_editor->dragTo(view().hitAt(inside).cell);
    viewport()->update();
    emit shownSelectionChanged();
}

void SheetGrid::hover(QPoint point)
{
    const GridViewport::Hit hit = view().hitAt(point);
    std::optional<CellAddress> hovered;
    if (hit.region == GridViewport::Region::Cell) {
        // A merged area's comment is looked up at its top left cell, so hovering over another part
        // of the area finds it too.
        const CellAddress cell = m_layout->cellOrMerge(hit.cell).topLeft();
        if (m_sheet->comment(cell))
            hovered = cell;
    }
    if (hovered != m_hoveredComment) {
        m_hoveredComment = hovered;
        viewport()->update();
    }
}

bool SheetGrid::viewportEvent(QEvent* event)
{
    // No move event comes once the pointer has left, so the hovered comment would stay marked
    // without this.
    if (event->type() == QEvent::Leave && m_hoveredComment) {
        m_hoveredComment.reset();
        viewport()->update();
    }
    return QAbstractScrollArea::viewportEvent(event);
}

void SheetGrid::keyPressEvent(QKeyEvent* event)
{
    const std::optional<KeyMove> key = keyMoveOf(*event);
    if (!m_sheet || m_dragging || !key) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    // Shift with Return or Enter has already turned the move from down to up, so it must not
    // extend as well.
    const bool extend = event->modifiers() & Qt::ShiftModifier && event->key() != Qt::Key_Return &&
                        event->key() != Qt::Key_Enter;
    const int pageHeight = view().cellArea().height();
    const int rowBefore = m_editor->movingCorner().row;
    const bool changed = m_editor->move(key->move, key->toEdge, extend, pageHeight);
    if (key->move == SelectionEditor::Move::PageUp || key->move == SelectionEditor::Move::PageDown) {
        const AxisGeometry& rows = m_layout->rows();
        // Scrolls by as many pixels as the corner moved, which keeps it at its place on the
        // screen: when it goes from 200 to 600 in the sheet, the view goes 400 down. The offset
        // stops at 0, and scrollToShow below brings the corner into view if it is still outside.
        const int shift = rows.position(m_editor->movingCorner().row) - rows.position(rowBefore);
        scrollTo(scrollOffset() + QPoint(0, shift));
    }
    // Runs even when nothing changed, so a key brings the corner back into view after scrolling
    // away.
    scrollToShow(m_layout->cellOrMerge(m_editor->movingCorner()));
    viewport()->update();
    if (changed) {
        emit shownSelectionChanged();
        commit();
    }
}

void SheetGrid::commit()
{
    const QPointer<Worksheet> sheet = m_sheet;
    if (!sheet)
        return;
    // While this is set, showSheetSelection takes a selection signal with the same areas as the
    // editor's for the grid's own, and leaves the editor and the scroll offset alone.
    m_committing = true;
    // A handler of the selection event may close the workbook, and with it this sheet.
    const std::vector<CellRect> areas = m_editor->areas();
    // The areas are passed from a copy because setSheet, when a handler calls it, destroys the
    // editor that holds them.
    sheet->select(areas, m_editor->activeCell());
    m_committing = false;
}

void SheetGrid::showSheetSelection(const Range& target)
{
    if (!m_sheet || target.worksheet() != m_sheet)
        return;
    // The areas are compared too, because a handler may select something else while the commit is
    // still running; the grid then has to follow that.
    const bool fromThisGrid = m_committing && target.areas() == m_editor->areas();
    if (!fromThisGrid) {
        // A selection made elsewhere ends the drag, so the later release of the button does not
        // commit over it.
        m_dragging = false;
        m_autoScroll.stop();
        m_editor->reset(m_sheet->selection().areas(), m_sheet->activeCell());
        scrollToShow(target.areas().front());
    }
    viewport()->update();
    emit shownSelectionChanged();
}

void SheetGrid::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    if (m_layout)
        updateScrollRanges(scrollOffset());
}

void SheetGrid::scrollContentsBy(int /*dx*/, int /*dy*/)
{
    if (m_layout && !m_scrolling)
        updateScrollRanges(scrollOffset());
    viewport()->update();
}

void SheetGrid::scrollTo(QPoint offset)
{
    offset = {std::max(offset.x(), 0), std::max(offset.y(), 0)};
    // Ranges come first, because a scroll bar cuts a value to its present range.
    updateScrollRanges(offset);
    // Setting the horizontal bar calls scrollContentsBy while the vertical one still has its old
    // value. Without the flag, the ranges would be worked out again from that old value and could
    // cut off the new one.
    const QScopedValueRollback scrolling(m_scrolling, true);
    horizontalScrollBar()->setValue(offset.x());
    verticalScrollBar()->setValue(offset.y());
}

void SheetGrid::scrollToShow(const CellRect& cells)
{
    // Scrolling down to the thousands widens the row headers, which can push the cells out of view again;
    // the second pass makes room for the wider headers.
    for (int pass = 0; pass < 2; ++pass) {
        const QPoint wanted = view().scrollToShow(cells);
        if (wanted == scrollOffset())
            break;
        scrollTo(wanted);
    }
}

// Lets each bar reach the end of the used cells or half a page past the given offset, whichever is
// further, so the range grows as the user scrolls on. With a page of 600, an offset of 1000 and
// data ending at 800, the maximum is 1300, unless the sheet ends sooner.
void SheetGrid::updateScrollRanges(QPoint scroll)
{
    const QRect area = view().cellArea();
    const CellRect data = m_usedRect.value_or(CellRect::of({1, 1}));
    const auto update = [](QScrollBar* bar, const AxisGeometry& axis, int usedEnd, int offset, int page) {
        const int furthest = std::max(axis.extent() - page, 0);
        const int wanted = std::max(axis.position(usedEnd + 1), offset + page / 2);
        bar->setRange(0, std::clamp(wanted, 0, furthest));
        bar->setPageStep(page);
        bar->setSingleStep(axis.defaultSize());
    };
    update(horizontalScrollBar(), m_layout->columns(), data.right, scroll.x(), area.width());
    update(verticalScrollBar(), m_layout->rows(), data.bottom, scroll.y(), area.height());
}

} // namespace quorlin

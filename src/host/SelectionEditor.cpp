/*
 * Keeps the selection as a list of areas and three cells: the active one, the fixed anchor and the
 * moving corner. press starts an area or extends the last one, dragTo moves its corner, and both
 * build it with rectFor, which spans anchor to corner in the current unit. move asks moveStart for
 * the edge to leave from, then target for the destination. The area being changed is the last in
 * the list; reset and press leave at least one there, so dragTo and move use back() directly.
 */
#include "host/SelectionEditor.h"

#include "host/DataEdge.h"
#include "platform/sheet/Worksheet.h"

#include <algorithm>

namespace quorlin {
namespace {

constexpr CellRect wholeSheet{1, 1, maxRows, maxColumns};

// An area from row 1 to maxRows counts as whole columns even when it was picked as cells, so later
// Shift moves keep it at full height.
SelectionEditor::Unit unitOf(const CellRect& area)
{
    const bool allRows = area.top == 1 && area.bottom == maxRows;
    const bool allColumns = area.left == 1 && area.right == maxColumns;
    if (allRows && allColumns)
        return SelectionEditor::Unit::Sheet;
    if (allRows)
        return SelectionEditor::Unit::Columns;
    if (allColumns)
        return SelectionEditor::Unit::Rows;
    return SelectionEditor::Unit::Cells;
}

std::optional<Direction> directionOf(SelectionEditor::Move move)
{
    switch (move) {
    case SelectionEditor::Move::Left:
        return Direction::Left;
    case SelectionEditor::Move::Right:
        return Direction::Right;
    case SelectionEditor::Move::Up:
    case SelectionEditor::Move::PageUp:
        return Direction::Up;
    case SelectionEditor::Move::Down:
    case SelectionEditor::Move::PageDown:
        return Direction::Down;
    default:
        return std::nullopt;
    }
}

} // namespace

SelectionEditor::SelectionEditor(Worksheet& sheet, const SheetLayout& layout)
    : m_sheet(&sheet), m_layout(&layout)
{
    reset(sheet.selection().areas(), sheet.activeCell());
}

void SelectionEditor::reset(const std::vector<CellRect>& areas, CellAddress activeCell)
{
    m_areas = areas.empty() ? std::vector<CellRect>{CellRect::of(activeCell)} : areas;
    m_active = activeCell;
    m_anchor = activeCell;
    const CellRect& last = m_areas.back();
    m_unit = unitOf(last);
    // The corner goes opposite the active cell. In rows 2 to 5 and columns 2 to 4, an active cell
    // at row 2, column 2 gives the corner row 5, column 4; one at row 5, column 4 gives row 2,
    // column 2.
    m_corner = {activeCell.row > last.top ? last.top : last.bottom,
                activeCell.column > last.left ? last.left : last.right};
}

CellRect SelectionEditor::rectFor(CellAddress corner) const
{
    const int top = std::min(m_anchor.row, corner.row);
    const int bottom = std::max(m_anchor.row, corner.row);
    const int left = std::min(m_anchor.column, corner.column);
    const int right = std::max(m_anchor.column, corner.column);
    switch (m_unit) {
    case Unit::Rows:
        return {top, 1, bottom, maxColumns};
    case Unit::Columns:
        return {1, left, maxRows, right};
    case Unit::Sheet:
        return wholeSheet;
    case Unit::Cells:
        break;
    }
    // Takes in merged areas that the rectangle would otherwise cut through, so the result can
    // reach beyond both anchor and corner.
    return m_layout->coverMerges({top, left, bottom, right});
}

void SelectionEditor::press(Unit unit, CellAddress cell, bool extend, bool add)
{
    m_unit = unit;
    m_corner = cell;
    // Anchor and active cell stay, but the unit is that of the new press: Shift on a row header
    // turns the last area into whole rows from the anchor's row to this one.
    if (extend && !m_areas.empty()) {
        m_areas.back() = rectFor(cell);
        return;
    }
    m_anchor = cell;
    m_active = unit == Unit::Cells ? m_layout->cellOrMerge(cell).topLeft() : cell;
    if (add)
        m_areas.push_back(rectFor(cell));
    else
        m_areas = {rectFor(cell)};
}

void SelectionEditor::dragTo(CellAddress cell)
{
    m_corner = cell;
    m_areas.back() = rectFor(cell);
}

// When extending, the start is the area's edge on the corner's side of the anchor, so a move back
// towards the anchor shrinks the area. With the anchor at row 3, an area of rows 3 to 5 and no
// merged or hidden cells, Up starts at row 5 and leaves rows 3 to 4. Without extending, Down from
// an active cell merged over rows 2 to 4 starts at row 4 and so leaves the merge.
CellAddress SelectionEditor::moveStart(Move move, bool extend) const
{
    const CellRect edges = extend ? m_areas.back() : m_layout->cellOrMerge(m_active);
    CellAddress from = extend ? m_corner : m_active;
    const bool cornerBelow = m_corner.row >= m_anchor.row;
    const bool cornerRight = m_corner.column >= m_anchor.column;
    switch (move) {
    case Move::Down:
    case Move::PageDown:
        from.row = extend && !cornerBelow ? edges.top : edges.bottom;
        break;
    case Move::Up:
    case Move::PageUp:
        from.row = extend && cornerBelow ? edges.bottom : edges.top;
        break;
    case Move::Right:
        from.column = extend && !cornerRight ? edges.left : edges.right;
        break;
    case Move::Left:
        from.column = extend && cornerRight ? edges.right : edges.left;
        break;
    default:
        break;
    }
    return from;
}

CellAddress SelectionEditor::target(Move move, bool toEdge, CellAddress from, int pageHeight) const
{
    const AxisGeometry& rows = m_layout->rows();
    const AxisGeometry& columns = m_layout->columns();
    const auto shownOr = [](int index, int otherwise) { return index > 0 ? index : otherwise; };
    const std::optional<Direction> direction = directionOf(move);
    if (direction && toEdge && move != Move::PageUp && move != Move::PageDown)
        return edgeOfData(*m_sheet, from, *direction);
    switch (move) {
    case Move::Left:
        return {from.row, shownOr(columns.shownFrom(from.column - 1, -1), from.column)};
    case Move::Right:
        return {from.row, shownOr(columns.shownFrom(from.column + 1, 1), from.column)};
    case Move::Up:
        return {shownOr(rows.shownFrom(from.row - 1, -1), from.row), from.column};
    case Move::Down:
        return {shownOr(rows.shownFrom(from.row + 1, 1), from.row), from.column};
    case Move::PageUp: {
        // Pages go by pixels, at least one, so row heights count. From a hidden landing row the
        // search runs back towards the start.
        const int row = rows.indexAt(rows.position(from.row) - std::max(pageHeight, 1));
        return {shownOr(rows.shownFrom(row, 1), from.row), from.column};
    }
    case Move::PageDown: {
        const int row = rows.indexAt(rows.position(from.row) + std::max(pageHeight, 1));
        return {shownOr(rows.shownFrom(row, -1), from.row), from.column};
    }
    case Move::RowStart:
        return {from.row, shownOr(columns.shownFrom(1, 1), 1)};
    case Move::SheetStart:
        return {shownOr(rows.shownFrom(1, 1), 1), shownOr(columns.shownFrom(1, 1), 1)};
    case Move::LastCell: {
        const auto used = m_sheet->usedRect();
        return used ? used->bottomRight() : CellAddress{1, 1};
    }
    case Move::All:
        break;
    }
    return from;
}

bool SelectionEditor::move(Move move, bool toEdge, bool extend, int pageHeight)
{
    const std::vector<CellRect> areasBefore = m_areas;
    const CellAddress activeBefore = m_active;
    if (move == Move::All) {
        m_unit = Unit::Sheet;
        m_areas = {wholeSheet};
    } else if (extend) {
        m_corner = target(move, toEdge, moveStart(move, true), pageHeight);
        m_areas.back() = rectFor(m_corner);
    } else {
        const CellAddress to = target(move, toEdge, moveStart(move, false), pageHeight);
        const CellRect area = m_layout->cellOrMerge(to);
        m_unit = Unit::Cells;
        m_active = m_anchor = m_corner = area.topLeft();
        m_areas = {area};
    }
    // A corner that moved without changing the areas, such as sideways with whole rows selected,
    // counts as no change.
    return m_areas != areasBefore || m_active != activeBefore;
}

} // namespace quorlin

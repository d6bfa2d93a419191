#pragma once

#include "host/SheetLayout.h"

#include <vector>

namespace quorlin {

class Worksheet;

/// The selection of the sheet in the grid while the user makes it: its areas in the order they were made,
/// the active cell, and the corner that Shift moves. The grid feeds it presses, drags and key moves, and
/// hands the result to Worksheet::select once a gesture ends; nothing here raises an event.
class SelectionEditor {
public:
    /// What a press picks: cells; whole rows or columns, from the headers; the whole sheet, from the corner.
    enum class Unit { Cells, Rows, Columns, Sheet };
    enum class Move { Left, Right, Up, Down, PageUp, PageDown, RowStart, SheetStart, LastCell, All };

    /// Both must outlive the editor; it starts with the sheet's recorded selection.
    SelectionEditor(Worksheet& sheet, const SheetLayout& layout);

    /// Takes over a selection recorded on the sheet.
    void reset(const std::vector<CellRect>& areas, CellAddress activeCell);
    const std::vector<CellRect>& areas() const { return m_areas; }
    CellAddress activeCell() const { return m_active; }
    /// The corner that Shift moves, which the grid keeps in view after a key.
    CellAddress movingCorner() const { return m_corner; }

    /// A press of the mouse. `cell` is the one under the pointer; for a header, its row or column and the
    /// row or column in view at the top or left, which becomes the active cell. `extend` is Shift: the last
    /// area then reaches from the active cell to `cell`. `add` is Ctrl: a new area follows the others.
    void press(Unit unit, CellAddress cell, bool extend, bool add);
    /// The pointer moved to `cell` with the button held: the area being made reaches there.
    void dragTo(CellAddress cell);

    /// A key move. `toEdge` (Ctrl) makes an arrow go to the edge of the data; `extend` (Shift) moves the
    /// corner rather than the active cell; `pageHeight` is the height of the cells in view, in pixels.
    /// False when nothing changed.
    bool move(Move move, bool toEdge, bool extend, int pageHeight);

private:
    CellRect rectFor(CellAddress corner) const;
    /// Where a move goes from `from`, a shown cell; `from` itself when it cannot go.
    CellAddress target(Move move, bool toEdge, CellAddress from, int pageHeight) const;
    /// The cell that a move starts from: the moving edge of the area when extending, otherwise the edge of
    /// the active cell's merged area in the direction of the move.
    CellAddress moveStart(Move move, bool extend) const;

    Worksheet* m_sheet;
    const SheetLayout* m_layout;
    std::vector<CellRect> m_areas;
    CellAddress m_active{1, 1};
    /// The fixed corner of the area being made; the active cell, or a cell of its merged area.
    CellAddress m_anchor{1, 1};
    CellAddress m_corner{1, 1};
    Unit m_unit = Unit::Cells;
};

} // namespace quorlin

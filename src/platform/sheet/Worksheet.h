#pragma once

#include "platform/sheet/Range.h"
#include "platform/sheet/WorkbookData.h"

#include <QObject>

#include <span>

namespace quorlin {

class Workbook;

/// A sheet of an open workbook: its cells, as read and never recalculated, the marks that the program adds
/// (fills and comments), and the user's selection. Chart sheets are sheets too, without cells.
class Worksheet : public QObject {
    Q_OBJECT

public:
    Worksheet(Workbook* workbook, SheetData data);

    Workbook* workbook() const { return m_workbook; }
    const SheetData& data() const { return m_data; }

    QString name() const { return m_data.name; }
    void setName(const QString& name);
    SheetKind kind() const { return m_data.kind; }
    SheetVisibility visibility() const { return m_data.visibility; }
    void setVisibility(SheetVisibility visibility);

    /// Makes this the active sheet of its workbook, and the workbook the active one. Raises no selection
    /// event.
    void activate();
    bool isActive() const;
    /// Its workbook has not been closed (see Workbook::isOpen).
    bool isOpen() const;

    /// The stored cell, or null for a cell that the file does not hold.
    const Cell* cellAt(CellAddress address) const;
    /// The stored cells from row `first` to row `last`, in order.
    std::span<const Cell> cellsOfRows(int first, int last) const;
    CellValue value(CellAddress address) const;
    QString text(CellAddress address) const;
    /// Of a formula cell, with its leading "="; empty for any other.
    QString formula(CellAddress address) const;
    const CellStyle& style(CellAddress address) const;
    /// The colour that a section of the cell's number format names, such as [Red].
    std::optional<QRgb> textColor(CellAddress address) const;
    /// The rectangle from A1 to the last row and column that hold a cell; null on an empty sheet.
    std::optional<CellRect> usedRect() const;

    Range cells(int row, int column) { return Range(this, CellRect::of({row, column})); }
    /// An A1 address on this sheet, several joined by ",", or a defined name of the workbook or the sheet.
    /// Null for anything else.
    Range range(const QString& address);

    const Comment* comment(CellAddress address) const;
    void setComment(const Comment& comment);
    void removeComment(CellAddress address);
    void setFill(CellAddress address, std::optional<QRgb> fill);

    /// The selection and its active cell; A1 when nothing was selected.
    Range selection() { return Range(this, m_selection); }
    CellAddress activeCell() const { return m_activeCell; }
    /// Records the selection and raises `selectionChange`, then the application's `sheetSelectionChange`.
    /// A sheet of a closed workbook raises nothing.
    void select(const std::vector<CellRect>& areas, CellAddress activeCell);

    /// Copies the sheet into a new workbook, which becomes the active one; the copy is its only sheet.
    Worksheet* copyToNewWorkbook() const;

signals:
    void selectionChange(const Range& target);
    /// Fills or comments of these cells changed.
    void cellsChanged(const CellRect& cells);

private:
    void buildRowIndex() const;
    Cell& cellForWriting(CellAddress address);

    Workbook* m_workbook;
    SheetData m_data;
    /// For row r, its cells start at m_rowStart[r] in m_data.cells; one more entry than rows.
    mutable std::vector<std::uint32_t> m_rowStart;
    std::vector<CellRect> m_selection;
    CellAddress m_activeCell{1, 1};
};

} // namespace quorlin

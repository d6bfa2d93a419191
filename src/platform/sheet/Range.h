#pragma once

#include "platform/sheet/CellAddress.h"
#include "platform/sheet/CellValue.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace quorlin {

class Worksheet;
struct Cell;
struct Comment;

/// Cells of one sheet: one or more rectangular areas, kept in the order they were given. A range without a
/// sheet or without areas is null, the spreadsheet's Nothing; so is one whose workbook has started to
/// close (see Workbook::isOpen), though the workbook lingers until it is deleted.
///
/// A range costs by the cells that its sheet holds, not by its size: a whole column is as cheap as its
/// labels.
class Range {
public:
    Range() = default;
    Range(Worksheet* sheet, const CellRect& area);
    Range(Worksheet* sheet, std::vector<CellRect> areas);

    bool isNull() const;
    explicit operator bool() const { return !isNull(); }
    Worksheet* worksheet() const { return m_sheet; }

    const std::vector<CellRect>& areas() const { return m_areas; }
    int areaCount() const { return int(m_areas.size()); }
    /// The area of 0-based `index` as a range of its own.
    Range area(int index) const;

    /// The areas' absolute addresses joined by ",": "$B$4:$R$4,$A$5:$A$17".
    QString address() const;
    /// The first area's top row and left column.
    int row() const;
    int column() const;
    /// The cells of all areas, an overlap counted twice.
    qint64 count() const;
    /// The first area's rows and columns.
    int rowCount() const;
    int columnCount() const;
    /// The first cell of the first area, and the last cell (bottom right) of the first area.
    CellAddress firstCell() const;
    CellAddress lastCell() const;

    Range entireRow() const;
    Range entireColumn() const;

    /// Of the first cell.
    CellValue value() const;
    /// The displayed text, as its number format makes it.
    QString text() const;
    /// "=B5*B6" for a formula; the value as typed for any other cell; empty for an empty one.
    QString formula() const;
    bool hasFormula() const;

    /// Each stored, non-empty cell inside the areas, area by area, row by row.
    void forEachUsedCell(const std::function<void(const Cell&)>& visit) const;
    /// The cells that hold a typed value or a formula, as single-cell areas in reading order; null when there
    /// are none.
    Range constants() const;
    Range formulas() const;

    /// Selects the range on its sheet, the first cell active, and raises the selection events.
    void select() const;

    /// Of the first cell.
    const Comment* comment() const;
    void addComment(const QString& text, bool visible = false, double width = 144) const;
    void clearComments() const;
    /// The fill of the first cell as a palette index, or colorIndexNone.
    int interiorColorIndex() const;
    /// Fills every cell of the range with a palette colour; colorIndexNone removes the fill.
    void setInteriorColorIndex(int colorIndex) const;

    friend bool operator==(const Range& a, const Range& b);

private:
    QPointer<Worksheet> m_sheet;
    std::vector<CellRect> m_areas;
};

/// The spreadsheet's Union: `a`'s areas followed by `b`'s. A null side gives the other; ranges of different
/// sheets give a null range.
Range unite(const Range& a, const Range& b);
/// The spreadsheet's Intersect: the areas that both share, or a null range.
Range intersect(const Range& a, const Range& b);

} // namespace quorlin

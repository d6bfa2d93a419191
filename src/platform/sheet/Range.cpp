/*
 * Answers questions about a set of cells, and changes their fills and comments, by passing the
 * work to the sheet; the range itself holds just a guarded pointer to the sheet and a list of
 * rectangles. Methods that go to the sheet check `isNull` first and then return an empty result or
 * do nothing, while those that only measure the areas need no sheet. Questions about a single cell
 * go to the top left of the first area. Areas are never merged or sorted, so overlapping ones
 * yield their common cells more than once.
 */
#include "platform/sheet/Range.h"

#include "platform/sheet/Palette.h"
#include "platform/sheet/Worksheet.h"

#include <QStringList>

namespace quorlin {
namespace {

/// The cells of `areas` that pass `keep`, one area each, in reading order.
std::vector<CellRect> usedCells(const Range& range, bool (*keep)(const Cell&))
{
    std::vector<CellRect> found;
    range.forEachUsedCell([&](const Cell& cell) {
        if (keep(cell))
            found.push_back(CellRect::of(cell.address()));
    });
    return found;
}

} // namespace

Range::Range(Worksheet* sheet, const CellRect& area) : m_sheet(sheet), m_areas{area} {}

Range::Range(Worksheet* sheet, std::vector<CellRect> areas) : m_sheet(sheet), m_areas(std::move(areas)) {}

bool Range::isNull() const
{
    // The pointer clears itself when the sheet is deleted, so it is tested before `isOpen` is
    // called through it.
    return !m_sheet || m_areas.empty() || !m_sheet->isOpen();
}

Range Range::area(int index) const
{
    if (index < 0 || index >= areaCount())
        return {};
    return Range(m_sheet, m_areas[index]);
}

QString Range::address() const
{
    QStringList addresses;
    for (const CellRect& area : m_areas)
        addresses << rectAddressText(area);
    return addresses.join(',');
}

int Range::row() const
{
    return m_areas.empty() ? 0 : m_areas.front().top;
}

int Range::column() const
{
    return m_areas.empty() ? 0 : m_areas.front().left;
}

// A1:B2 with B2:C3 gives 4 + 4 = 8, though only 7 cells differ.
qint64 Range::count() const
{
    qint64 cells = 0;
    for (const CellRect& area : m_areas)
        cells += area.cellCount();
    return cells;
}

int Range::rowCount() const
{
    return m_areas.empty() ? 0 : m_areas.front().rowCount();
}

int Range::columnCount() const
{
    return m_areas.empty() ? 0 : m_areas.front().columnCount();
}

CellAddress Range::firstCell() const
{
    return m_areas.empty() ? CellAddress{} : m_areas.front().topLeft();
}

CellAddress Range::lastCell() const
{
    return m_areas.empty() ? CellAddress{} : m_areas.front().bottomRight();
}

Range Range::entireRow() const
{
    std::vector<CellRect> rows;
    for (const CellRect& area : m_areas)
        rows.push_back({area.top, 1, area.bottom, maxColumns});
    return Range(m_sheet, std::move(rows));
}

Range Range::entireColumn() const
{
    std::vector<CellRect> columns;
    for (const CellRect& area : m_areas)
        columns.push_back({1, area.left, maxRows, area.right});
    return Range(m_sheet, std::move(columns));
}

CellValue Range::value() const
{
    return isNull() ? CellValue{} : m_sheet->value(firstCell());
}

QString Range::text() const
{
    return isNull() ? QString() : m_sheet->text(firstCell());
}

QString Range::formula() const
{
    if (isNull())
        return {};
    if (hasFormula())
        return m_sheet->formula(firstCell());
    const CellValue value = m_sheet->value(firstCell());
    switch (value.type) {
    case CellType::Empty:
        return {};
    case CellType::Number:
        // 15 significant digits hide binary rounding: 0.1 + 0.2 gives "0.3". A date comes out as
        // its serial number.
        return QString::number(value.number, 'g', 15);
    case CellType::Boolean:
        return value.number != 0 ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case CellType::Text:
    case CellType::Error:
        return value.text;
    }
    return {};
}

bool Range::hasFormula() const
{
    const Cell* cell = isNull() ? nullptr : m_sheet->cellAt(firstCell());
    return cell && cell->hasFormula();
}

void Range::forEachUsedCell(const std::function<void(const Cell&)>& visit) const
{
    if (isNull())
        return;
    for (const CellRect& area : m_areas) {
        // Walks the cells that the sheet stores for these rows and drops those outside the
        // columns, so the empty part of a large area costs nothing.
        for (const Cell& cell : m_sheet->cellsOfRows(area.top, area.bottom)) {
            if (cell.type != CellType::Empty && int(cell.column) >= area.left &&
                int(cell.column) <= area.right)
                visit(cell);
        }
    }
}

Range Range::constants() const
{
    auto found = usedCells(*this, [](const Cell& cell) { return !cell.hasFormula(); });
    return found.empty() ? Range() : Range(m_sheet, std::move(found));
}

Range Range::formulas() const
{
    auto found = usedCells(*this, [](const Cell& cell) { return cell.hasFormula(); });
    return found.empty() ? Range() : Range(m_sheet, std::move(found));
}

void Range::select() const
{
    if (!isNull())
        m_sheet->select(m_areas, firstCell());
}

const Comment* Range::comment() const
{
    return isNull() ? nullptr : m_sheet->comment(firstCell());
}

void Range::addComment(const QString& text, bool visible, double width) const
{
    if (isNull())
        return;
    Comment comment;
    // Only the first cell gets the comment, however large the range is.
    comment.cell = firstCell();
    comment.text = text;
    comment.visible = visible;
    comment.width = width;
    m_sheet->setComment(comment);
}

void Range::clearComments() const
{
    if (isNull())
        return;
    for (const CellRect& area : m_areas) {
        // The addresses are gathered first so that `removeComment` does not run while the loop is
        // still walking the comments.
        std::vector<CellAddress> doomed;
        for (const Comment& comment : m_sheet->data().comments) {
            if (area.contains(comment.cell))
                doomed.push_back(comment.cell);
        }
        for (const CellAddress cell : doomed)
            m_sheet->removeComment(cell);
    }
}

int Range::interiorColorIndex() const
{
    if (isNull())
        return colorIndexNone;
    const auto fill = m_sheet->style(firstCell()).fill;
    // The nearest index and not the one set: after index 25 this gives 11, the first entry with
    // that colour.
    return fill ? nearestColorIndex(*fill) : colorIndexNone;
}

void Range::setInteriorColorIndex(int colorIndex) const
{
    if (isNull())
        return;
    // Any index outside 1 to 56 gives nothing here, as colorIndexNone does, and so removes the
    // fill.
    const std::optional<QRgb> fill = paletteColor(colorIndex);
    for (const CellRect& area : m_areas) {
        // Goes by position and not through `forEachUsedCell`, which would pass over the empty
        // cells.
        for (int row = area.top; row <= area.bottom; ++row) {
            for (int column = area.left; column <= area.right; ++column)
                m_sheet->setFill({row, column}, fill);
        }
    }
}

bool operator==(const Range& a, const Range& b)
{
    // Order counts: A1,B2 is not equal to B2,A1, even though the cells are the same.
    return a.m_sheet == b.m_sheet && a.m_areas == b.m_areas;
}

Range unite(const Range& a, const Range& b)
{
    // This lets a loop build a union up from a null Range; with both sides null the result is null
    // too.
    if (a.isNull())
        return b;
    if (b.isNull())
        return a;
    if (a.worksheet() != b.worksheet())
        return {};
    std::vector<CellRect> areas = a.areas();
    areas.insert(areas.end(), b.areas().begin(), b.areas().end());
    return Range(a.worksheet(), std::move(areas));
}

Range intersect(const Range& a, const Range& b)
{
    if (a.isNull() || b.isNull() || a.worksheet() != b.worksheet())
        return {};
    std::vector<CellRect> common;
    for (const CellRect& first : a.areas()) {
        for (const CellRect& second : b.areas()) {
            // A1:C3 and B2:D4 share B2:C3; a cell that lies in two areas of one side comes out
            // once for each pair.
            if (const auto both = first.intersected(second))
                common.push_back(*both);
        }
    }
    return common.empty() ? Range() : Range(a.worksheet(), std::move(common));
}

} // namespace quorlin

/*
 * Answers questions about single cells and rows from one vector sorted by row, then column, and
 * writes fills, comments and the selection. Reads go through cellsOfRows(), which finds a row by
 * an index built at first use, and cellAt(), which searches within that row. Cells hold only
 * indices for texts and styles, so their values are looked up in the owning Workbook. Inserting a
 * cell drops the row index and makes earlier Cell pointers and spans invalid.
 */
#include "platform/sheet/Worksheet.h"

#include "platform/sheet/Application.h"
#include "platform/sheet/Workbook.h"

#include <algorithm>

namespace quorlin {
namespace {

// The order of `cells` itself, row before column; the binary searches are right only while the
// vector keeps it.
bool before(const Cell& cell, CellAddress address)
{
    return cell.row != std::uint32_t(address.row) ? cell.row < std::uint32_t(address.row)
                                                  : cell.column < std::uint16_t(address.column);
}

const CellStyle defaultStyle;

} // namespace

Worksheet::Worksheet(Workbook* workbook, SheetData data) : m_workbook(workbook), m_data(std::move(data))
{
    m_activeCell = m_data.activeCell.isValid() ? m_data.activeCell : CellAddress{1, 1};
    m_selection = {CellRect::of(m_activeCell)};
}

void Worksheet::setName(const QString& name)
{
    m_data.name = name;
}

void Worksheet::setVisibility(SheetVisibility visibility)
{
    m_data.visibility = visibility;
}

void Worksheet::activate()
{
    // The sheet goes first, so that the workbook already has it as its active sheet when it
    // becomes the active workbook.
    m_workbook->setActiveSheet(this);
    m_workbook->activate();
}

bool Worksheet::isActive() const
{
    return m_workbook->application()->activeSheet() == this;
}

bool Worksheet::isOpen() const
{
    return m_workbook->isOpen();
}

void Worksheet::buildRowIndex() const
{
    // Cells in rows 1, 1 and 3 give the starts 0, 0, 2, 2, 3 for rows 0 to 4. The empty row 2
    // starts where row 3 does, and the extra entry for row 4 marks the end of row 3. Without cells
    // there are still two entries, so the index counts as built.
    const std::uint32_t rows = m_data.cells.empty() ? 0 : m_data.cells.back().row;
    m_rowStart.assign(rows + 2, 0);
    std::uint32_t at = 0;
    for (std::uint32_t row = 0; row <= rows + 1; ++row) {
        while (at < m_data.cells.size() && m_data.cells[at].row < row)
            ++at;
        m_rowStart[row] = at;
    }
}

std::span<const Cell> Worksheet::cellsOfRows(int first, int last) const
{
    if (m_rowStart.empty())
        buildRowIndex();
    // The last row with a cell: five entries mean row 3. Limiting `last` to it keeps `last + 1`
    // inside the index, and on an empty sheet it is 0, which leaves no rows.
    const int lastStored = int(m_rowStart.size()) - 2;
    first = std::max(first, 1);
    last = std::min(last, lastStored);
    if (first > last)
        return {};
    const std::uint32_t begin = m_rowStart[first];
    const std::uint32_t end = m_rowStart[last + 1];
    return {m_data.cells.data() + begin, end - begin};
}

const Cell* Worksheet::cellAt(CellAddress address) const
{
    const auto row = cellsOfRows(address.row, address.row);
    const auto found = std::lower_bound(row.begin(), row.end(), address, before);
    // The search stops at the first cell not left of the wanted column, which may lie further
    // right, hence the second check.
    return found != row.end() && found->column == address.column ? &*found : nullptr;
}

CellValue Worksheet::value(CellAddress address) const
{
    const Cell* cell = cellAt(address);
    if (!cell)
        return {};
    CellValue value{cell->type, cell->number, {}};
    // `string` has a meaning for these two types only; an index outside the table throws
    // std::out_of_range.
    if (cell->type == CellType::Text || cell->type == CellType::Error)
        value.text = m_workbook->data().strings.at(cell->string);
    return value;
}

QString Worksheet::text(CellAddress address) const
{
    const Cell* cell = cellAt(address);
    return cell ? m_workbook->cellText().of(*cell).text : QString();
}

QString Worksheet::formula(CellAddress address) const
{
    const Cell* cell = cellAt(address);
    if (!cell || !cell->hasFormula())
        return {};
    // Stored as 1 + index, so 3 means `formulas[2]`.
    return '=' + m_data.formulas.at(cell->formula - 1);
}

const CellStyle& Worksheet::style(CellAddress address) const
{
    const Cell* cell = cellAt(address);
    const auto& styles = m_workbook->data().styles;
    // Refers into the workbook's table where it can, so the reference may not outlive the next
    // added style.
    return cell && cell->style < styles.size() ? styles[cell->style] : defaultStyle;
}

std::optional<QRgb> Worksheet::textColor(CellAddress address) const
{
    const Cell* cell = cellAt(address);
    return cell ? m_workbook->cellText().of(*cell).color : std::nullopt;
}

std::optional<CellRect> Worksheet::usedRect() const
{
    if (m_data.cells.empty())
        return std::nullopt;
    int right = 1;
    // The last cell gives the bottom row, but the rightmost column can be in any row, so every
    // cell is looked at. Cells with only a style count too.
    for (const Cell& cell : m_data.cells)
        right = std::max(right, int(cell.column));
    return CellRect{1, 1, int(m_data.cells.back().row), right};
}

Range Worksheet::range(const QString& address)
{
    return m_workbook->application()->resolve(address, this);
}

const Comment* Worksheet::comment(CellAddress address) const
{
    const auto found =
        std::lower_bound(m_data.comments.begin(), m_data.comments.end(), address,
                         [](const Comment& comment, CellAddress cell) { return comment.cell < cell; });
    return found != m_data.comments.end() && found->cell == address ? &*found : nullptr;
}

void Worksheet::setComment(const Comment& comment)
{
    auto& comments = m_data.comments;
    const auto at =
        std::lower_bound(comments.begin(), comments.end(), comment.cell,
                         [](const Comment& existing, CellAddress cell) { return existing.cell < cell; });
    // One comment a cell: an existing one is replaced, and a new one goes in at its sorted place,
    // which comment() relies on for its search.
    if (at != comments.end() && at->cell == comment.cell)
        *at = comment;
    else
        comments.insert(at, comment);
    emit cellsChanged(CellRect::of(comment.cell));
}

void Worksheet::removeComment(CellAddress address)
{
    std::erase_if(m_data.comments, [&](const Comment& comment) { return comment.cell == address; });
    emit cellsChanged(CellRect::of(address));
}

Cell& Worksheet::cellForWriting(CellAddress address)
{
    auto& cells = m_data.cells;
    const auto at = std::lower_bound(cells.begin(), cells.end(), address, before);
    if (at != cells.end() && at->address() == address)
        return *at;
    Cell cell;
    cell.row = std::uint32_t(address.row);
    cell.column = std::uint16_t(address.column);
    // Every start after the new cell would be off by one; an empty index makes the next
    // cellsOfRows() build it again.
    m_rowStart.clear();
    return *cells.insert(at, cell);
}

void Worksheet::setFill(CellAddress address, std::optional<QRgb> fill)
{
    // Clearing the fill of a cell that is not stored would only add an empty entry. Setting one
    // does store the cell, which can enlarge usedRect().
    if (!address.isValid() || (!fill && !cellAt(address)))
        return;
    Cell& cell = cellForWriting(address);
    cell.style = m_workbook->styleWithFill(cell.style, fill);
    emit cellsChanged(CellRect::of(address));
}

void Worksheet::select(const std::vector<CellRect>& areas, CellAddress activeCell)
{
    if (areas.empty() || !m_workbook->isOpen())
        return;
    // Recorded before either signal, so that handlers reading selection() or activeCell() find the
    // new state.
    m_selection = areas;
    m_activeCell = activeCell;
    const Range target(this, areas);
    emit selectionChange(target);
    emit m_workbook->application()->sheetSelectionChange(this, target);
}

Worksheet* Worksheet::copyToNewWorkbook() const
{
    WorkbookData copy;
    const WorkbookData& own = m_workbook->data();
    // The tables are copied whole, since the copied cells keep their indices into them.
    copy.strings = own.strings;
    copy.styles = own.styles;
    copy.numberFormats = own.numberFormats;
    copy.date1904 = own.date1904;
    // Takes `activeCell` as the file gave it; what the user has selected since is not carried
    // over.
    copy.sheets.push_back(m_data);
    // A copy of a hidden sheet would otherwise leave the new workbook without a visible one.
    copy.sheets.back().visibility = SheetVisibility::Visible;
    Workbook* workbook = m_workbook->application()->add(std::move(copy));
    return workbook->activeSheet();
}

} // namespace quorlin

/*
 * Turns a worksheet part into the cells, formulas, layout and cursor of a SheetData in one pass
 * over its XML. A cell is gathered in m_cell between its tags and stored at its end tag, since its
 * value and formula arrive as separate elements. Text that is not in the shared table goes into
 * the summary, and cell and formula totals are passed to counters shared with other sheets. finish
 * must run once after parsing: it fills in shared formulas whose text came late, passes on the
 * remaining counts, and puts cells, columns and rows in order.
 */
#include "platform/sheet/xlsx/WorksheetPart.h"

#include "platform/sheet/xlsx/Refusal.h"
#include "platform/sheet/xlsx/RichText.h"
#include "platform/sheet/xlsx/SerialDate.h"
#include "platform/sheet/xlsx/SharedFormula.h"
#include "platform/sheet/xlsx/XmlValues.h"
#include "platform/sheet/xlsx/ZipPackage.h"

#include <algorithm>
#include <unordered_map>

namespace quorlin {
namespace {

/// A gigabyte of cells: thirty times the largest workbook that the program is meant for.
constexpr std::size_t maxCells = std::size_t(32) << 20;
/// Half a gigabyte of formula text: a million formulas of 256 characters, where the largest workbook that
/// the program is meant for holds a quarter of a million of some twenty.
constexpr std::size_t maxFormulaLength = std::size_t(256) << 20;

// How the text of a value is to be read, as opposed to CellType, which says what the cell ends up
// holding: Date becomes a number, and the three string kinds all become text.
enum class ValueType : std::uint8_t {
    Number,
    SharedString,
    FormulaString,
    InlineString,
    Boolean,
    Error,
    Date
};

// An absent or unknown type falls to Number, the format's default. Text that is no number is then
// refused in storeValue, not here.
ValueType valueTypeOf(std::string_view type)
{
    if (type == "s")
        return ValueType::SharedString;
    if (type == "str")
        return ValueType::FormulaString;
    if (type == "inlineStr")
        return ValueType::InlineString;
    if (type == "b")
        return ValueType::Boolean;
    if (type == "e")
        return ValueType::Error;
    if (type == "d")
        return ValueType::Date;
    return ValueType::Number;
}

enum class FormulaKind : std::uint8_t { None, Normal, Shared, Array, DataTable };

// Called only for a cell that has a formula element, so a missing type means Normal, and None
// stays for cells without one.
FormulaKind formulaKindOf(std::string_view type)
{
    if (type == "shared")
        return FormulaKind::Shared;
    if (type == "array")
        return FormulaKind::Array;
    if (type == "dataTable")
        return FormulaKind::DataTable;
    return FormulaKind::Normal;
}

/// A worksheet part spends at least this on a cell, `<c s="1"/>`, and more on most.
constexpr std::size_t minCellBytes = 10;

// Widens the characters on the stack, without an allocation for each cell. Sixteen are ample, as
// the longest absolute address, $XFD$1048576, has 12. Longer text yields nothing instead of being
// cut.
std::optional<CellAddress> cellAddressOf(std::string_view text)
{
    std::array<char16_t, 16> wide{};
    if (text.size() > wide.size())
        return std::nullopt;
    std::copy(text.begin(), text.end(), wide.begin());
    return parseCellAddress(QStringView(wide.data(), qsizetype(text.size())));
}

/// The cell being read, from its start tag to its end tag.
struct PendingCell {
    Cell cell;
    ValueType type = ValueType::Number;
    bool hasValue = false;
    std::string value;
    bool hasInlineText = false;
    QString inlineText;
    FormulaKind formula = FormulaKind::None;
    std::string formulaText;
    std::int64_t sharedIndex = -1;
};

/// A sheet's part of a count that the workbook's sheets share. It is passed on in batches, so that sheets
/// read at once do not contend for the count at each cell, and checked against its bound at each batch.
class CountShare {
public:
    CountShare(std::atomic<std::size_t>& total, std::size_t limit, std::size_t batch, const char* what)
        : m_total(total), m_limit(limit), m_batch(batch), m_what(what)
    {
    }

    void add(std::size_t count)
    {
        // With a batch of 4096, cells added one by one reach the shared total at every 4096th
        // call. Until then the total lacks up to 4095 cells of this sheet.
        m_pending += count;
        if (m_pending >= m_batch)
            pass();
    }

    /// Called once the sheet is read, for what is left of the last batch.
    void pass()
    {
        // fetch_add returns the total before the addition, hence the second m_pending. Relaxed
        // order suffices because the count guards no other data.
        const std::size_t total = m_total.fetch_add(m_pending, std::memory_order_relaxed) + m_pending;
        m_pending = 0;
        checkBound(total, m_limit, m_what);
    }

private:
    std::atomic<std::size_t>& m_total;
    std::size_t m_limit;
    std::size_t m_batch;
    const char* m_what;
    std::size_t m_pending = 0;
};

/// A cell of a shared formula whose first cell comes later in the file.
struct PendingShare {
    // Position in SheetData::formulas, counted from 0, unlike Cell::formula, which counts from 1.
    std::size_t formula;
    std::int64_t sharedIndex;
    CellAddress cell;
};

class WorksheetHandler : public XmlHandler {
public:
    /// `partBytes` is what the part inflates to, as far as the archive says; 0 where it does not.
    WorksheetHandler(WorksheetContext& context, SheetData& sheet, std::uint64_t partBytes)
        : m_context(context),
          m_sheet(sheet),
          m_cellRoom(std::size_t(partBytes / minCellBytes)),
          m_cellCount(context.cellCount, maxCells, 4096, "cells"),
          m_formulaLength(context.formulaLength, maxFormulaLength, 1 << 16, "formula text")
    {
    }

    void startElement(std::string_view name, const XmlAttributes& attributes) override
    {
        // Tested first, so that nothing inside an extension reaches the branches below. The depth
        // counts the open elements from extLst inwards: extLst, ext and a child make 3, and their
        // end tags bring it back to 0.
        if (m_extensionDepth > 0 || name == "extLst") {
            // Extensions hold formulas and cells of their own, of conditional formats and the like.
            ++m_extensionDepth;
        } else if (m_inInlineText) {
            m_richText.startElement(name);
        } else if (name == "c") {
            startCell(attributes);
        } else if (name == "f" && m_inCell) {
            startFormula(attributes);
        } else if (name == "is" && m_inCell) {
            m_inInlineText = true;
        } else if (name == "row") {
            startRow(attributes);
        } else {
            startLayout(name, attributes);
        }
    }

    void endElement(std::string_view name, std::string_view text) override
    {
        if (m_extensionDepth > 0) {
            --m_extensionDepth;
        } else if (m_inInlineText) {
            // Only the closing tag of the inline string itself ends this state; the tags within it
            // belong to RichText.
            if (name == "is") {
                m_inInlineText = false;
                m_cell.hasInlineText = true;
                m_cell.inlineText = m_richText.take();
            } else {
                m_richText.endElement(name, text);
            }
        } else if (!m_inCell) {
            // Counted at the end tag, so the count is still 0 throughout the first view. That is
            // how startLayout takes pane and selection from the first view alone.
            if (name == "sheetView")
                ++m_sheetViews;
        } else if (name == "v") {
            m_cell.hasValue = true;
            m_cell.value.assign(text);
        } else if (name == "f") {
            m_cell.formulaText.assign(text);
        } else if (name == "c") {
            endCell();
        }
    }

    WorksheetSummary finish()
    {
        // Must precede sortCells: a pending share names its formula by position, and sorting
        // builds the formula list anew. It must precede the counts as well, because it adds
        // formula text to them.
        resolvePendingShares();
        m_cellCount.pass();
        m_formulaLength.pass();
        if (m_unsorted)
            sortCells();
        normalizeLayout();
        return std::move(m_summary);
    }

private:
    [[noreturn]] void refuseCell(const QString& detail) const
    {
        // Takes the address from m_cell, so it may be called only once placeCell has set it.
        refuseAsDamaged(QStringLiteral("cell %1 on sheet “%2” %3")
                            .arg(cellAddressText(m_cell.cell.address(), false), m_sheet.name, detail));
    }

    [[noreturn]] void refuseReference(std::string_view what, std::string_view reference) const
    {
        refuseAsDamaged(QStringLiteral("sheet “%1” has %2 at “%3”, which is not within the sheet's "
                                       "1,048,576 rows and 16,384 columns")
                            .arg(m_sheet.name, xmlString(what), xmlString(reference)));
    }

    void startRow(const XmlAttributes& attributes)
    {
        const std::string_view number = attributes.value("r");
        // A row without a number follows the one before. A given number is checked before the cast
        // to int.
        if (number.empty()) {
            ++m_row;
        } else {
            const auto row = xmlInteger(number);
            if (!row || *row < 1 || *row > maxRows)
                refuseReference("a row", number);
            m_row = int(*row);
        }
        // A first cell without a reference then lands in column 1.
        m_column = 0;
        // Catches a row without a number that follows the last possible one.
        if (m_row > maxRows)
            refuseReference("a row", std::to_string(m_row));

        RowInfo info{m_row, xmlDouble(attributes.value("ht")).value_or(0),
                     xmlBoolean(attributes.value("hidden"), false)};
        // A height of 0 stands for the sheet's default. With a default of 15, a visible row of 15
        // is not recorded, while one of 30 is. The comparison relies on sheetFormatPr coming
        // before the rows, as the file format orders them.
        if (info.height == m_sheet.defaultRowHeight)
            info.height = 0;
        if (info.height > 0 || info.hidden) {
            m_sheet.rows.push_back(info);
            checkBound(m_sheet.rows.size(), std::size_t(maxRows), "rows");
        }
    }

    void startCell(const XmlAttributes& attributes)
    {
        m_inCell = true;
        // m_cell is reused for all cells, so what the one before left must be reset. value,
        // inlineText and sharedIndex may stay, as they are read only after the flag or formula
        // kind that goes with them is set again.
        m_cell.cell = Cell{};
        m_cell.type = ValueType::Number;
        m_cell.hasValue = false;
        m_cell.hasInlineText = false;
        m_cell.formula = FormulaKind::None;
        m_cell.formulaText.clear();
        std::string_view reference;
        std::string_view style;
        attributes.forEach([&](std::string_view name, std::string_view value) {
            if (name == "r")
                reference = value;
            else if (name == "s")
                style = value;
            else if (name == "t")
                m_cell.type = valueTypeOf(value);
        });
        // The cell gets its address before the style is checked, as refuseCell puts that address
        // in its message.
        placeCell(reference);
        if (!style.empty()) {
            const auto index = xmlInteger(style);
            if (!index || *index < 0 || std::size_t(*index) >= m_context.styleCount) {
                refuseCell(QStringLiteral("names cell format %1, and the file has only %2")
                               .arg(xmlString(style))
                               .arg(m_context.styleCount));
            }
            m_cell.cell.style = std::uint32_t(*index);
        }
    }

    /// A cell without a reference follows the one before it in its row.
    void placeCell(std::string_view reference)
    {
        // Row 0 means that no row has begun, so the cell goes to row 1. After a cell at C5, one
        // without a reference becomes D5.
        CellAddress address{m_row == 0 ? 1 : m_row, m_column + 1};
        if (!reference.empty()) {
            const auto given = cellAddressOf(reference);
            if (!given)
                refuseReference("a cell", reference);
            address = *given;
        } else if (address.column > maxColumns) {
            refuseReference("a cell",
                            (columnName(address.column) + QString::number(address.row)).toStdString());
        }
        // A given reference also moves the position, even to another row than the enclosing one,
        // and later cells without a reference count on from there.
        m_row = address.row;
        m_column = address.column;
        m_cell.cell.row = std::uint32_t(address.row);
        m_cell.cell.column = std::uint16_t(address.column);
    }

    void startFormula(const XmlAttributes& attributes)
    {
        m_cell.formula = formulaKindOf(attributes.value("t"));
        // -1 marks an absent or unreadable index.
        m_cell.sharedIndex = xmlInteger(attributes.value("si")).value_or(-1);
    }

    void endCell()
    {
        m_inCell = false;
        storeValue();
        storeFormula();
        // A cell with neither content nor a format other than 0 is not stored or counted. One with
        // another format is kept for its look alone.
        if (m_cell.cell.type == CellType::Empty && !m_cell.cell.hasFormula() && m_cell.cell.style == 0)
            return;
        m_cellCount.add(1);
        // Equal addresses count as unsorted too, so that a cell given twice reaches sortCells,
        // which removes the earlier one. A file in strict order skips the sort altogether.
        if (!m_sheet.cells.empty() && !(m_sheet.cells.back().address() < m_cell.cell.address()))
            m_unsorted = true;
        m_sheet.cells.push_back(m_cell.cell);
    }

    void storeValue()
    {
        Cell& cell = m_cell.cell;
        // An inline string normally has its text in an is element. If the cell has only a v, the
        // switch below takes the text from there.
        if (m_cell.type == ValueType::InlineString && m_cell.hasInlineText) {
            setText(std::move(m_cell.inlineText));
            return;
        }
        // The cell stays Empty, and may still have a formula or a format.
        if (!m_cell.hasValue)
            return;
        const std::string_view value = m_cell.value;
        switch (m_cell.type) {
        case ValueType::Number:
            // Blank text counts as no value, not as a broken number.
            if (value.find_first_not_of(" \t\r\n") == std::string_view::npos)
                return;
            cell.type = CellType::Number;
            cell.number = number(xmlDouble(value), value, "a number");
            return;
        case ValueType::Date:
            cell.type = CellType::Number;
            // Dates have no cell type of their own here: they become serial numbers in the
            // workbook's date system.
            cell.number = number(serialFromIsoDate(value, m_context.date1904), value, "a date");
            return;
        case ValueType::Boolean:
            cell.type = CellType::Boolean;
            // The spelling is checked first, since xmlBoolean returns a plain bool and so gives no
            // sign of text that it cannot read.
            if (value != "0" && value != "1" && value != "true" && value != "false")
                refuseCell(QStringLiteral("holds “%1” where TRUE or FALSE belongs").arg(xmlString(value)));
            cell.number = xmlBoolean(value, false) ? 1 : 0;
            return;
        case ValueType::SharedString:
            storeSharedString(value);
            return;
        case ValueType::FormulaString:
        case ValueType::InlineString:
            setText(decodeEscapes(value));
            return;
        case ValueType::Error:
            cell.type = CellType::Error;
            cell.string = errorString(value);
            return;
        }
    }

    double number(std::optional<double> parsed, std::string_view text, const char* what) const
    {
        if (!parsed)
            refuseCell(
                QStringLiteral("holds “%1” where %2 belongs").arg(xmlString(text), QLatin1String(what)));
        return *parsed;
    }

    void storeSharedString(std::string_view value)
    {
        const auto index = xmlInteger(value);
        // sharedStringCount must be final before the sheet is read, for it is both the bound here
        // and the base of the sheet's own strings in addString.
        if (!index || *index < 0 || std::size_t(*index) >= m_context.sharedStringCount) {
            refuseCell(QStringLiteral("names shared string %1, and the file has only %2")
                           .arg(xmlString(value))
                           .arg(m_context.sharedStringCount));
        }
        m_cell.cell.type = CellType::Text;
        m_cell.cell.string = std::uint32_t(*index);
    }

    void setText(QString text)
    {
        m_cell.cell.type = CellType::Text;
        m_cell.cell.string = addString(std::move(text));
    }

    std::uint32_t errorString(std::string_view text)
    {
        // Each spelling is stored once per sheet, so a thousand cells with #N/A share one string.
        // The map holds positions within this sheet's strings, hence the added base.
        auto& errors = m_summary.errorStrings;
        const auto found = errors.find(text);
        if (found != errors.end())
            return std::uint32_t(m_context.sharedStringCount + found->second);
        // Recorded before addString, while the size is still the position that the new string will
        // take.
        errors.emplace(std::string(text), std::uint32_t(m_summary.strings.size()));
        return addString(xmlString(text));
    }

    std::uint32_t addString(QString text)
    {
        // The sheet's own strings are numbered as if they followed the shared ones: with 100
        // shared strings the first gets 100 and the next 101. An index below sharedStringCount is
        // therefore a shared string.
        m_summary.strings.push_back(std::move(text));
        return std::uint32_t(m_context.sharedStringCount + m_summary.strings.size() - 1);
    }

    void storeFormula()
    {
        // A data table's cells hold results of a what-if analysis, not formulas of their own.
        if (m_cell.formula == FormulaKind::None || m_cell.formula == FormulaKind::DataTable)
            return;
        std::string_view text = m_cell.formulaText;
        // Formulas are kept without a leading equals sign, so =A1+B1 is stored as A1+B1.
        if (text.starts_with('='))
            text.remove_prefix(1);
        // Empty text has a meaning only in a shared formula, where another cell holds the text.
        if (text.empty() && m_cell.formula != FormulaKind::Shared)
            return;
        // One formula without a stored result is enough to set the flag for the whole sheet.
        if (!m_cell.hasValue && !m_cell.hasInlineText)
            m_summary.formulasWithoutValues = true;

        const CellAddress address = m_cell.cell.address();
        QString formula = xmlString(text);
        if (m_cell.formula == FormulaKind::Shared) {
            // Text makes this cell the base of the shared formula, and a later base with the same
            // index replaces it. Without text the formula is derived from the base for this
            // address. If the base has not come yet, the formula is left empty and its position
            // noted for resolvePendingShares.
            if (!formula.isEmpty()) {
                m_shared.insert_or_assign(m_cell.sharedIndex, SharedFormula(formula, address));
            } else if (const auto found = m_shared.find(m_cell.sharedIndex); found != m_shared.end()) {
                formula = found->second.at(address);
            } else {
                m_pendingShares.push_back({m_sheet.formulas.size(), m_cell.sharedIndex, address});
            }
        }
        countFormula(formula);
        // The size after the push is the position counted from 1, which leaves 0 for a cell
        // without a formula.
        m_sheet.formulas.push_back(std::move(formula));
        m_cell.cell.formula = std::uint32_t(m_sheet.formulas.size());
    }

    void countFormula(const QString& formula) { m_formulaLength.add(std::size_t(formula.size())); }

    void resolvePendingShares()
    {
        for (const PendingShare& pending : m_pendingShares) {
            const auto found = m_shared.find(pending.sharedIndex);
            if (found == m_shared.end()) {
                refuseAsDamaged(QStringLiteral("cell %1 on sheet “%2” shares formula %3, which the sheet "
                                               "does not hold")
                                    .arg(cellAddressText(pending.cell, false), m_sheet.name)
                                    .arg(pending.sharedIndex));
            }
            // The placeholder was empty and counted as 0 characters, so the real length is added
            // only now.
            m_sheet.formulas[pending.formula] = found->second.at(pending.cell);
            countFormula(m_sheet.formulas[pending.formula]);
        }
    }

    /// Puts the cells in order; of a cell given twice, the last stands.
    void sortCells()
    {
        auto& cells = m_sheet.cells;
        // Stability keeps cells of one address in file order, which lets the loop below keep the
        // last of each run: A1, B1, A1 becomes A1, A1, B1, and the second A1 stays.
        std::stable_sort(cells.begin(), cells.end(),
                         [](const Cell& a, const Cell& b) { return a.address() < b.address(); });
        std::vector<Cell> unique;
        unique.reserve(cells.size());
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (i + 1 == cells.size() || cells[i + 1].address() != cells[i].address())
                unique.push_back(cells[i]);
        }
        // Formulas of dropped cells go too, so the rest are renumbered: if the second of three
        // belongs to a dropped cell, number 3 becomes 2. The text can be moved because no two
        // cells share a list entry.
        std::vector<QString> formulas;
        for (Cell& cell : unique) {
            if (cell.hasFormula()) {
                formulas.push_back(std::move(m_sheet.formulas[cell.formula - 1]));
                cell.formula = std::uint32_t(formulas.size());
            }
        }
        cells = std::move(unique);
        m_sheet.formulas = std::move(formulas);
    }

    void startLayout(std::string_view name, const XmlAttributes& attributes)
    {
        if (name == "dimension")
            reserveCells(attributes.value("ref"));
        else if (name == "sheetFormatPr")
            readDefaults(attributes);
        else if (name == "col")
            readColumns(attributes);
        else if (name == "mergeCell")
            readMergedCells(attributes.value("ref"));
        else if (name == "pane" && m_sheetViews == 0)
            m_activePane =
                attributes.value("activePane").empty() ? "topLeft" : attributes.value("activePane");
        else if (name == "selection" && m_sheetViews == 0)
            readSelection(attributes);
    }

    void readDefaults(const XmlAttributes& attributes)
    {
        if (const auto height = xmlDouble(attributes.value("defaultRowHeight")))
            m_sheet.defaultRowHeight = *height;
        if (const auto width = xmlDouble(attributes.value("defaultColWidth")))
            m_sheet.defaultColumnWidth = *width;
    }

    void readColumns(const XmlAttributes& attributes)
    {
        const auto first = xmlInteger(attributes.value("min"));
        const auto last = xmlInteger(attributes.value("max"));
        // A span that is unreadable, reversed or wholly beyond the sheet is skipped, not refused.
        // One that only ends beyond it is cut, so 3 to 20000 becomes 3 to 16384.
        if (!first || !last || *first < 1 || *first > *last || *first > maxColumns)
            return;
        m_sheet.columns.push_back({int(*first), int(std::min<std::int64_t>(*last, maxColumns)),
                                   xmlDouble(attributes.value("width")).value_or(m_sheet.defaultColumnWidth),
                                   xmlBoolean(attributes.value("hidden"), false)});
        checkBound(m_sheet.columns.size(), std::size_t(maxColumns), "columns");
    }

    /// Makes room for the cells of the range that the sheet says it spans, so that they need not be moved
    /// as they come. The file's word for the range goes unchecked, so the room is no more than the part
    /// has bytes for and the workbook's bound on cells leaves.
    void reserveCells(std::string_view reference)
    {
        const std::optional<CellRect> rect = rectOf(reference);
        if (!rect)
            return;
        // Capped at maxCells so that the subtraction below cannot wrap around.
        const std::size_t counted = std::min(m_context.cellCount.load(std::memory_order_relaxed), maxCells);
        // A dimension of A1:XFD1048576 spans some 17 billion cells, but a part of 1,000 bytes
        // makes room for 100 at most. Where the part's size is unknown, m_cellRoom is 0 and
        // nothing is reserved.
        m_sheet.cells.reserve(std::min({std::size_t(rect->cellCount()), m_cellRoom, maxCells - counted}));
    }

    void readMergedCells(std::string_view reference)
    {
        // Unlike the dimension, which only guides a reservation, a merged range is content, so an
        // unreadable one is refused. Each counts as one cell toward the workbook's bound.
        const std::optional<CellRect> rect = rectOf(reference);
        if (!rect)
            refuseReference("merged cells", reference);
        m_sheet.mergedCells.push_back(*rect);
        m_cellCount.add(1);
    }

    static std::optional<CellRect> rectOf(std::string_view reference)
    {
        // Room for two absolute addresses and a colon, at most 25 characters.
        std::array<char16_t, 32> wide{};
        if (reference.size() > wide.size())
            return std::nullopt;
        std::copy(reference.begin(), reference.end(), wide.begin());
        return parseRectAddress(QStringView(wide.data(), qsizetype(reference.size())));
    }

    /// The cursor is in the selection of the pane that has the focus; without panes, the top left one.
    void readSelection(const XmlAttributes& attributes)
    {
        const std::string_view pane = attributes.value("pane").empty() ? "topLeft" : attributes.value("pane");
        const std::string_view active = attributes.value("activeCell");
        // Until the focused pane's own selection turns up, each selection replaces the one before,
        // so a file without a matching one still yields a cursor. Once it has been read,
        // selections of other panes are passed over.
        if (active.empty() || (m_activeCellRead && pane != m_activePane))
            return;
        const auto cell = cellAddressOf(active);
        if (!cell)
            refuseReference("its active cell", active);
        m_sheet.activeCell = *cell;
        m_activeCellRead = pane == m_activePane;
    }

    void normalizeLayout()
    {
        auto& columns = m_sheet.columns;
        std::stable_sort(columns.begin(), columns.end(),
                         [](const ColumnSpan& a, const ColumnSpan& b) { return a.first < b.first; });
        std::vector<ColumnSpan> apart;
        for (ColumnSpan span : columns) {
            // Where spans overlap, the one that starts first keeps its columns: 1 to 5 and 3 to 8
            // become 1 to 5 and 6 to 8, while 2 to 4 after 1 to 5 vanishes.
            if (!apart.empty())
                span.first = std::max(span.first, apart.back().last + 1);
            if (span.first <= span.last)
                apart.push_back(span);
        }
        columns = std::move(apart);

        auto& rows = m_sheet.rows;
        std::stable_sort(rows.begin(), rows.end(),
                         [](const RowInfo& a, const RowInfo& b) { return a.row < b.row; });
        // Of a row given twice, the last stands: unique keeps the first of each run, read backwards.
        const auto kept = std::unique(rows.rbegin(), rows.rend(),
                                      [](const RowInfo& a, const RowInfo& b) { return a.row == b.row; });
        // base() turns the end of the kept run into a forward position, that of the first row to
        // keep. Rows 2, 2, 3 keep the second 2 and the 3, packed at the back, and the one in front
        // is erased.
        rows.erase(rows.begin(), kept.base());
    }

    // The context's counters are shared with sheets read at the same time. The handler's other
    // state belongs to one sheet, so a handler serves a single part.
    WorksheetContext& m_context;
    SheetData& m_sheet;
    std::size_t m_cellRoom;
    WorksheetSummary m_summary;
    CountShare m_cellCount;
    CountShare m_formulaLength;
    PendingCell m_cell;
    bool m_inCell = false;
    bool m_inInlineText = false;
    RichText m_richText;
    int m_extensionDepth = 0;
    // Row and column of the latest position, counted from 1; 0 means none yet.
    int m_row = 0;
    int m_column = 0;
    bool m_unsorted = false;
    std::unordered_map<std::int64_t, SharedFormula> m_shared;
    std::vector<PendingShare> m_pendingShares;
    int m_sheetViews = 0;
    // Set by the pane element, which the file format puts before the selections of the same view;
    // readSelection compares with it.
    std::string m_activePane = "topLeft";
    bool m_activeCellRead = false;
};

} // namespace

WorksheetSummary readWorksheetPart(ZipPackage& package, const std::string& part, WorksheetContext& context,
                                   SheetData& sheet)
{
    // The handler writes into the sheet while parsing, so a refusal halfway leaves it partly
    // filled.
    WorksheetHandler handler(context, sheet, package.inflatedSize(part).value_or(0));
    package.parse(part, handler);
    return handler.finish();
}

} // namespace quorlin

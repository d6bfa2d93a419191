#include "rules/RuleFinding.h"

#include "build/ReportOrientation.h"
#include "foundation/CoordinateLookup.h"
#include "foundation/ReportRange.h"
#include "foundation/SharedState.h"
#include "foundation/WaitCursor.h"
#include "platform/cube/Cube.h"
#include "platform/sheet/Application.h"
#include "platform/sheet/FormulaLexer.h"
#include "platform/sheet/Workbook.h"
#include "platform/sheet/Worksheet.h"
#include "platform/system/Error.h"
#include "rules/DiagnosticFile.h"
#include "rules/ExaminationProgress.h"
#include "rules/RuleText.h"

#include <QHash>
#include <QPointer>

#include <algorithm>
#include <array>
#include <charconv>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>

namespace quorlin {
namespace {

using Kind = Term::Kind;
using TokenKind = FormulaToken::Kind;

/// Answers the coordinates of a report cell, or nothing for a cell that is to go in as its value.
using CellResolver = std::function<std::optional<Tuple>(Worksheet& sheet, CellAddress cell)>;

/// A formula that the rule cannot carry.
struct Unusable {};

QString numberText(double value)
{
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    const QString text = QString::fromLatin1(buffer, result.ptr - buffer);
    // A negative value stands in parentheses, so that it follows any operator: "(a)^(-2)".
    return value < 0 ? u'(' + text + u')' : text;
}

QString stringLiteral(const QString& text)
{
    QString doubled = text;
    doubled.replace(u'"', QStringLiteral("\"\""));
    return u'"' + doubled + u'"';
}

/// "North!", "'South East'!" and "'It''s'!" name the sheets North, South East and It's.
QString sheetNameOf(QStringView prefix)
{
    QStringView name = prefix.chopped(1);
    if (name.size() >= 2 && name.startsWith(u'\'') && name.endsWith(u'\''))
        return name.mid(1, name.size() - 2).toString().replace(QStringLiteral("''"), QStringLiteral("'"));
    return name.toString();
}

/// A whole column runs from the first row to the last, a whole row from the first column to the last.
CellRect rectOf(const FormulaToken& token)
{
    const auto side = [](const ReferencePart& part, bool last) {
        return CellAddress{part.row != 0 ? part.row : (last ? maxRows : 1),
                           part.column != 0 ? part.column : (last ? maxColumns : 1)};
    };
    const CellAddress a = side(token.first, false);
    const CellAddress b = side(token.last, true);
    return {std::min(a.row, b.row), std::min(a.column, b.column), std::max(a.row, b.row),
            std::max(a.column, b.column)};
}

/// Visits the cells of the areas that hold something, area by area and row by row, as
/// `Range::forEachUsedCell` does, but goes straight to each row's first cell in the area: a formula's
/// references are mostly single cells of long rows.
template <typename Visit>
void forEachUsedCell(const Worksheet& sheet, std::span<const CellRect> areas, Visit&& visit)
{
    const auto before = [](const Cell& cell, int column) { return int(cell.column) < column; };
    for (const CellRect& area : areas) {
        const std::span<const Cell> cells = sheet.cellsOfRows(area.top, area.bottom);
        const Cell* at = cells.data();
        const Cell* const end = at + cells.size();
        while (at != end) {
            // The row's stored cells, from the first in the area on.
            const std::span<const Cell> row = sheet.cellsOfRows(int(at->row), int(at->row));
            const Cell* const rowEnd = row.data() + row.size();
            // In a row without gaps the area's first column lies as far on as it is from the first one.
            const std::ptrdiff_t offset = std::ptrdiff_t(area.left) - int(at->column);
            if (offset >= 0 && offset < rowEnd - at && int(at[offset].column) == area.left)
                at += offset;
            else
                at = std::lower_bound(at, rowEnd, area.left, before);
            for (; at != rowEnd && int(at->column) <= area.right; ++at) {
                if (at->type != CellType::Empty)
                    visit(*at);
            }
            at = rowEnd;
        }
    }
}

/// Values made once for each text that formulas write, such as "SUM", "(" or "+": the rules of a report,
/// which may be hundreds of thousands, share one copy of each. Looked up by a view of the formula, so
/// that a token costs no copy of its text.
template <typename Value>
class ByWrittenText {
public:
    /// The value for `text`, made by `make(text)` the first time.
    template <typename Make>
    const Value& of(QStringView text, Make&& make)
    {
        if (const auto found = m_entries.constFind(text); found != m_entries.constEnd())
            return found->value;
        Entry entry{text.toString(), make(text)};
        // The key views the entry's own copy, whose characters stay where they are as the table grows.
        const QStringView key = entry.text;
        return m_entries.insert(key, std::move(entry))->value;
    }

private:
    struct Entry {
        QString text;
        Value value;
    };
    QHash<QStringView, Entry> m_entries;
};

/// The report range of each chosen sheet, as rectangles of that sheet.
class ReportAreas {
public:
    void add(Worksheet* sheet, std::vector<CellRect> areas) { m_areas[sheet] = std::move(areas); }

    /// Those of `sheet`; none for a sheet that is not chosen.
    std::span<const CellRect> of(Worksheet* sheet) const
    {
        const auto found = m_areas.find(sheet);
        return found == m_areas.end() ? std::span<const CellRect>()
                                      : std::span<const CellRect>(found->second);
    }

    static bool contains(std::span<const CellRect> areas, CellAddress cell)
    {
        return std::any_of(areas.begin(), areas.end(),
                           [&](const CellRect& area) { return area.contains(cell); });
    }

private:
    std::map<Worksheet*, std::vector<CellRect>> m_areas;
};

/// The report range of a sheet: the cube's, else the one made from the member ranges (which the cube then
/// records). Read on the sheet itself.
std::vector<CellRect> reportRangeOf(SharedState& state, Worksheet& sheet)
{
    std::optional<DataRange> range = state.theCube->reportRange(sheet.name());
    if (!range) {
        // The default range is read on the active sheet: this sheet is made active for it, and then the
        // examined one again.
        Workbook* book = sheet.workbook();
        const QPointer<Worksheet> wasActive = book ? book->activeSheet() : nullptr;
        sheet.activate();
        range = makeDataRangeForSheet(state, sheet.name());
        if (wasActive && wasActive != &sheet)
            wasActive->activate();
    }
    if (!range || range->address.isEmpty())
        return {};
    const Range cells = sheet.range(range->address);
    return cells.isNull() ? std::vector<CellRect>{} : cells.areas();
}

/// Turns the tokens of one formula into a rule's operands.
class FormulaReader {
public:
    FormulaReader(Worksheet& sheet, const ReportAreas& areas, const CellResolver& resolve)
        : m_sheet(sheet), m_areas(areas), m_resolve(resolve), m_ownReport(areas.of(&sheet))
    {
    }

    /// Nothing when the formula cannot be carried by a rule.
    std::optional<std::vector<Operand>> read(QStringView formula, std::span<const FormulaToken> tokens)
    {
        m_formula = formula;
        m_tokens = tokens;
        m_operands.clear();
        // Each token gives at most one operand.
        m_operands.reserve(tokens.size());
        m_countsTexts.clear();
        m_prefix.reset();
        try {
            for (m_at = 0; m_at < tokens.size(); ++m_at)
                token(tokens[m_at]);
        } catch (const Unusable&) {
            return std::nullopt;
        }
        if (m_prefix)
            return std::nullopt;
        return std::move(m_operands);
    }

private:
    /// What a function's name as written stands for.
    struct Function {
        QString name;
        bool subtotal = false;
        /// The spreadsheet's functions pass over texts and truth values among the cells of a range; only
        /// COUNTA counts them.
        bool countsTexts = false;
    };

    QStringView textOf(const FormulaToken& token) const { return m_formula.mid(token.start, token.length); }

    void add(Kind kind, QStringView text)
    {
        // Most tokens are a parenthesis, an operator or a separator, which need no look-up.
        if (text.size() == 1 && text.front().unicode() < m_characters.size()) {
            QString& character = m_characters[text.front().unicode()];
            if (character.isNull())
                character = text.toString();
            return push(kind, character);
        }
        push(kind, m_texts.of(text, [](QStringView written) { return written.toString(); }));
    }

    void push(Kind kind, const QString& text) { m_operands.push_back({false, {Term::of(kind, text)}}); }

    void token(const FormulaToken& token)
    {
        if (m_prefix && token.kind != TokenKind::Reference && token.kind != TokenKind::Name)
            throw Unusable{};
        const QStringView text = textOf(token);
        switch (token.kind) {
        case TokenKind::Space:
            return;
        case TokenKind::Number:
            return add(Kind::Number, text);
        case TokenKind::String:
            return add(Kind::String, text);
        case TokenKind::Function:
            return function(text);
        case TokenKind::Operator:
            // "@" asks for the spreadsheet's implicit intersection, which a single cell needs not.
            if (text == u"@")
                return;
            if (text == u"#" || text == u":")
                throw Unusable{};
            return add(Kind::Operator, text);
        case TokenKind::Open:
            return open(text);
        case TokenKind::Close:
            if (!m_countsTexts.empty())
                m_countsTexts.pop_back();
            return add(Kind::Close, text);
        case TokenKind::Separator:
            return add(Kind::Separator, u",");
        case TokenKind::SheetPrefix:
            m_prefix = sheetNameOf(text);
            return;
        case TokenKind::Reference:
            return reference(token);
        case TokenKind::Name:
            return name(text);
        case TokenKind::Error:
        case TokenKind::Bracketed:
        case TokenKind::Unknown:
            throw Unusable{};
        }
    }

    void function(QStringView text)
    {
        const Function& called = m_functions.of(text, [](QStringView written) {
            QString name = excelFunctionToMDX(written.toString());
            const bool subtotal = name.compare(u"SUBTOTAL", Qt::CaseInsensitive) == 0;
            const bool countsTexts = name.compare(u"COUNTA", Qt::CaseInsensitive) == 0;
            return Function{std::move(name), subtotal, countsTexts};
        });
        m_calledCountsTexts = called.countsTexts;
        if (!called.subtotal)
            return push(Kind::Function, called.name);
        // SUBTOTAL(9, B1:B3) is SUM(B1:B3): the function number and the separator after it go.
        const std::size_t parenthesis = m_at + 1;
        const std::size_t number = next(parenthesis);
        const std::size_t separator = next(number);
        if (separator < m_tokens.size() && m_tokens[parenthesis].kind == TokenKind::Open &&
            m_tokens[number].kind == TokenKind::Number && m_tokens[separator].kind == TokenKind::Separator) {
            const QString replaced = subtotalFunction(textOf(m_tokens[number]).toString());
            if (!replaced.isEmpty()) {
                // None of the functions that SUBTOTAL stands for is COUNTA.
                m_calledCountsTexts = false;
                add(Kind::Function, replaced);
                m_at = separator;
                return open(textOf(m_tokens[parenthesis]));
            }
        }
        // A function number the cube cannot follow keeps the name, so that the build names the calculation.
        push(Kind::Function, called.name);
    }

    /// An opening parenthesis, of the function just named or of a group.
    void open(QStringView text)
    {
        const bool call = !m_operands.empty() && !m_operands.back().reference &&
                          m_operands.back().terms.front().kind == Kind::Function;
        // A function's name is the last operand only right after `function` has pushed it.
        m_countsTexts.push_back(call && m_calledCountsTexts);
        add(Kind::Open, text);
    }

    /// The index of the first token after `index` that is not blank.
    std::size_t next(std::size_t index) const
    {
        std::size_t at = index + 1;
        while (at < m_tokens.size() && m_tokens[at].kind == TokenKind::Space)
            ++at;
        return at;
    }

    Worksheet& prefixedSheet()
    {
        if (!m_prefix)
            return m_sheet;
        Worksheet* sheet = m_sheet.workbook()->sheet(*std::exchange(m_prefix, std::nullopt));
        if (!sheet)
            throw Unusable{};
        return *sheet;
    }

    void reference(const FormulaToken& token)
    {
        Worksheet& sheet = prefixedSheet();
        const CellRect area = rectOf(token);
        cells(sheet, std::span(&area, 1));
    }

    void name(QStringView text)
    {
        if (!m_prefix) {
            if (text.compare(u"TRUE", Qt::CaseInsensitive) == 0)
                return add(Kind::Logical, u"TRUE");
            if (text.compare(u"FALSE", Qt::CaseInsensitive) == 0)
                return add(Kind::Logical, u"FALSE");
        }
        Worksheet& sheet = prefixedSheet();
        const Range named = sheet.range(text.toString());
        if (named.isNull())
            throw Unusable{};
        cells(*named.worksheet(), named.areas());
    }

    void cells(Worksheet& sheet, std::span<const CellRect> areas)
    {
        // Two references side by side ask for their intersection, which no calculation says.
        if (!m_operands.empty() &&
            (m_operands.back().reference || m_operands.back().terms.front().kind == Kind::Close))
            throw Unusable{};
        Operand operand{true, {}};
        qint64 cellCount = 0;
        for (const CellRect& area : areas)
            cellCount += area.cellCount();
        const bool severalCells = cellCount > 1;
        // Most references are a few cells; the rules keep their terms, so room for more would stay unused.
        operand.terms.reserve(std::size_t(std::min<qint64>(cellCount, 16)));
        const bool countsTexts = !m_countsTexts.empty() && m_countsTexts.back();
        const std::span<const CellRect> report = &sheet == &m_sheet ? m_ownReport : m_areas.of(&sheet);
        // The cells of a sheet whose workbook is closing are gone.
        if (sheet.isOpen()) {
            forEachUsedCell(sheet, areas, [&](const Cell& cell) {
                const CellAddress at = cell.address();
                if (cell.type == CellType::Number && ReportAreas::contains(report, at)) {
                    if (auto tuple = m_resolve(sheet, at)) {
                        operand.terms.push_back(Term::ofCell(std::move(*tuple)));
                        return;
                    }
                }
                if (severalCells && !countsTexts &&
                    (cell.type == CellType::Text || cell.type == CellType::Boolean))
                    return;
                operand.terms.push_back(valueOf(sheet, cell));
            });
        }
        // An empty cell counts as 0; a range of empty cells is the empty set, which adds and counts nothing.
        if (operand.terms.empty() && !severalCells)
            operand.terms.push_back(Term::of(Kind::Number, QStringLiteral("0")));
        m_operands.push_back(std::move(operand));
    }

    static Term valueOf(Worksheet& sheet, const Cell& cell)
    {
        switch (cell.type) {
        case CellType::Number:
            return Term::of(Kind::Number, numberText(cell.number));
        case CellType::Boolean:
            return Term::of(Kind::Logical,
                            cell.number != 0 ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
        case CellType::Text:
            return Term::of(Kind::String, stringLiteral(sheet.value(cell.address()).text));
        case CellType::Empty:
        case CellType::Error:
            break;
        }
        throw Unusable{};
    }

    Worksheet& m_sheet;
    const ReportAreas& m_areas;
    const CellResolver& m_resolve;
    /// The report range of the examined sheet, which most references read.
    const std::span<const CellRect> m_ownReport;
    QStringView m_formula;
    std::span<const FormulaToken> m_tokens;
    std::size_t m_at = 0;
    std::optional<QString> m_prefix;
    /// For each parenthesis open at this point, whether it calls COUNTA.
    std::vector<bool> m_countsTexts;
    /// Of the function named last.
    bool m_calledCountsTexts = false;
    std::vector<Operand> m_operands;
    ByWrittenText<QString> m_texts;
    /// The texts of one ASCII character, by that character.
    std::array<QString, 128> m_characters;
    ByWrittenText<Function> m_functions;
};

/// The coordinates of report cells as the labels of their own sheets give them; nothing for a cell
/// that lacks a member of some dimension.
class SheetCoordinates {
public:
    SheetCoordinates(SharedState& state, Worksheet& examined)
        : m_state(state), m_examined(examined), m_examinedName(examined.name())
    {
    }

    /// For a cell of the examined sheet, whose labels are located. The lookup remembers the members of
    /// every label position, so the cell is not remembered here.
    std::optional<Tuple> own(CellAddress cell)
    {
        if (!m_ownLocated)
            return std::nullopt;
        if (!m_ownLookup)
            m_ownLookup = std::make_unique<CoordinateLookup>(m_state);
        m_ownLookup->membersOf(m_examinedName, cell, m_members);
        return tupleOf(m_members);
    }

    void setOwnLocated(bool located) { m_ownLocated = located; }

    /// A cell of another sheet: known once `lookUpOthers` has run; until then it is noted.
    std::optional<Tuple> other(Worksheet& sheet, CellAddress cell)
    {
        const auto key = keyOf(&sheet, cell);
        if (const auto found = m_known.constFind(key); found != m_known.constEnd())
            return *found;
        m_wanted[&sheet].insert({cell.row, cell.column});
        return std::nullopt;
    }

    /// Looks up the noted cells of other sheets by their own labels and name, then locates the examined
    /// sheet's labels again.
    void lookUpOthers()
    {
        if (m_wanted.empty())
            return;
        for (const auto& [sheet, cells] : m_wanted) {
            sheet->activate();
            const bool located = getDimLocations(m_state, sheet->name());
            CoordinateLookup lookup(m_state);
            for (const auto& [row, column] : cells) {
                std::optional<Tuple> tuple;
                if (located) {
                    lookup.membersOf(sheet->name(), {row, column}, m_members);
                    tuple = tupleOf(m_members);
                }
                m_known.insert(keyOf(sheet, {row, column}), tuple);
            }
        }
        m_wanted.clear();
        m_examined.activate();
        m_ownLocated = getDimLocations(m_state, m_examined.name());
        m_ownLookup.reset();
    }

private:
    struct Key {
        const Worksheet* sheet;
        int row;
        int column;
        friend bool operator==(const Key&, const Key&) = default;
        friend size_t qHash(const Key& key, size_t seed = 0)
        {
            return qHashMulti(seed, key.sheet, key.row, key.column);
        }
    };

    static Key keyOf(const Worksheet* sheet, CellAddress cell) { return {sheet, cell.row, cell.column}; }

    /// The members come in the cube's dimension order; nothing when a dimension has none.
    std::optional<Tuple> tupleOf(const std::vector<Member*>& members)
    {
        const Cube& cube = *m_state.theCube;
        if (int(members.size()) != cube.dimensionCount())
            return std::nullopt;
        if (std::find(members.begin(), members.end(), nullptr) != members.end())
            return std::nullopt;
        const std::vector<const Dimension*>& dimensions = dimensionsOf(cube);
        Tuple tuple(members.size());
        for (std::size_t i = 0; i < members.size(); ++i)
            tuple[i] = {dimensions[i], members[i]};
        return tuple;
    }

    /// The cube's dimensions in its order, asked for once for the many cells.
    const std::vector<const Dimension*>& dimensionsOf(const Cube& cube)
    {
        if (int(m_dimensions.size()) != cube.dimensionCount()) {
            m_dimensions.clear();
            for (int index = 1; index <= cube.dimensionCount(); ++index)
                m_dimensions.push_back(cube.dimension(index));
        }
        return m_dimensions;
    }

    SharedState& m_state;
    Worksheet& m_examined;
    const QString m_examinedName;
    std::vector<const Dimension*> m_dimensions;
    /// The members of the cell looked up last.
    std::vector<Member*> m_members;
    bool m_ownLocated = false;
    std::unique_ptr<CoordinateLookup> m_ownLookup;
    QHash<Key, std::optional<Tuple>> m_known;
    std::map<Worksheet*, std::set<std::pair<int, int>>> m_wanted;
};

/// The tokens of many formulas, in blocks that are never copied as the store grows: a report may hold a
/// million tokens.
class TokenStore {
public:
    struct Place {
        std::size_t block = 0;
        std::size_t first = 0;
        std::size_t count = 0;
    };

    Place add(QStringView formula)
    {
        // A formula has no more tokens than characters, so that its tokens fit in the room left.
        const auto length = std::size_t(formula.size());
        if (m_blocks.empty() || m_blocks.back().capacity() - m_blocks.back().size() < length) {
            m_blocks.emplace_back();
            m_blocks.back().reserve(std::max(blockSize, length));
        }
        std::vector<FormulaToken>& block = m_blocks.back();
        const std::size_t first = block.size();
        lexFormula(formula, block);
        return {m_blocks.size() - 1, first, block.size() - first};
    }

    std::span<const FormulaToken> at(const Place& place) const
    {
        return std::span(m_blocks[place.block]).subspan(place.first, place.count);
    }

private:
    static constexpr std::size_t blockSize = 1 << 14;
    std::vector<std::vector<FormulaToken>> m_blocks;
};

struct FormulaCell {
    CellAddress at;
    /// The sheet's own text, without the leading "=", which stays while the rules are found.
    QStringView formula;
    TokenStore::Place tokens;
};

/// The formula cells that are to be examined, with their tokens.
struct FormulaCells {
    std::vector<FormulaCell> cells;
    TokenStore tokens;

    std::span<const FormulaToken> tokensOf(const FormulaCell& cell) const { return tokens.at(cell.tokens); }
};

/// Only a sheet prefix or a name can lead a formula to the cells of another sheet.
bool mayReadOtherSheets(std::span<const FormulaToken> tokens)
{
    return std::any_of(tokens.begin(), tokens.end(), [](const FormulaToken& token) {
        return token.kind == TokenKind::SheetPrefix || token.kind == TokenKind::Name;
    });
}

/// The formula cells of the report range that are to be examined: a formula whose value is a number.
/// `formulaCount` counts every formula cell of the range.
FormulaCells examinedCells(Worksheet& sheet, const std::vector<CellRect>& report, qsizetype& formulaCount)
{
    FormulaCells examined;
    formulaCount = 0;
    if (!sheet.isOpen())
        return examined;
    const std::vector<QString>& texts = sheet.data().formulas;
    forEachUsedCell(sheet, report, [&](const Cell& cell) {
        if (!cell.hasFormula())
            return;
        ++formulaCount;
        if (cell.type != CellType::Number)
            return;
        const QString& formula = texts.at(cell.formula - 1);
        examined.cells.push_back({cell.address(), formula, examined.tokens.add(formula)});
    });
    return examined;
}

} // namespace

int aFindRules(SharedState& state, const QString& sheetName, const QStringList& chosenSheets,
               std::vector<Rule>& foundRules, ExaminationProgress& progress)
{
    if (!state.theCube)
        throw Error("aFindRules", "There is no cube to find rules for.");
    Workbook* book = state.excelApp ? state.excelApp->activeWorkbook() : nullptr;
    if (!book)
        throw Error("aFindRules", "There is no workbook to find rules in.");
    WaitCursor wait(state.excelApp);
    DiagnosticFile step1(state.debugMode, state.selectedApp, QStringLiteral("step1.txt"));
    PercentLine line(progress, sheetName + QStringLiteral(" - Finding Rules - "), 0);
    const auto suffix = [&] { return QStringLiteral("%1 rules)").arg(foundRules.size()).prepend(u"  ("); };

    Worksheet* sheet = book->sheet(sheetName);
    ReportAreas areas;
    for (const QString& chosen : chosenSheets)
        if (Worksheet* other = book->sheet(chosen))
            areas.add(other, reportRangeOf(state, *other));
    const std::vector<CellRect> own = sheet ? reportRangeOf(state, *sheet) : std::vector<CellRect>{};
    if (own.empty()) {
        line.complete(suffix());
        return int(foundRules.size());
    }
    qsizetype formulaCount = 0;
    const FormulaCells examined = examinedCells(*sheet, own, formulaCount);

    SheetCoordinates coordinates(state, *sheet);
    coordinates.setOwnLocated(getDimLocations(state, sheetName));
    const CellResolver resolve = [&](Worksheet& of, CellAddress cell) {
        return &of == sheet ? coordinates.own(cell) : coordinates.other(of, cell);
    };
    // A first reading notes the cells of other sheets, which are then looked up by their own labels in
    // one go; the second reading makes the rules.
    const CellResolver note = [&](Worksheet& of, CellAddress cell) -> std::optional<Tuple> {
        if (&of != sheet)
            coordinates.other(of, cell);
        return std::nullopt;
    };
    FormulaReader noting(*sheet, areas, note);
    for (const FormulaCell& cell : examined.cells) {
        if (mayReadOtherSheets(examined.tokensOf(cell)))
            noting.read(cell.formula, examined.tokensOf(cell));
    }
    coordinates.lookUpOthers();

    line.setItems(formulaCount);
    FormulaReader reading(*sheet, areas, resolve);
    for (const FormulaCell& cell : examined.cells) {
        if (std::optional<Tuple> target = coordinates.own(cell.at)) {
            if (auto operands = reading.read(cell.formula, examined.tokensOf(cell))) {
                Rule rule{std::move(*target), std::move(*operands)};
                if (step1.isOn())
                    step1.writeLine(textRule(rule, *state.theCube));
                foundRules.push_back(std::move(rule));
            }
        }
        line.stepWith(1, suffix);
    }
    line.complete(suffix());
    return int(foundRules.size());
}

QString excelFunctionToMDX(const QString& theExcelFunction)
{
    QString name = theExcelFunction;
    for (const QStringView prefix : {QStringView(u"_xlfn."), QStringView(u"_xlws.")})
        if (name.startsWith(prefix, Qt::CaseInsensitive))
            name = name.mid(prefix.size());
    const QString upper = name.toUpper();
    if (upper == u"AVERAGE")
        return QStringLiteral("AVG");
    if (upper == u"IF")
        return QStringLiteral("IIF");
    return name;
}

QString subtotalFunction(const QString& functionNumber)
{
    static const char* const names[] = {"AVG",    "COUNT",   "COUNT", "MAX", "MIN", "PRODUCT",
                                        "STDDEV", "STDDEVP", "SUM",   "VAR", "VARP"};
    bool ok = false;
    int number = functionNumber.toInt(&ok);
    if (!ok || functionNumber != QString::number(number))
        return {};
    if (number > 100)
        number -= 100;
    return number >= 1 && number <= 11 ? QString::fromLatin1(names[number - 1]) : QString();
}

} // namespace quorlin

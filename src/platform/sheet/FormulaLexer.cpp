/*
 * Cuts a formula's text into tokens in one pass from left to right, with no gaps and no overlaps.
 * The loop in `run` calls `next`, which picks a reader by the character at `m_at` and adds one
 * token. The readers measure a length from `m_at` without moving it; `push` or `reference` then
 * stores the token and moves on. The order of the attempts decides what ambiguous text becomes: a
 * reference is tried before a number, and a number before a name. Tokens hold positions and not
 * text, so a caller needs the formula to read them.
 */
#include "platform/sheet/FormulaLexer.h"

#include "platform/sheet/CellAddress.h"

#include <array>
#include <optional>

namespace quorlin {
namespace {

using Kind = FormulaToken::Kind;

// The order is free because no entry is the beginning of another; an addition that breaks this
// must put the longer one first.
constexpr std::array<std::u16string_view, 17> errorLiterals{
    u"#NULL!",    u"#DIV/0!",       u"#VALUE!", u"#REF!",      u"#NAME?",  u"#NUM!",
    u"#N/A",      u"#GETTING_DATA", u"#SPILL!", u"#CALC!",     u"#FIELD!", u"#BLOCKED!",
    u"#CONNECT!", u"#UNKNOWN!",     u"#BUSY!",  u"#EXTERNAL!", u"#PYTHON!"};

bool isAsciiLetter(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

/// The row that the digits name, or nothing beyond the last row. Leading zeros count for nothing.
std::optional<int> rowNumber(QStringView digits)
{
    int row = 0;
    for (const QChar digit : digits) {
        row = row * 10 + (digit.unicode() - u'0');
        // Checked after each digit, so that a long run of digits stops here before `row` can
        // overflow.
        if (row > maxRows)
            return std::nullopt;
    }
    // A run of zeros such as "00" ends here: rows count from 1, and 0 in a ReferencePart means a
    // whole column.
    if (row < 1)
        return std::nullopt;
    return row;
}

bool startsName(QChar c)
{
    return isAsciiLetter(c) || c == u'_' || c == u'\\' || c.unicode() > 127;
}

bool continuesName(QChar c)
{
    return startsName(c) || isDigit(c) || c == u'.' || c == u'?';
}

class Lexer {
public:
    Lexer(QStringView formula, std::vector<FormulaToken>& tokens) : m_text(formula), m_tokens(tokens) {}

    void run()
    {
        // Ends because each path through `next` takes at least one character, if only as Unknown.
        while (m_at < m_text.size())
            next();
    }

private:
    // Past the end this gives a null character, which matches none of the tests, so the readers
    // can look ahead without checking the length.
    QChar peek(qsizetype offset = 0) const
    {
        return m_at + offset < m_text.size() ? m_text[m_at + offset] : QChar();
    }

    void push(Kind kind, qsizetype length)
    {
        m_tokens.push_back({kind, m_at, length, {}, {}, false});
        m_at += length;
    }

    void next()
    {
        const QChar c = peek();
        if (c.isSpace())
            return push(Kind::Space, runOf([](QChar s) { return s.isSpace(); }));
        if (c == u'"')
            return push(Kind::String, quotedLength(u'"'));
        if (c == u'\'')
            return quotedName();
        if (c == u'[')
            return push(Kind::Bracketed, bracketedLength());
        if (c == u'#') {
            // Either an error value, or the operator that follows a spilling cell: "B7#".
            const qsizetype error = errorLength();
            return error ? push(Kind::Error, error) : push(Kind::Operator, 1);
        }
        // Nothing else begins a reference, a number or a name.
        if (!startsName(c) && !isDigit(c) && c != u'$' && c != u'.')
            return punctuation(c);
        // Must come before the number and the name: "7:9" would otherwise begin with the number 7,
        // and "B7" would be a name.
        if (reference())
            return;
        if (isDigit(c) || (c == u'.' && isDigit(peek(1))))
            return push(Kind::Number, numberLength());
        if (startsName(c))
            return name();
        punctuation(c);
    }

    // The result counts from `m_at` and includes `from`, so a caller that wants the run alone
    // subtracts it; `from` itself comes back when nothing matches.
    template <typename Predicate>
    qsizetype runOf(Predicate predicate, qsizetype from = 0) const
    {
        qsizetype length = from;
        while (m_at + length < m_text.size() && predicate(m_text[m_at + length]))
            ++length;
        return length;
    }

    /// Up to and including the closing quote; a doubled quote is one character of the text.
    qsizetype quotedLength(QChar quote) const
    {
        // In the six characters "a""b" the pair at 2 and 3 is stepped over and the quote at 5 ends
        // the text: length 6. Without a closing quote the rest of the formula is taken.
        qsizetype length = 1;
        while (m_at + length < m_text.size()) {
            if (m_text[m_at + length] == quote) {
                if (peek(length + 1) != quote)
                    return length + 1;
                ++length;
            }
            ++length;
        }
        return length;
    }

    void quotedName()
    {
        const qsizetype length = quotedLength(u'\'');
        if (peek(length) == u'!')
            return push(Kind::SheetPrefix, length + 1);
        push(Kind::Name, length);
    }

    /// Brackets nest, and a quote makes the next character plain.
    qsizetype bracketedLength() const
    {
        int depth = 0;
        qsizetype length = 0;
        while (m_at + length < m_text.size()) {
            const QChar c = m_text[m_at + length];
            if (c == u'\'')
                ++length;
            else if (c == u'[')
                ++depth;
            else if (c == u']' && --depth == 0)
                return length + 1;
            ++length;
        }
        // A quote as the last character steps one past the end: "[a'" counts 4, cut to 3 here.
        return std::min(length, m_text.size() - m_at);
    }

    qsizetype errorLength() const
    {
        const QStringView rest = m_text.mid(m_at);
        for (const std::u16string_view literal : errorLiterals) {
            if (rest.startsWith(QStringView(literal), Qt::CaseInsensitive))
                return qsizetype(literal.size());
        }
        return 0;
    }

    qsizetype numberLength() const
    {
        qsizetype length = runOf(isDigit);
        if (peek(length) == u'.')
            length = runOf(isDigit, length + 1);
        if (peek(length) == u'E' || peek(length) == u'e') {
            qsizetype exponent = length + 1;
            if (peek(exponent) == u'+' || peek(exponent) == u'-')
                ++exponent;
            // An "E" counts only with a digit behind it: "1.5E+3" is one number of 6 characters,
            // while "2E+" gives the number 2 and leaves the rest.
            if (isDigit(peek(exponent)))
                length = runOf(isDigit, exponent);
        }
        return length;
    }

    void name()
    {
        const qsizetype length = runOf(continuesName);
        if (peek(length) == u'!')
            return push(Kind::SheetPrefix, length + 1);
        if (peek(length) == u':' && startsName(peek(length + 1))) {
            // A range of sheets: "Jan:Mar!".
            const qsizetype end = runOf(continuesName, length + 1);
            if (peek(end) == u'!')
                return push(Kind::SheetPrefix, end + 1);
        }
        push(peek(length) == u'(' ? Kind::Function : Kind::Name, length);
    }

    /// Reads "$B$7", "B", "$7" at `offset`: its part and length, or nothing.
    std::optional<std::pair<ReferencePart, qsizetype>> referencePart(qsizetype offset) const
    {
        ReferencePart part;
        qsizetype length = offset;
        part.absoluteColumn = peek(length) == u'$';
        if (part.absoluteColumn)
            ++length;
        const qsizetype letters = runOf(isAsciiLetter, length) - length;
        if (letters > 3)
            return std::nullopt;
        if (letters > 0) {
            const auto column = columnNumber(m_text.mid(m_at + length, letters));
            if (!column)
                return std::nullopt;
            part.column = *column;
            length += letters;
            part.absoluteRow = peek(length) == u'$';
            if (part.absoluteRow)
                ++length;
        } else {
            // With no letters the "$" just read belongs to the row: "$7" becomes an absolute row 7
            // with column 0.
            part.absoluteRow = std::exchange(part.absoluteColumn, false);
        }
        const qsizetype digits = runOf(isDigit, length) - length;
        if (digits > 0) {
            const auto row = rowNumber(m_text.mid(m_at + length, digits));
            if (!row)
                return std::nullopt;
            part.row = *row;
            length += digits;
        } else if (part.absoluteRow && letters > 0) {
            // "B$" needs a row after its "$"; "B" alone goes on as a whole column.
            return std::nullopt;
        }
        if (part.column == 0 && part.row == 0)
            return std::nullopt;
        return std::pair(part, length - offset);
    }

    /// Whether a reference may end `length` characters on: not inside a longer name, not a function's
    /// name, not a sheet's.
    bool endsReference(qsizetype length) const
    {
        // Without this test "LOG10(" would give the cell LOG10 in place of a function, and "A:C!"
        // a range of columns in place of a range of sheets.
        const QChar after = peek(length);
        return !continuesName(after) && after != u'(' && after != u'!';
    }

    // Takes a range if both sides are of one kind, else a single cell, and leaves `m_at` alone
    // when it returns false so that `next` can try another reading. "B7:C" falls back to B7, since
    // a cell and a column do not pair; "A" alone is no reference, as a lone column looks just like
    // a name.
    bool reference()
    {
        const auto first = referencePart(0);
        if (!first)
            return false;
        const auto [part, length] = *first;
        const bool cell = part.column != 0 && part.row != 0;
        if (peek(length) == u':') {
            if (const auto last = referencePart(length + 1)) {
                const bool sameKind = (last->first.column != 0) == (part.column != 0) &&
                                      (last->first.row != 0) == (part.row != 0);
                const qsizetype total = length + 1 + last->second;
                if (sameKind && endsReference(total)) {
                    m_tokens.push_back({Kind::Reference, m_at, total, part, last->first, true});
                    m_at += total;
                    return true;
                }
            }
        }
        if (!cell || !endsReference(length))
            return false;
        m_tokens.push_back({Kind::Reference, m_at, length, part, part, false});
        m_at += length;
        return true;
    }

    void punctuation(QChar c)
    {
        if (c == u'(' || c == u'{')
            return push(Kind::Open, 1);
        if (c == u')' || c == u'}')
            return push(Kind::Close, 1);
        if (c == u',' || c == u';')
            return push(Kind::Separator, 1);
        // The pairs come first, or "<=" would split into two operators.
        if ((c == u'<' && (peek(1) == u'=' || peek(1) == u'>')) || (c == u'>' && peek(1) == u'='))
            return push(Kind::Operator, 2);
        if (QStringView(u"+-*/^&=<>%:@").contains(c))
            return push(Kind::Operator, 1);
        push(Kind::Unknown, 1);
    }

    QStringView m_text;
    qsizetype m_at = 0;
    std::vector<FormulaToken>& m_tokens;
};

} // namespace

std::vector<FormulaToken> lexFormula(QStringView formula)
{
    std::vector<FormulaToken> tokens;
    lexFormula(formula, tokens);
    return tokens;
}

void lexFormula(QStringView formula, std::vector<FormulaToken>& tokens)
{
    Lexer(formula, tokens).run();
}

} // namespace quorlin

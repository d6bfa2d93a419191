/*
 * Splits a number format code into sections at its semicolons, and each section into tokens plus
 * the colour, condition and system format that its brackets ask for. One pass goes from left to
 * right: each step looks at the current character, consumes at least that one and adds to the last
 * section. A malformed code, such as one with an open quote, gives no result at all instead of a
 * partial one.
 */
#include "platform/sheet/format/NumberFormatLexer.h"

namespace quorlin::numfmt {
namespace {

constexpr int maxSections = 4;

bool startsWithNoCase(QStringView text, qsizetype at, QStringView prefix)
{
    return text.sliced(at).startsWith(prefix, Qt::CaseInsensitive);
}

Token literal(QString text)
{
    return {Token::Kind::Literal, 0, 1, std::move(text)};
}

bool isDateLetter(char16_t lower)
{
    return QStringView(u"ymdhsegb").contains(QChar(lower));
}

std::optional<Condition> readCondition(QStringView content)
{
    using Op = Condition::Op;
    // The two-character operators come first; otherwise "<" would match "<=5" and leave "=5",
    // which is no number.
    static constexpr std::pair<QStringView, Op> ops[] = {
        {u"<=", Op::LessEqual}, {u">=", Op::GreaterEqual}, {u"<>", Op::NotEqual},
        {u"<", Op::Less},       {u">", Op::Greater},       {u"=", Op::Equal},
    };
    for (const auto& [text, op] : ops) {
        if (!content.startsWith(text))
            continue;
        bool ok = false;
        const double operand = content.sliced(text.size()).trimmed().toDouble(&ok);
        if (!ok)
            return std::nullopt;
        return Condition{op, operand};
    }
    return std::nullopt;
}

/// [$€-407] shows "€"; the locale after the dash only matters where it asks for a system format.
void readCurrency(QStringView content, LexedSection& section)
{
    const QStringView rest = content.sliced(1);
    const qsizetype dash = rest.indexOf(u'-');
    const QStringView symbol = dash < 0 ? rest : rest.first(dash);
    // [$-409] has no symbol and so adds no token.
    if (!symbol.isEmpty())
        section.tokens.push_back(literal(symbol.toString()));
    if (dash < 0)
        return;
    const QStringView locale = rest.sliced(dash + 1);
    bool ok = false;
    const unsigned id = locale.toUInt(&ok, 16);
    // Only the low 16 bits of a hexadecimal locale count here, so digits in front of F800 or F400
    // make no difference. The section's tokens are kept beside the mark.
    if (locale.compare(u"x-sysdate", Qt::CaseInsensitive) == 0 || (ok && (id & 0xFFFF) == 0xF800))
        section.system = LexedSection::System::LongDate;
    else if (locale.compare(u"x-systime", Qt::CaseInsensitive) == 0 || (ok && (id & 0xFFFF) == 0xF400))
        section.system = LexedSection::System::Time;
}

// Accepts a run of one letter, h, m or s, in either case: "hh" is elapsed hours, "hm" is not, and
// neither is "Magenta", which goes on to the colours.
bool isElapsed(QStringView content)
{
    const char16_t first = content.isEmpty() ? 0 : content.front().toLower().unicode();
    if (first != u'h' && first != u'm' && first != u's')
        return false;
    for (QChar c : content)
        if (c.toLower() != QChar(first))
            return false;
    return true;
}

/// Unknown brackets, such as [DBNum1], change nothing that en-US shows.
bool readBracket(QStringView content, LexedSection& section)
{
    if (content.startsWith(u'$')) {
        readCurrency(content, section);
    } else if (content.startsWith(u'<') || content.startsWith(u'>') || content.startsWith(u'=')) {
        section.condition = readCondition(content);
        // A comparison without a readable number refuses the whole code, unlike an unknown
        // bracket, which is skipped.
        return section.condition.has_value();
    } else if (isElapsed(content)) {
        section.tokens.push_back(
            {Token::Kind::Elapsed, content.front().toLower().unicode(), int(content.size()), QString()});
    } else if (const auto color = bracketColor(content)) {
        section.color = color;
    }
    return true;
}

// Good for one run, which moves the sections out. A step that returns false ends the run without a
// result.
class Lexer {
public:
    // Starts with one section, so there is always a last one to add to, and an empty code gives
    // one empty section.
    explicit Lexer(QStringView code) : m_code(code) { m_sections.emplace_back(); }

    std::optional<std::vector<LexedSection>> run()
    {
        while (m_at < m_code.size())
            if (!step())
                return std::nullopt;
        return std::move(m_sections);
    }

private:
    bool step()
    {
        const QChar c = m_code[m_at];
        switch (c.unicode()) {
        case u'"':
            return quoted();
        case u'\\':
            return escaped();
        case u'_':
            return room();
        case u'*':
            return fill();
        case u'[':
            return bracket();
        case u';':
            m_sections.emplace_back();
            ++m_at;
            // A third semicolon opens the fourth and last section allowed; one more fails the
            // code.
            return m_sections.size() <= maxSections;
        default:
            symbol(c);
            return true;
        }
    }

    bool quoted()
    {
        // A backslash has no meaning between quotes, so the next quote always closes the text.
        const qsizetype end = m_code.indexOf(u'"', m_at + 1);
        if (end < 0)
            return false;
        add(literal(m_code.sliced(m_at + 1, end - m_at - 1).toString()));
        m_at = end + 1;
        return true;
    }

    /// \x shows x.
    bool escaped()
    {
        if (m_at + 1 >= m_code.size())
            return false;
        add(literal(QString(m_code[m_at + 1])));
        m_at += 2;
        return true;
    }

    /// _x leaves the room of an x, which in a text without widths is one space.
    bool room()
    {
        if (m_at + 1 >= m_code.size())
            return false;
        add(literal(QStringLiteral(" ")));
        m_at += 2;
        return true;
    }

    /// *x repeats x to fill the cell; a cell exactly as wide as its text has no room to fill.
    bool fill()
    {
        m_at += 2;
        // With nothing after the asterisk, the position is now one past the end, which fails the
        // code.
        return m_at <= m_code.size();
    }

    bool bracket()
    {
        const qsizetype end = m_code.indexOf(u']', m_at + 1);
        if (end < 0)
            return false;
        const QStringView content = m_code.sliced(m_at + 1, end - m_at - 1);
        // Moves past the bracket first, as `content` is a view of the code and does not depend on
        // the position.
        m_at = end + 1;
        return readBracket(content, m_sections.back());
    }

    // The order of the tests matters, since several words begin with or contain date letters:
    // General must be found before the g, and AM/PM before its M could be read as a month.
    void symbol(QChar c)
    {
        const char16_t u = c.unicode();
        if (u == u'0' || u == u'#' || u == u'?')
            return take(Token::Kind::Placeholder, u, 1);
        if (u >= u'1' && u <= u'9')
            return take(Token::Kind::Numeral, u, 1);
        if (u == u'.' || u == u',' || u == u'%' || u == u'/' || u == u'@')
            return take(punctuation(u), u, 1);
        // Only an e with a sign after it is an exponent, and the token keeps that sign as its
        // letter; a bare e falls through to the date codes.
        if ((u == u'E' || u == u'e') && m_at + 1 < m_code.size() &&
            (m_code[m_at + 1] == u'+' || m_code[m_at + 1] == u'-'))
            return take(Token::Kind::Exponent, m_code[m_at + 1].unicode(), 2);
        if (startsWithNoCase(m_code, m_at, u"General"))
            return take(Token::Kind::General, 0, 7);
        if (startsWithNoCase(m_code, m_at, u"AM/PM"))
            return amPm(QStringLiteral("AMPM"), 5);
        // Keeps the two letters as the code writes them, so "a/p" gives "ap" and shows in lower
        // case.
        if (startsWithNoCase(m_code, m_at, u"A/P"))
            return amPm(QString(c) + m_code[m_at + 2], 3);
        const char16_t lower = c.toLower().unicode();
        // Has to come before the date letters, or the b would be taken for a Buddhist year and the
        // digit for a numeral.
        if (lower == u'b' && m_at + 1 < m_code.size() &&
            (m_code[m_at + 1] == u'1' || m_code[m_at + 1] == u'2')) {
            m_at += 2; // B1 and B2 choose a calendar; the Gregorian one is all this shows
            return;
        }
        if (isDateLetter(lower))
            return dateCode(lower);
        take(Token::Kind::Literal, 0, 1);
    }

    static Token::Kind punctuation(char16_t u)
    {
        switch (u) {
        case u'.':
            return Token::Kind::Point;
        case u',':
            return Token::Kind::Comma;
        case u'%':
            return Token::Kind::Percent;
        case u'/':
            return Token::Kind::Slash;
        default:
            return Token::Kind::At;
        }
    }

    void dateCode(char16_t lower)
    {
        // A run of the same letter in either case is one token, and its length picks the form:
        // "yyyy" has count 4.
        qsizetype end = m_at + 1;
        while (end < m_code.size() && m_code[end].toLower() == QChar(lower))
            ++end;
        take(Token::Kind::DateCode, lower, int(end - m_at));
    }

    void amPm(QString letters, int length)
    {
        m_at += length;
        add({Token::Kind::AmPm, 0, 1, std::move(letters)});
    }

    // The length serves twice, as the token's count and as the distance to move; the text is
    // copied before the move and keeps the code's own case.
    void take(Token::Kind kind, char16_t letter, int length)
    {
        add({kind, letter, length, m_code.sliced(m_at, length).toString()});
        m_at += length;
    }

    void add(Token token) { m_sections.back().tokens.push_back(std::move(token)); }

    // A view, not a copy: the code must outlive the lexer. The tokens hold their own strings.
    QStringView m_code;
    qsizetype m_at = 0;
    std::vector<LexedSection> m_sections;
};

} // namespace

std::optional<std::vector<LexedSection>> lexCode(QStringView code)
{
    return Lexer(code).run();
}

} // namespace quorlin::numfmt

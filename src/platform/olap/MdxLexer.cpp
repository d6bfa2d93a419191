/*
 * Cuts a formula into numbers, texts, names and symbols in one pass from left to right. The loop
 * skips white space, the next character or two choose a reader, and the reader leaves the position
 * just past what it took. The tokens read so far matter as well: they decide whether a dot before
 * a digit begins a number or stands alone. An End token closes the list, which lets the parser
 * look ahead without a bounds check. A lexer object serves one formula, since its list is moved
 * out at the end.
 */
#include "platform/olap/MdxLexer.h"

#include "platform/olap/FormulaDiagnostic.h"

namespace quorlin {
namespace {

struct Spelling {
    const char16_t* text;
    MdxSymbol symbol;
};

/// Two-character symbols before the one-character symbols they begin with.
constexpr Spelling kSymbols[] = {
    {u"<>", MdxSymbol::NotEqual}, {u"<=", MdxSymbol::LessEqual}, {u">=", MdxSymbol::GreaterEqual},
    {u"<", MdxSymbol::Less},      {u">", MdxSymbol::Greater},    {u"=", MdxSymbol::Equal},
    {u"+", MdxSymbol::Plus},      {u"-", MdxSymbol::Minus},      {u"*", MdxSymbol::Star},
    {u"/", MdxSymbol::Slash},     {u"^", MdxSymbol::Caret},      {u"%", MdxSymbol::Percent},
    {u"&", MdxSymbol::Ampersand}, {u":", MdxSymbol::Colon},      {u",", MdxSymbol::Comma},
    {u".", MdxSymbol::Dot},       {u"(", MdxSymbol::OpenParen},  {u")", MdxSymbol::CloseParen},
    {u"{", MdxSymbol::OpenBrace}, {u"}", MdxSymbol::CloseBrace},
};

bool isNameStart(QChar c)
{
    return c.isLetter() || c == u'_';
}

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

// Tells whether the last token can end an operand, so that a dot after it continues that operand.
// In "[A].5" the dot is a symbol of its own, while in "1+.5" it opens the number 0.5.
bool endsOperand(const std::vector<MdxToken>& tokens)
{
    if (tokens.empty())
        return false;
    const MdxToken& last = tokens.back();
    if (last.kind != MdxToken::Kind::Symbol)
        return true;
    return last.symbol == MdxSymbol::CloseParen || last.symbol == MdxSymbol::CloseBrace ||
           last.symbol == MdxSymbol::Percent;
}

class Lexer {
public:
    explicit Lexer(QStringView formula) : m_text(formula) {}

    std::vector<MdxToken> run()
    {
        while (true) {
            while (m_at < m_text.size() && m_text[m_at].isSpace())
                ++m_at;
            if (m_at == m_text.size())
                break;
            m_tokens.push_back(next());
        }
        m_tokens.push_back({MdxToken::Kind::End, MdxSymbol::Plus, m_text.size(), {}, 0});
        return std::move(m_tokens);
    }

private:
    QChar peek(qsizetype ahead = 0) const
    {
        // Past the end a null character comes back, which is no digit, letter or dot, so the
        // scanning loops stop there without a bounds check of their own.
        return m_at + ahead < m_text.size() ? m_text[m_at + ahead] : QChar();
    }

    MdxToken next()
    {
        const QChar c = peek();
        if (c.isDigit() || (c == u'.' && peek(1).isDigit() && !endsOperand(m_tokens)))
            return number();
        if (isNameStart(c))
            return identifier();
        if (c == u'[')
            return quoted(u']', MdxToken::Kind::Bracketed, QStringLiteral("\"[\" is not closed"));
        if (c == u'"')
            return quoted(u'"', MdxToken::Kind::Text, QStringLiteral("the text is not closed"));
        return symbol();
    }

    MdxToken number()
    {
        const qsizetype start = m_at;
        while (peek().isDigit())
            ++m_at;
        if (peek() == u'.')
            for (++m_at; peek().isDigit();)
                ++m_at;
        // The exponent is taken only if a digit follows: "2e+x" is the number 2, the name e, a
        // plus and the name x. The step of 2 passes the letter and the sign or first digit.
        if ((peek() == u'e' || peek() == u'E') &&
            (peek(1).isDigit() || ((peek(1) == u'+' || peek(1) == u'-') && peek(2).isDigit())))
            for (m_at += 2; peek().isDigit();)
                ++m_at;
        MdxToken token{MdxToken::Kind::Number, MdxSymbol::Plus, start, {}, 0};
        token.number = m_text.mid(start, m_at - start).toDouble();
        return token;
    }

    MdxToken identifier()
    {
        const qsizetype start = m_at;
        while (isNameChar(peek()))
            ++m_at;
        return {MdxToken::Kind::Identifier, MdxSymbol::Plus, start,
                m_text.mid(start, m_at - start).toString(), 0};
    }

    /// A name in brackets or a string in quotes; a doubled closing character stands for itself.
    MdxToken quoted(QChar close, MdxToken::Kind kind, const QString& unclosed)
    {
        const qsizetype start = m_at;
        QString text;
        for (++m_at;; ++m_at) {
            if (m_at == m_text.size())
                throw FormulaDiagnostic{start, unclosed};
            // In "[A]]B]" the first "]" sees another behind it, so one "]" is kept and the text
            // becomes A]B; the last has none behind it and ends the name.
            if (m_text[m_at] == close) {
                if (peek(1) != close)
                    break;
                ++m_at;
            }
            text += m_text[m_at];
        }
        ++m_at;
        return {kind, MdxSymbol::Plus, start, text, 0};
    }

    MdxToken symbol()
    {
        const qsizetype start = m_at;
        for (const auto& [text, symbol] : kSymbols) {
            const QStringView spelling(text);
            if (m_text.mid(m_at).startsWith(spelling)) {
                m_at += spelling.size();
                return {MdxToken::Kind::Symbol, symbol, start, {}, 0};
            }
        }
        throw FormulaDiagnostic{start, QStringLiteral("unexpected character \"%1\"").arg(peek())};
    }

    QStringView m_text;
    qsizetype m_at = 0;
    std::vector<MdxToken> m_tokens;
};

} // namespace

std::vector<MdxToken> lexMdx(QStringView formula)
{
    return Lexer(formula).run();
}

} // namespace quorlin

/*
 * Turns a format code into its number sections and an optional text section. The lexer splits the
 * code, the tokens of each section decide whether the date, text or number builder gets it, and
 * parseCode then sorts the results. A blank or unreadable code gives an empty result, which stands
 * for General.
 */
#include "platform/sheet/format/NumberFormatBuilders.h"

#include <algorithm>

namespace quorlin::numfmt {
namespace {

using TKind = Token::Kind;

// The codes e, g and b don't make a section a date by themselves.
bool isDateToken(const Token& token)
{
    switch (token.kind) {
    case TKind::DateCode:
        return QStringView(u"ymdhs").contains(QChar(token.letter));
    case TKind::AmPm:
    case TKind::Elapsed:
        return true;
    default:
        return false;
    }
}

bool has(const std::vector<Token>& tokens, bool (*test)(const Token&))
{
    return std::any_of(tokens.begin(), tokens.end(), test);
}

/// Literals and @; the digits and codes that a text has no use for show nothing.
Section buildTextSection(const std::vector<Token>& tokens)
{
    Section section;
    section.kind = Section::Kind::Text;
    for (const Token& token : tokens) {
        if (token.kind == TKind::At)
            section.elements.push_back({Element::Kind::Text, Part::None, 0, 0, 0, {}});
        else if (token.kind == TKind::Literal || token.kind == TKind::Numeral)
            section.elements.push_back({Element::Kind::Literal, Part::None, 0, 0, 0, token.text});
    }
    return section;
}

/// The tokens of the system's long date or time format in en-US.
const std::vector<Token>& systemTokens(LexedSection::System system)
{
    // Lexed on first use and kept, so the returned reference stays valid. The result is not
    // checked, so these codes must remain readable.
    static const std::vector<Token> longDate = lexCode(u"dddd, mmmm d, yyyy")->front().tokens;
    static const std::vector<Token> time = lexCode(u"h:mm:ss AM/PM")->front().tokens;
    return system == LexedSection::System::LongDate ? longDate : time;
}

Section buildSection(const LexedSection& lexed)
{
    const std::vector<Token>& tokens =
        lexed.system == LexedSection::System::None ? lexed.tokens : systemTokens(lexed.system);
    Section section;
    // Dates are tested before @, so a section with both is a date. One with no tokens becomes a
    // number section without elements.
    if (has(tokens, isDateToken))
        section = buildDateSection(tokens);
    else if (has(tokens, [](const Token& token) { return token.kind == TKind::At; }))
        section = buildTextSection(tokens);
    else
        section = buildNumberSection(tokens);
    // The builders see only tokens, so a system format also keeps its own section's condition and
    // colour.
    section.condition = lexed.condition;
    section.color = lexed.color;
    return section;
}

/// General alone needs no section: the number shows as General does without one.
bool isPlainGeneral(const std::vector<Section>& sections)
{
    if (sections.size() != 1)
        return false;
    const Section& section = sections.front();
    return section.elements.size() == 1 && section.elements.front().kind == Element::Kind::General &&
           !section.condition && !section.color;
}

} // namespace

ParsedCode parseCode(QStringView code)
{
    // Trimming serves the blank test alone; outer spaces still reach the lexer.
    const auto lexed = code.trimmed().isEmpty() ? std::nullopt : lexCode(code);
    if (!lexed)
        return {};
    ParsedCode parsed;
    for (const LexedSection& section : *lexed)
        parsed.numbers.push_back(buildSection(section));
    // The fourth section is for text, and so is the last of fewer when it has @.
    if (parsed.numbers.size() == 4 || parsed.numbers.back().kind == Section::Kind::Text) {
        // A fourth section lands here whatever its kind.
        parsed.text = std::move(parsed.numbers.back());
        parsed.numbers.pop_back();
    }
    // Comes after the text is taken out, so General;@ keeps its text and drops the number section.
    if (isPlainGeneral(parsed.numbers))
        parsed.numbers.clear();
    parsed.conditional = std::any_of(parsed.numbers.begin(), parsed.numbers.end(),
                                     [](const Section& section) { return section.condition.has_value(); });
    return parsed;
}

} // namespace quorlin::numfmt

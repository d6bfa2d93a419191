/*
 * Turns the tokens of a number section into elements in the order the code writes them, together
 * with the scale, grouping and digit counts that the writers read. An exponent is looked for first
 * and a fraction only without one, so a slash in a scientific code ends up as a literal. Comma
 * roles are settled before the elements are made, because they depend on the tokens that follow.
 * Digit places come last, since they need the finished element list.
 */
#include "platform/sheet/format/NumberFormatBuilders.h"

#include <algorithm>
#include <array>

namespace quorlin::numfmt {
namespace {

using Kind = Token::Kind;
using Tokens = std::vector<Token>;

// Both the cap for a fixed denominator and the value used when its digits don't fit an int.
constexpr int maxDenominator = 999'999'999;

// An index outside the tokens gives false, so the scans below may step to -1 or to the size
// without a check of their own.
bool is(const Tokens& tokens, qsizetype i, Kind kind)
{
    return i >= 0 && i < qsizetype(tokens.size()) && tokens[std::size_t(i)].kind == kind;
}

/// Where the bar of a fraction and its digits stand.
struct FractionLayout {
    // Token indices, both ends inclusive; fractionAt hands out a layout only once all four are
    // set.
    qsizetype numeratorStart = -1;
    qsizetype numeratorEnd = -1;
    qsizetype denominatorStart = -1;
    qsizetype denominatorEnd = -1;
    // True when the denominator starts with a digit 1 to 9, false when it is made of placeholders.
    bool fixed = false;
};

/// A bar with digits before it, literals allowed between them, and digits after it.
std::optional<FractionLayout> fractionAt(const Tokens& tokens, qsizetype slash)
{
    FractionLayout layout;
    qsizetype i = slash - 1;
    while (is(tokens, i, Kind::Literal))
        --i;
    if (!is(tokens, i, Kind::Placeholder))
        return std::nullopt;
    layout.numeratorEnd = i;
    while (is(tokens, i - 1, Kind::Placeholder))
        --i;
    layout.numeratorStart = i;

    i = slash + 1;
    while (is(tokens, i, Kind::Literal))
        ++i;
    layout.fixed = is(tokens, i, Kind::Numeral);
    if (!layout.fixed && !is(tokens, i, Kind::Placeholder))
        return std::nullopt;
    layout.denominatorStart = i;
    // A zero is lexed as a placeholder, so the 100 of ?/100 is a numeral and two placeholders. A
    // fixed denominator therefore goes on over 0 but stops at # or ?.
    const auto continues = [&](qsizetype next) {
        if (!layout.fixed)
            return is(tokens, next, Kind::Placeholder);
        return is(tokens, next, Kind::Numeral) ||
               (is(tokens, next, Kind::Placeholder) && tokens[std::size_t(next)].letter == u'0');
    };
    while (continues(i + 1))
        ++i;
    layout.denominatorEnd = i;
    return layout;
}

std::optional<FractionLayout> findFraction(const Tokens& tokens)
{
    // The first slash with digits on both sides wins; one that fails, as in a/b 0/0, is passed
    // over and stays a literal.
    for (qsizetype i = 0; i < qsizetype(tokens.size()); ++i)
        if (tokens[std::size_t(i)].kind == Kind::Slash)
            if (auto layout = fractionAt(tokens, i))
                return layout;
    return std::nullopt;
}

/// The first E+ that follows a digit.
qsizetype findExponent(const Tokens& tokens)
{
    bool digits = false;
    for (qsizetype i = 0; i < qsizetype(tokens.size()); ++i) {
        // An E+ ahead of the first placeholder is not the exponent, and addPlainToken then shows
        // it as its text.
        digits = digits || tokens[std::size_t(i)].kind == Kind::Placeholder;
        if (digits && tokens[std::size_t(i)].kind == Kind::Exponent)
            return i;
    }
    return -1;
}

enum class CommaRole { Group, Scale, Literal };

/// What each comma does, by token: one between two digits groups thousands; one after the last digit of a
/// run divides by a thousand; any other shows as itself. A run of commas shares the role that its
/// neighbours give it, so that a code of many commas takes one pass rather than one for each comma.
std::vector<CommaRole> commaRoles(const Tokens& tokens)
{
    std::vector<CommaRole> roles(tokens.size(), CommaRole::Literal);
    qsizetype start = 0;
    while (start < qsizetype(tokens.size())) {
        qsizetype end = start;
        while (is(tokens, end, Kind::Comma))
            ++end;
        if (end == start) {
            ++start;
            continue;
        }
        // In #,##0,, the first comma has placeholders on both sides and groups; the last two have
        // one only before them, so both scale. A comma before the decimal point, as in 0,.0,
        // scales too.
        const CommaRole role = !is(tokens, start - 1, Kind::Placeholder) ? CommaRole::Literal
                               : is(tokens, end, Kind::Placeholder)      ? CommaRole::Group
                                                                         : CommaRole::Scale;
        std::fill(roles.begin() + start, roles.begin() + end, role);
        start = end;
    }
    return roles;
}

Element literal(QString text, Part part = Part::None)
{
    return {Element::Kind::Literal, part, 0, 0, 0, std::move(text)};
}

// The position stays 0 until numberDigits sets it.
Element digit(char16_t placeholder, Part part)
{
    return {Element::Kind::Digit, part, placeholder, 0, 0, {}};
}

/// What a comma does in a part of the number; `grouping` is whether this part groups thousands.
void addComma(Section& section, CommaRole role, bool grouping, Part literalPart)
{
    switch (role) {
    case CommaRole::Group:
        // A grouping comma leaves no element behind. Outside the integer digits, as in 0.0,0, it
        // has no effect at all, and it doesn't undo grouping found earlier.
        section.grouping = section.grouping || grouping;
        break;
    case CommaRole::Scale:
        // Runs once for each comma, so 0,, gives a scale of -6 and 1234567 shows as 1.
        section.scale -= 3;
        break;
    case CommaRole::Literal:
        section.elements.push_back(literal(QStringLiteral(","), literalPart));
        break;
    }
}

/// Adds a token of a plain or scientific number; `point` is whether the decimal point has come.
void addPlainToken(Section& section, const Tokens& tokens, const std::vector<CommaRole>& commas, qsizetype i,
                   qsizetype exponent, bool& point)
{
    const Token& token = tokens[std::size_t(i)];
    const bool afterExponent = exponent >= 0 && i > exponent;
    const Part part = afterExponent ? Part::Exponent : point ? Part::Decimal : Part::Integer;
    if (token.kind == Kind::Placeholder) {
        section.elements.push_back(digit(token.letter, part));
    } else if (token.kind == Kind::Point && !point && !afterExponent) {
        point = true;
        section.elements.push_back({Element::Kind::Point, Part::None, 0, 0, 0, {}});
    } else if (token.kind == Kind::Comma) {
        // Commas among the exponent's digits are dropped: they neither show, group nor scale.
        if (!afterExponent)
            addComma(section, commas[std::size_t(i)], part == Part::Integer, Part::None);
    } else if (token.kind == Kind::Exponent && i == exponent) {
        section.elements.push_back({Element::Kind::Exponent, Part::None, token.letter, 0, 0, {}});
    } else if (token.kind == Kind::General) {
        section.elements.push_back({Element::Kind::General, Part::None, 0, 0, 0, {}});
    } else {
        // A percent sign both scales and shows: with 0% the scale is 2, and 0.5 becomes 50%.
        // Numerals, slashes and further E+ tokens also land here and show their text.
        section.scale += token.kind == Kind::Percent ? 2 : 0;
        section.elements.push_back(literal(token.text));
    }
}

Section plainSection(const Tokens& tokens, qsizetype exponent)
{
    Section section;
    section.kind = exponent >= 0 ? Section::Kind::Scientific : Section::Kind::Number;
    bool point = false;
    const std::vector<CommaRole> commas = commaRoles(tokens);
    for (qsizetype i = 0; i < qsizetype(tokens.size()); ++i)
        addPlainToken(section, tokens, commas, i, exponent, point);
    return section;
}

/// The part of a token before the numerator: outside, within or after the whole number's digits.
Part partBeforeNumerator(qsizetype i, qsizetype firstWhole, qsizetype lastWhole)
{
    // Without whole digits firstWhole is -1 and everything before the numerator is outside the
    // number. In # ?/? the space follows the last whole digit, so it is Joint.
    if (firstWhole < 0 || i < firstWhole)
        return Part::None;
    return i < lastWhole ? Part::Whole : Part::Joint;
}

// The element keeps the digits as written while the section gets the number: 16 gives 16, whereas
// 1500000000 is cut to the maximum and 12345678901, too large for toInt, falls back to it.
void addFixedDenominator(Section& section, const Tokens& tokens, const FractionLayout& layout)
{
    QString digits;
    for (qsizetype i = layout.denominatorStart; i <= layout.denominatorEnd; ++i)
        digits += tokens[std::size_t(i)].text;
    bool ok = false;
    const int value = digits.toInt(&ok);
    section.fixedDenominator = ok ? std::min(value, maxDenominator) : maxDenominator;
    section.elements.push_back({Element::Kind::FixedDenominator, Part::Denominator, 0, 0, 0, digits});
}

void addBeforeNumerator(Section& section, const Tokens& tokens, const std::vector<CommaRole>& commas,
                        qsizetype i, qsizetype firstWhole, qsizetype lastWhole)
{
    const Token& token = tokens[std::size_t(i)];
    const Part part = partBeforeNumerator(i, firstWhole, lastWhole);
    if (token.kind == Kind::Placeholder) {
        section.elements.push_back(digit(token.letter, Part::Whole));
    } else if (token.kind == Kind::Comma) {
        // In #,?/? the comma counts as grouping by its neighbours but stands in the Joint part, so
        // it neither groups nor shows.
        addComma(section, commas[std::size_t(i)], part == Part::Whole, part);
    } else {
        section.scale += token.kind == Kind::Percent ? 2 : 0;
        section.elements.push_back(literal(token.text, part));
    }
}

void addAfterNumerator(Section& section, const Token& token, qsizetype i, const FractionLayout& layout)
{
    // Only the bar and literals can stand here, as fractionAt accepts nothing else between the two
    // digit runs.
    if (i < layout.denominatorStart) {
        section.elements.push_back(literal(token.text, Part::Body));
    } else if (i <= layout.denominatorEnd) {
        // The tokens of a fixed denominator add nothing one by one; fractionSection adds a single
        // element for them.
        if (!layout.fixed)
            section.elements.push_back(digit(token.letter, Part::Denominator));
    } else {
        // Past the denominator nothing is a digit or a scaling comma any more: placeholders and
        // commas become literals of their text.
        section.scale += token.kind == Kind::Percent ? 2 : 0;
        section.elements.push_back(literal(token.text));
    }
}

void noteFractionPlaceholders(Section& section)
{
    for (const Element& element : section.elements) {
        if (element.kind != Element::Kind::Digit)
            continue;
        const bool question = element.placeholder == u'?';
        section.fractionHasQuestion = section.fractionHasQuestion || question;
        if (element.part != Part::Denominator)
            section.wholeOrNumeratorHasQuestion = section.wholeOrNumeratorHasQuestion || question;
        if (element.part == Part::Numerator)
            section.numeratorHasZero = section.numeratorHasZero || element.placeholder == u'0';
        if (element.part == Part::Whole) {
            // Overwritten at each whole digit, so the last one in code order remains.
            section.lastWholePlaceholder = element.placeholder;
            section.wholeHasZero = section.wholeHasZero || element.placeholder == u'0';
        }
    }
}

Section fractionSection(const Tokens& tokens, const FractionLayout& layout)
{
    Section section;
    section.kind = Section::Kind::Fraction;
    qsizetype firstWhole = -1;
    qsizetype lastWhole = -1;
    // Each placeholder before the numerator belongs to the whole number, even when literals split
    // them, so the range runs from the first to the last.
    for (qsizetype i = 0; i < layout.numeratorStart; ++i) {
        if (tokens[std::size_t(i)].kind == Kind::Placeholder) {
            firstWhole = firstWhole < 0 ? i : firstWhole;
            lastWhole = i;
        }
    }
    const std::vector<CommaRole> commas = commaRoles(tokens);
    for (qsizetype i = 0; i < qsizetype(tokens.size()); ++i) {
        const Token& token = tokens[std::size_t(i)];
        if (i < layout.numeratorStart)
            addBeforeNumerator(section, tokens, commas, i, firstWhole, lastWhole);
        else if (i <= layout.numeratorEnd)
            section.elements.push_back(digit(token.letter, Part::Numerator));
        else
            addAfterNumerator(section, token, i, layout);
        // Added once, at its first token, which puts it after the bar's literals and before
        // whatever follows the denominator.
        if (i == layout.denominatorStart && layout.fixed)
            addFixedDenominator(section, tokens, layout);
    }
    noteFractionPlaceholders(section);
    return section;
}

/// Gives each digit its place within its part, now that the parts are complete.
void numberDigits(Section& section)
{
    // Counts Digit elements alone, so a fixed denominator leaves denominatorDigits at 0.
    auto count = [&](Part part) {
        return int(std::count_if(section.elements.begin(), section.elements.end(), [&](const Element& e) {
            return e.kind == Element::Kind::Digit && e.part == part;
        }));
    };
    // A fraction has no Integer digits; its whole number's count takes their field.
    section.integerDigits = count(section.kind == Section::Kind::Fraction ? Part::Whole : Part::Integer);
    section.decimalDigits = count(Part::Decimal);
    section.exponentDigits = count(Part::Exponent);
    section.denominatorDigits = count(Part::Denominator);
    section.numeratorDigits = count(Part::Numerator);
    // Indexed by Part, so Denominator has to stay the last enumerator.
    std::array<int, std::size_t(Part::Denominator) + 1> seen = {};
    bool onlyZeros = true;
    for (Element& element : section.elements) {
        if (element.kind != Element::Kind::Digit)
            continue;
        // For ##0.00 the integer digits get places 3, 2, 1 and the decimals 1, 2.
        const int place = ++seen[std::size_t(element.part)];
        switch (element.part) {
        case Part::Integer:
        case Part::Whole:
            onlyZeros = onlyZeros && element.placeholder == u'0';
            element.position = section.integerDigits - place + 1;
            break;
        case Part::Exponent:
            element.position = section.exponentDigits - place + 1;
            break;
        case Part::Numerator:
            element.position = section.numeratorDigits - place + 1;
            break;
        default:
            element.position = place;
        }
    }
    // True for 00.0E+0 and false for ##0.0E+0. It is also true without integer digits, but
    // chooseExponent returns before reading it then.
    section.fillMantissa = onlyZeros;
}

} // namespace

Section buildNumberSection(const Tokens& tokens)
{
    const qsizetype exponent = findExponent(tokens);
    const std::optional<FractionLayout> fraction = exponent < 0 ? findFraction(tokens) : std::nullopt;
    Section section = fraction ? fractionSection(tokens, *fraction) : plainSection(tokens, exponent);
    numberDigits(section);
    return section;
}

} // namespace quorlin::numfmt

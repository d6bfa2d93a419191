#include "platform/sheet/format/NumberFormatBuilders.h"

#include <algorithm>

namespace quorlin::numfmt {
namespace {

using EKind = Element::Kind;
using TKind = Token::Kind;

constexpr int maxSubSecondDigits = 3;
constexpr int maxElapsedWidth = 16;

Element part(EKind kind, int width)
{
    return {kind, Part::None, 0, 0, width, {}};
}

Element literal(QString text)
{
    return {EKind::Literal, Part::None, 0, 0, 0, std::move(text)};
}

/// y and yy give two digits, more give four; e is the year of the era, which in this calendar is the year.
std::optional<Element> dateCode(char16_t letter, int count)
{
    switch (letter) {
    case u'y':
        return part(EKind::Year, count <= 2 ? 2 : 4);
    case u'e':
        return part(EKind::Year, 4);
    case u'b':
        return part(EKind::BuddhistYear, count <= 2 ? 2 : 4);
    case u'd':
        return count <= 2 ? part(EKind::Day, count) : part(EKind::WeekDay, count == 3 ? 3 : 4);
    case u'm':
        if (count <= 2)
            return part(EKind::Month, count);
        return part(EKind::MonthName, count == 3 || count == 5 ? count : 4);
    case u'h':
        return part(EKind::Hour, std::min(count, 2));
    case u's':
        return part(EKind::Second, std::min(count, 2));
    default:
        return std::nullopt; // g, the era's name, which this calendar does not have
    }
}

Element elapsed(char16_t letter, int count)
{
    const EKind kind = letter == u'h'   ? EKind::ElapsedHours
                       : letter == u'm' ? EKind::ElapsedMinutes
                                        : EKind::ElapsedSeconds;
    return part(kind, std::min(count, maxElapsedWidth));
}

/// A point followed by zeros shows the decimals of a second; returns the index of the last token it takes.
std::size_t subSecond(const std::vector<Token>& tokens, std::size_t at, Section& section)
{
    std::size_t end = at + 1;
    while (end < tokens.size() && tokens[end].kind == TKind::Placeholder && tokens[end].letter == u'0')
        ++end;
    const int zeros = int(end - at - 1);
    if (zeros == 0) {
        section.elements.push_back(literal(tokens[at].text));
        return at;
    }
    const int digits = std::min(zeros, maxSubSecondDigits);
    section.elements.push_back(part(EKind::SubSecond, digits));
    if (zeros > digits)
        section.elements.push_back(literal(QString(zeros - digits, u'0')));
    section.subSecondDigits = std::max(section.subSecondDigits, digits);
    return end - 1;
}

bool isCode(const Element& element)
{
    return element.kind != EKind::Literal;
}

bool isHour(const Element& element)
{
    return element.kind == EKind::Hour || element.kind == EKind::ElapsedHours;
}

bool isSecond(const Element& element)
{
    return element.kind == EKind::Second || element.kind == EKind::ElapsedSeconds;
}

/// m and mm are minutes right after an hour or right before a second, and months otherwise.
void findMinutes(std::vector<Element>& elements)
{
    for (std::size_t i = 0; i < elements.size(); ++i) {
        if (elements[i].kind != EKind::Month)
            continue;
        auto before =
            std::find_if(elements.rbegin() + std::ptrdiff_t(elements.size() - i), elements.rend(), isCode);
        auto after = std::find_if(elements.begin() + std::ptrdiff_t(i + 1), elements.end(), isCode);
        if ((before != elements.rend() && isHour(*before)) || (after != elements.end() && isSecond(*after)))
            elements[i].kind = EKind::Minute;
    }
}

/// Adds what a token stands for; returns the index of the last token that it took.
std::size_t addToken(Section& section, const std::vector<Token>& tokens, std::size_t i)
{
    const Token& token = tokens[i];
    if (token.kind == TKind::DateCode) {
        if (auto element = dateCode(token.letter, token.count))
            section.elements.push_back(*element);
    } else if (token.kind == TKind::AmPm) {
        section.elements.push_back({EKind::AmPm, Part::None, 0, 0, 0, token.text});
        section.twelveHour = true;
    } else if (token.kind == TKind::Elapsed) {
        section.elements.push_back(elapsed(token.letter, token.count));
    } else if (token.kind == TKind::Point) {
        return subSecond(tokens, i, section);
    } else if (token.kind == TKind::Exponent) {
        section.elements.push_back(part(EKind::Year, 4)); // e+ in a date is the year and a plus
        section.elements.push_back(literal(token.text.sliced(1)));
    } else if (token.kind == TKind::General) {
        section.elements.push_back(part(EKind::General, 0));
    } else {
        section.elements.push_back(literal(token.text));
    }
    return i;
}

} // namespace

Section buildDateSection(const std::vector<Token>& tokens)
{
    Section section;
    section.kind = Section::Kind::DateTime;
    for (std::size_t i = 0; i < tokens.size(); ++i)
        i = addToken(section, tokens, i);
    findMinutes(section.elements);
    return section;
}

} // namespace quorlin::numfmt

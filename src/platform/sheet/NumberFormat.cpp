#include "platform/sheet/NumberFormat.h"

#include "platform/sheet/format/NumberFormatRender.h"

#include <cmath>

namespace quorlin {
namespace numfmt {

bool Condition::matches(double value) const
{
    switch (op) {
    case Op::Less:
        return value < operand;
    case Op::LessEqual:
        return value <= operand;
    case Op::Greater:
        return value > operand;
    case Op::GreaterEqual:
        return value >= operand;
    case Op::Equal:
        return value == operand;
    case Op::NotEqual:
        return value != operand;
    }
    return false;
}

bool Condition::onlyNegative() const
{
    return (op == Op::Less && operand <= 0) || ((op == Op::LessEqual || op == Op::Equal) && operand < 0);
}

} // namespace numfmt

namespace {

using numfmt::Condition;
using numfmt::Section;

/// What the spreadsheet shows for a date before its calendar starts or after 9999: it fills the cell with
/// '#' however wide the cell is, so the count is a choice.
const QString notADate = QStringLiteral("########");

struct Choice {
    const Section* section = nullptr;
    /// Whether a negative number shows its minus sign, as it does unless the section is for negatives.
    bool sign = true;
};

/// Without conditions the sections are for positive numbers, negative ones and zero; one section is for
/// all, and with two zero goes to the first.
Choice chooseSection(const std::vector<Section>& sections, double value)
{
    if (value < 0 && sections.size() >= 2)
        return {&sections[1], false};
    if (value == 0 && sections.size() >= 3)
        return {&sections[2], true};
    return {&sections[0], true};
}

/// What a section without a condition of its own takes when others have one: the last takes what the
/// others leave, and the first two stand for positive and negative numbers as they do without conditions.
std::optional<Condition> impliedCondition(std::size_t index, std::size_t count)
{
    if (index + 1 == count)
        return std::nullopt;
    if (index == 1)
        return Condition{Condition::Op::Less, 0};
    return Condition{count == 3 ? Condition::Op::Greater : Condition::Op::GreaterEqual, 0};
}

/// The first section whose condition the value meets; none when it meets none.
Choice chooseConditionalSection(const std::vector<Section>& sections, double value)
{
    for (std::size_t i = 0; i < sections.size(); ++i) {
        const std::optional<Condition> condition =
            sections[i].condition ? sections[i].condition : impliedCondition(i, sections.size());
        if (!condition)
            return {&sections[i], true};
        if (condition->matches(value))
            return {&sections[i], !condition->onlyNegative()};
    }
    return {};
}

/// In the 1904 system a negative serial number shows with a minus sign, which is how negative times show
/// there; the 1900 system has no place for it and fills the cell with '#'.
QString dateText(const Section& section, double value, bool negative, bool date1904)
{
    if (negative && !date1904)
        return notADate;
    QString out;
    if (!numfmt::writeDateTime(section, std::fabs(value), date1904, out))
        return notADate;
    return negative ? u'-' + out : out;
}

QString numberText(const Section& section, double value, bool sign)
{
    const double magnitude = std::fabs(value);
    QString out;
    out.reserve(24);
    bool nonZero = true;
    switch (section.kind) {
    case Section::Kind::Scientific:
        nonZero = numfmt::writeScientific(section, magnitude, out);
        break;
    case Section::Kind::Fraction:
        nonZero = numfmt::writeFraction(section, magnitude, out);
        break;
    case Section::Kind::Text:
        return numfmt::generalText(sign ? value : magnitude); // a text's section shows a number as General
    default:
        nonZero = numfmt::writeNumber(section, magnitude, out);
    }
    // A number that rounds to zero shows no minus sign.
    if (sign && value < 0 && nonZero)
        out.prepend(u'-');
    return out;
}

} // namespace

struct NumberFormat::Parsed {
    numfmt::ParsedCode code;
};

NumberFormat::NumberFormat(const QString& code)
    : m_parsed(std::make_unique<Parsed>(Parsed{numfmt::parseCode(code)}))
{
}

NumberFormat::NumberFormat(NumberFormat&&) noexcept = default;
NumberFormat& NumberFormat::operator=(NumberFormat&&) noexcept = default;
NumberFormat::~NumberFormat() = default;

NumberFormat::Text NumberFormat::format(double value, bool date1904) const
{
    const numfmt::ParsedCode& code = m_parsed->code;
    if (!std::isfinite(value) || code.numbers.empty())
        return {numfmt::generalText(value), std::nullopt};
    value = value == 0 ? 0 : value; // -0 is zero
    const Choice choice =
        code.conditional ? chooseConditionalSection(code.numbers, value) : chooseSection(code.numbers, value);
    if (!choice.section)
        return {numfmt::generalText(value), std::nullopt};
    const Section& section = *choice.section;
    if (section.kind == Section::Kind::DateTime)
        return {dateText(section, value, choice.sign && value < 0, date1904), section.color};
    return {numberText(section, value, choice.sign), section.color};
}

NumberFormat::Text NumberFormat::format(const QString& text) const
{
    const std::optional<Section>& section = m_parsed->code.text;
    if (!section)
        return {text, std::nullopt};
    QString out;
    for (const numfmt::Element& element : section->elements)
        out += element.kind == numfmt::Element::Kind::Text ? text : element.text;
    return {out, section->color};
}

bool NumberFormat::isDateTime() const
{
    const std::vector<Section>& numbers = m_parsed->code.numbers;
    return !numbers.empty() && numbers.front().kind == Section::Kind::DateTime;
}

} // namespace quorlin

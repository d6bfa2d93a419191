#include "platform/sheet/format/NumberFormatDigits.h"

namespace quorlin::numfmt {
namespace {

/// What a placeholder shows where the number has no digit; 0 for nothing.
char16_t padding(char16_t placeholder)
{
    return placeholder == u'0' ? u'0' : placeholder == u'?' ? u' ' : 0;
}

/// The character at `position`, counted from the right, or its placeholder's padding.
char16_t shown(std::string_view digits, int position, char16_t placeholder)
{
    const auto count = int(digits.size());
    return position <= count ? char16_t(digits[std::size_t(count - position)]) : padding(placeholder);
}

void write(QString& out, char16_t character, int position, bool grouping)
{
    if (character == 0)
        return;
    out += QChar(character);
    // A separator goes right of the 4th, 7th, ... place from the right.
    if (grouping && position > 3 && (position - 1) % 3 == 0)
        out += QChar(character == u' ' ? u' ' : u',');
}

} // namespace

void writeIntegerDigit(QString& out, std::string_view digits, const Element& digit, int places, bool grouping)
{
    if (digit.position == places)
        for (int position = int(digits.size()); position > places; --position)
            write(out, shown(digits, position, u'0'), position, grouping);
    write(out, shown(digits, digit.position, digit.placeholder), digit.position, grouping);
}

void writeDecimalDigit(QString& out, const Decimal& number, const Element& digit)
{
    const int power = -digit.position;
    if (!number.isZero() && power >= number.trailingPower())
        out += QChar(u'0' + number.digit(power));
    else if (const char16_t pad = padding(digit.placeholder))
        out += QChar(pad);
}

} // namespace quorlin::numfmt

#include "platform/sheet/format/NumberFormatDigits.h"
#include "platform/sheet/format/NumberFormatRender.h"

#include <cstdlib>

namespace quorlin::numfmt {
namespace {

/// The exponent for a number whose first digit is at 10^`lead`: with 0.00E+00 the mantissa has one digit
/// before the point, with 00.0E+0 two, and with ##0.0E+0 the exponent is a multiple of three.
int chooseExponent(const Section& section, int lead)
{
    const int places = section.integerDigits;
    if (places == 0)
        return lead + 1;
    if (section.fillMantissa)
        return lead - (places - 1);
    const int quotient = lead >= 0 ? lead / places : -((-lead + places - 1) / places);
    return quotient * places;
}

/// The mantissa, rounded to the section's decimals, and its exponent; rounding 9.99 up to 10.0 moves
/// the exponent.
int splitMantissa(const Section& section, const Decimal& number, Decimal& mantissa)
{
    mantissa = number;
    if (number.isZero())
        return 0;
    int exponent = chooseExponent(section, number.leadingPower());
    for (int attempt = 0; attempt < 2; ++attempt) {
        mantissa = number;
        mantissa.shift(-exponent);
        mantissa.roundToPlaces(section.decimalDigits);
        const int moved = chooseExponent(section, mantissa.leadingPower() + exponent);
        if (mantissa.isZero() || moved == exponent)
            break;
        exponent = moved;
    }
    return exponent;
}

/// The digits and literals that plain and scientific numbers share; the integer digits go before the
/// point when the section has no placeholder for them.
void writeMantissaElement(QString& out, const Section& section, const Element& element, const Decimal& number,
                          const std::string& integer)
{
    switch (element.kind) {
    case Element::Kind::Literal:
        out += element.text;
        break;
    case Element::Kind::Point:
        if (section.integerDigits == 0)
            out += QLatin1StringView(integer.data(), qsizetype(integer.size()));
        out += u'.';
        break;
    case Element::Kind::Digit:
        if (element.part == Part::Integer)
            writeIntegerDigit(out, integer, element, section.integerDigits, section.grouping);
        else if (element.part == Part::Decimal)
            writeDecimalDigit(out, number, element);
        break;
    default:
        break;
    }
}

} // namespace

bool writeNumber(const Section& section, double magnitude, QString& out)
{
    Decimal number(magnitude);
    number.shift(section.scale);
    number.roundToPlaces(section.decimalDigits);
    const std::string integer = number.integerDigits();
    bool general = false;
    for (const Element& element : section.elements) {
        if (element.kind == Element::Kind::General) {
            out += generalText(magnitude);
            general = true;
        } else {
            writeMantissaElement(out, section, element, number, integer);
        }
    }
    return general ? magnitude != 0 : !number.isZero();
}

bool writeScientific(const Section& section, double magnitude, QString& out)
{
    Decimal number(magnitude);
    number.shift(section.scale);
    Decimal mantissa(0);
    const int exponent = splitMantissa(section, number, mantissa);
    const std::string integer = mantissa.integerDigits();
    const std::string exponentDigits = std::to_string(std::abs(exponent));
    for (const Element& element : section.elements) {
        if (element.kind == Element::Kind::Exponent) {
            out += u'E';
            if (exponent < 0 || element.placeholder == u'+')
                out += exponent < 0 ? u'-' : u'+';
            if (section.exponentDigits == 0)
                out += QLatin1StringView(exponentDigits.data(), qsizetype(exponentDigits.size()));
        } else if (element.kind == Element::Kind::Digit && element.part == Part::Exponent) {
            writeIntegerDigit(out, exponentDigits, element, section.exponentDigits, false);
        } else {
            writeMantissaElement(out, section, element, mantissa, integer);
        }
    }
    return !mantissa.isZero();
}

} // namespace quorlin::numfmt

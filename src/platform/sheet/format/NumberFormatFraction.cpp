#include "platform/sheet/format/NumberFormatDigits.h"
#include "platform/sheet/format/NumberFormatRender.h"

#include <cmath>
#include <limits>

namespace quorlin::numfmt {
namespace {

using Integer = long long;

/// Beyond this the fifteen digits that a number keeps leave nothing for a fraction.
constexpr double wholeLimit = 1e15;
constexpr int maxDenominatorDigits = 9;

struct Fraction {
    std::string whole; // "" for none
    std::string numerator;
    Integer denominator = 1;
};

/// The fraction closest to `x`, 0 <= x < 1, with a denominator of at most `limit`, from the convergents of
/// its continued fraction and the best semiconvergent after the last one that fits.
std::pair<Integer, Integer> closestFraction(double x, Integer limit)
{
    Integer p0 = 0, q0 = 1, p1 = 1, q1 = 0;
    double rest = x;
    for (int step = 0; step < 64; ++step) {
        const double term = std::floor(rest);
        if (term > double(limit))
            break;
        const auto a = Integer(term);
        if (a * q1 + q0 > limit) {
            const Integer k = (limit - q0) / q1;
            const Integer p = p0 + k * p1, q = q0 + k * q1;
            if (std::fabs(x - double(p) / double(q)) < std::fabs(x - double(p1) / double(q1)))
                return {p, q};
            break;
        }
        const Integer p2 = a * p1 + p0, q2 = a * q1 + q0;
        p0 = p1, q0 = q1, p1 = p2, q1 = q2;
        const double remainder = rest - term;
        if (remainder <= 0 || double(p1) / double(q1) == x)
            break;
        rest = 1 / remainder;
    }
    return {p1, q1};
}

Integer denominatorLimit(const Section& section)
{
    if (section.fixedDenominator > 0)
        return section.fixedDenominator;
    Integer limit = 1;
    for (int i = 0; i < std::min(section.denominatorDigits, maxDenominatorDigits); ++i)
        limit *= 10;
    return std::max<Integer>(limit - 1, 1);
}

/// With a whole number, 3.75 is 3 3/4; without, 15/4. A fraction that rounds to one carries.
Fraction split(const Section& section, double magnitude)
{
    const double x = magnitude == 0 ? 0 : magnitude * std::pow(10.0, section.scale);
    const bool whole = section.integerDigits > 0;
    const Integer fixed = section.fixedDenominator;
    if (!(x < wholeLimit)) {
        Decimal scaled(magnitude);
        scaled.shift(section.scale);
        return whole ? Fraction{scaled.integerDigits(), "0", fixed ? fixed : 1}
                     : Fraction{"", scaled.integerDigits(), fixed ? fixed : 1};
    }
    auto integer = Integer(std::floor(x));
    const double rest = x - double(integer);
    auto [numerator, denominator] = fixed ? std::pair{std::llround(rest * double(fixed)), fixed}
                                          : closestFraction(rest, denominatorLimit(section));
    if (numerator >= denominator) {
        ++integer;
        numerator = 0;
    }
    denominator = numerator == 0 && !fixed ? 1 : denominator;
    if (whole)
        return {integer ? std::to_string(integer) : "", std::to_string(numerator), denominator};
    if (integer > (std::numeric_limits<Integer>::max() - numerator) / denominator)
        return {"", std::to_string(std::llround(x)), 1};
    return {"", std::to_string(integer * denominator + numerator), denominator};
}

/// A denominator fills its placeholders from the left: zeros pad it in front, spaces after.
void writeDenominator(QString& out, const Section& section, Integer denominator)
{
    const std::string digits = std::to_string(denominator);
    const int padding = section.denominatorDigits - int(digits.size());
    int zeros = 0, spaces = 0;
    for (const Element& element : section.elements) {
        if (element.kind == Element::Kind::Digit && element.part == Part::Denominator &&
            element.position <= padding) {
            zeros += element.placeholder == u'0';
            spaces += element.placeholder == u'?';
        }
    }
    out += QString(zeros, u'0');
    out += QLatin1StringView(digits.data(), qsizetype(digits.size()));
    out += QString(spaces, u' ');
}

int widthOf(const Element& element)
{
    return element.kind == Element::Kind::Digit ? 1 : int(element.text.size());
}

bool isFractionPart(Part part)
{
    return part == Part::Joint || part == Part::Numerator || part == Part::Body || part == Part::Denominator;
}

/// What a number shows of a fraction's parts.
struct Shape {
    Fraction fraction;
    bool showFraction = true;
    bool wholeShows = true;
};

/// A whole number whose fraction is zero shows alone, even as 0, unless a 0 in the numerator asks for the
/// fraction. A whole number of zero shows nothing beside a fraction; a ? shows it as 0 when the fraction
/// is zero too.
Shape shapeOf(const Section& section, double magnitude)
{
    Shape shape{split(section, magnitude)};
    const bool whole = section.integerDigits > 0;
    const bool fractionZero = shape.fraction.numerator == "0";
    shape.showFraction = !whole || !fractionZero || section.numeratorHasZero;
    if (whole && shape.fraction.whole.empty() &&
        (!shape.showFraction || (fractionZero && section.lastWholePlaceholder == u'?')))
        shape.fraction.whole.assign(1, '0');
    shape.wholeShows = !shape.fraction.whole.empty() || section.wholeHasZero;
    return shape;
}

void writeElement(QString& out, const Section& section, const Element& element, const Fraction& fraction)
{
    if (element.kind == Element::Kind::Literal || element.kind == Element::Kind::FixedDenominator)
        out += element.text;
    else if (element.kind != Element::Kind::Digit)
        return;
    else if (element.part == Part::Whole)
        writeIntegerDigit(out, fraction.whole, element, section.integerDigits, section.grouping);
    else if (element.part == Part::Numerator)
        writeIntegerDigit(out, fraction.numerator, element, section.numeratorDigits, false);
    else if (element.part == Part::Denominator && element.position == 1)
        writeDenominator(out, section, fraction.denominator);
}

} // namespace

bool writeFraction(const Section& section, double magnitude, QString& out)
{
    const Shape shape = shapeOf(section, magnitude);
    for (const Element& element : section.elements) {
        const bool blank = (!shape.showFraction && isFractionPart(element.part)) ||
                           (element.part == Part::Joint && !shape.wholeShows);
        const bool keepsRoom =
            !shape.showFraction ? section.fractionHasQuestion : section.wholeOrNumeratorHasQuestion;
        if (!blank)
            writeElement(out, section, element, shape.fraction);
        else if (keepsRoom)
            out += QString(widthOf(element), u' ');
    }
    const Fraction& fraction = shape.fraction;
    return !(fraction.whole.empty() || fraction.whole == "0") || fraction.numerator != "0";
}

} // namespace quorlin::numfmt

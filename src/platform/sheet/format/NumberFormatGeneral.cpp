#include "platform/sheet/format/NumberFormatDecimal.h"
#include "platform/sheet/format/NumberFormatRender.h"

#include <cmath>
#include <cstdlib>

namespace quorlin::numfmt {
namespace {

/// A cell of standard width holds this many characters of General, besides a minus sign.
constexpr int width = 11;
/// The significant digits of General's scientific notation: 1.23457E+11.
constexpr int scientificDigits = 6;

void writeDigits(QString& out, const Decimal& number, int from, int to)
{
    for (int power = from; power >= to; --power)
        out += QChar(u'0' + number.digit(power));
}

/// 0.000012345678 would keep five digits where the scientific notation keeps six, so it takes the
/// latter; 0.00001 loses nothing.
bool writeFixed(QString& out, const Decimal& number)
{
    const int lead = number.leadingPower();
    if (lead >= width)
        return false;
    const int decimals = lead >= 0 ? std::max(0, width - lead - 2) : width - 2;
    const int room = decimals + lead + 1;
    if (lead < 0 && room < scientificDigits && number.significantDigits() > room)
        return false;
    Decimal rounded = number;
    rounded.roundToPlaces(decimals);
    if (rounded.isZero() || rounded.leadingPower() >= width)
        return false;
    if (rounded.leadingPower() < 0)
        out += u'0';
    else
        writeDigits(out, rounded, rounded.leadingPower(), 0);
    if (rounded.trailingPower() < 0) {
        out += u'.';
        writeDigits(out, rounded, -1, rounded.trailingPower());
    }
    return true;
}

void writeScientific(QString& out, Decimal number)
{
    number.roundToSignificant(scientificDigits);
    const int lead = number.leadingPower();
    writeDigits(out, number, lead, lead);
    if (number.trailingPower() < lead) {
        out += u'.';
        writeDigits(out, number, lead - 1, number.trailingPower());
    }
    out += lead < 0 ? u"E-" : u"E+";
    const QString exponent = QString::number(std::abs(lead));
    if (exponent.size() < 2)
        out += u'0';
    out += exponent;
}

} // namespace

QString generalText(double value)
{
    if (!std::isfinite(value))
        return QStringLiteral("#NUM!");
    const Decimal number(std::fabs(value));
    if (number.isZero())
        return QStringLiteral("0");
    QString out;
    if (value < 0)
        out += u'-';
    if (!writeFixed(out, number))
        writeScientific(out, number);
    return out;
}

} // namespace quorlin::numfmt

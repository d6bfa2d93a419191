/*
 * Tests closeness relative to the size of the figures first, and only then by rounding both to the
 * coarser of their two displayed precisions.
 */
#include "build/FigureAgreement.h"

#include <algorithm>
#include <cmath>

namespace quorlin {

bool figuresAgree(double reportValue, double cubeValue)
{
    const double scale = std::max({std::abs(reportValue), std::abs(cubeValue), 1.0});
    if (std::abs(reportValue - cubeValue) <= 1e-12 * scale)
        return true;
    // For 12.5 and 12.456 the decimals are min(3, 1) = 1, and 124.56 rounds to 125, giving 12.5 on
    // both sides.
    const int decimals = std::min(shownDecimals(cubeValue), shownDecimals(reportValue));
    return roundHalfEven(reportValue, decimals) == roundHalfEven(cubeValue, decimals);
}

int shownDecimals(double value)
{
    const QString text = QString::number(value, 'g', 15);
    const qsizetype point = text.lastIndexOf(u'.');
    return point < 0 ? 0 : int(text.size() - point - 1);
}

double roundHalfEven(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    const double scaled = value * scale;
    // Scaling can overflow to infinity; the number is then returned unrounded.
    if (!std::isfinite(scaled))
        return value;
    // The default rounding mode takes halves to the even neighbour.
    return std::nearbyint(scaled) / scale;
}

} // namespace quorlin

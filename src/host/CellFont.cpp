#include "host/CellFont.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QStringList>

namespace quorlin {
namespace {

/// The widest digit, in pixels, that the column widths allow.
constexpr double digitWidth = 7.25;

double averageDigitWidth(const QFont& font)
{
    return QFontMetricsF(font).horizontalAdvance(QStringLiteral("0123456789")) / 10;
}

QFont sizedFont(const QString& family)
{
    QFont font(family);
    // 11 points on a 96-dpi screen, or smaller where the family's digits are wider.
    for (int pixels = 15; pixels > 9; --pixels) {
        font.setPixelSize(pixels);
        if (averageDigitWidth(font) <= digitWidth)
            break;
    }
    return font;
}

QFont chooseFont()
{
    // Carlito's digits are just 7 pixels wide at 11 points; any sans font does at a smaller size.
    const QString preferred = QStringLiteral("Carlito");
    if (QFontDatabase::families().contains(preferred))
        return sizedFont(preferred);
    return sizedFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
}

} // namespace

QFont cellFont()
{
    static const QFont font = chooseFont();
    return font;
}

} // namespace quorlin

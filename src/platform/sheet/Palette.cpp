/*
 * Turns colour indexes into colours and back through one table. The table repeats some colours, so
 * a colour found by its index may come back from `nearestColorIndex` as a lower one.
 */
#include "platform/sheet/Palette.h"

#include <array>
#include <limits>

namespace quorlin {
namespace {

constexpr std::array<QRgb, 56> palette{
    0xFF000000, 0xFFFFFFFF, 0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00, 0xFFFF00FF, 0xFF00FFFF,
    0xFF800000, 0xFF008000, 0xFF000080, 0xFF808000, 0xFF800080, 0xFF008080, 0xFFC0C0C0, 0xFF808080,
    0xFF9999FF, 0xFF993366, 0xFFFFFFCC, 0xFFCCFFFF, 0xFF660066, 0xFFFF8080, 0xFF0066CC, 0xFFCCCCFF,
    0xFF000080, 0xFFFF00FF, 0xFFFFFF00, 0xFF00FFFF, 0xFF800080, 0xFF800000, 0xFF008080, 0xFF0000FF,
    0xFF00CCFF, 0xFFCCFFFF, 0xFFCCFFCC, 0xFFFFFF99, 0xFF99CCFF, 0xFFFF99CC, 0xFFCC99FF, 0xFFFFCC99,
    0xFF3366FF, 0xFF33CCCC, 0xFF99CC00, 0xFFFFCC00, 0xFFFF9900, 0xFFFF6600, 0xFF666699, 0xFF969696,
    0xFF003366, 0xFF339966, 0xFF003300, 0xFF333300, 0xFF993300, 0xFF993366, 0xFF333399, 0xFF333333,
};

// The square orders colours as the true distance would, and is at most 3 * 255 * 255 = 195075.
// Alpha plays no part.
int distance(QRgb a, QRgb b)
{
    const int red = qRed(a) - qRed(b);
    const int green = qGreen(a) - qGreen(b);
    const int blue = qBlue(a) - qBlue(b);
    return red * red + green * green + blue * blue;
}

} // namespace

std::optional<QRgb> paletteColor(int colorIndex)
{
    if (colorIndex < 1 || colorIndex > int(palette.size()))
        return std::nullopt;
    return palette[colorIndex - 1];
}

int nearestColorIndex(QRgb color)
{
    int best = 1;
    int bestDistance = std::numeric_limits<int>::max();
    for (int index = 1; index <= int(palette.size()); ++index) {
        const int d = distance(color, palette[index - 1]);
        // Strictly less keeps the lowest index of equal colours: 0xFF000080 stands at 11 and 25
        // and gives 11.
        if (d < bestDistance) {
            best = index;
            bestDistance = d;
        }
    }
    return best;
}

std::optional<QRgb> defaultIndexedColor(int index)
{
    if (index >= 0 && index < 8)
        return palette[index];
    // 8 to 63 become 1 to 56, so 8 is black as 0 is; 64 becomes 57 and gives nothing.
    return paletteColor(index - 7);
}

} // namespace quorlin

/*
 * Turns the text of a square bracket into a palette colour, either by name or by number, ignoring
 * case.
 */
#include "platform/sheet/Palette.h"
#include "platform/sheet/format/NumberFormatLexer.h"

#include <array>

namespace quorlin::numfmt {
namespace {

/// The named colours are the palette's first eight.
constexpr std::array<QStringView, 8> names = {u"Black", u"White",  u"Red",     u"Green",
                                              u"Blue",  u"Yellow", u"Magenta", u"Cyan"};

} // namespace

std::optional<QRgb> bracketColor(QStringView content)
{
    for (std::size_t i = 0; i < names.size(); ++i)
        if (content.compare(names[i], Qt::CaseInsensitive) == 0)
            return paletteColor(int(i) + 1);
    if (!content.startsWith(u"Color", Qt::CaseInsensitive))
        return std::nullopt;
    bool ok = false;
    // Skips the five letters of "Color": "Color12" asks for entry 12, while "Color" alone or
    // "Colorful" fails the conversion and is no colour.
    const int number = content.sliced(5).toInt(&ok);
    return ok ? paletteColor(number) : std::nullopt;
}

} // namespace quorlin::numfmt

#include "platform/sheet/xlsx/ColorReference.h"

#include "platform/sheet/Palette.h"
#include "platform/sheet/xlsx/XmlValues.h"

#include <QColor>

#include <algorithm>
#include <charconv>

namespace quorlin {
namespace {

/// Indexes past the palette: the window's text and its background.
constexpr std::uint32_t systemForeground = 64;
constexpr std::uint32_t systemBackground = 65;

std::optional<QRgb> parseRgb(std::string_view text)
{
    // Six digits, or eight with an alpha that spreadsheet programs do not heed.
    if (text.size() != 6 && text.size() != 8)
        return std::nullopt;
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return qRgb(int(value >> 16 & 0xFF), int(value >> 8 & 0xFF), int(value & 0xFF));
}

/// Lightens toward white for a positive tint and darkens toward black for a negative one, in the
/// colour's lightness.
QRgb tinted(QRgb rgb, double tint)
{
    if (tint == 0)
        return rgb;
    float hue = 0;
    float saturation = 0;
    float lightness = 0;
    QColor(rgb).getHslF(&hue, &saturation, &lightness);
    lightness = tint < 0 ? float(lightness * (1 + tint)) : float(lightness * (1 - tint) + tint);
    return QColor::fromHslF(hue, saturation, std::clamp(lightness, 0.0F, 1.0F)).rgb();
}

} // namespace

ColorReference ColorReference::from(const XmlAttributes& attributes)
{
    ColorReference color;
    if (xmlBoolean(attributes.value("auto"), false))
        return color;
    color.tint = xmlDouble(attributes.value("tint")).value_or(0);
    if (const auto rgb = parseRgb(attributes.value("rgb"))) {
        color.kind = Kind::Rgb;
        color.value = *rgb;
    } else if (const auto theme = xmlInteger(attributes.value("theme")); theme && *theme >= 0) {
        color.kind = Kind::Theme;
        color.value = std::uint32_t(*theme);
    } else if (const auto indexed = xmlInteger(attributes.value("indexed")); indexed && *indexed >= 0) {
        color.kind = Kind::Indexed;
        color.value = std::uint32_t(*indexed);
    }
    return color;
}

std::optional<QRgb> ColorReference::resolve(const ColorPalette& palette) const
{
    switch (kind) {
    case Kind::None:
        return std::nullopt;
    case Kind::Rgb:
        return tinted(value | 0xFF000000, tint);
    case Kind::Indexed:
        if (value < palette.indexed.size())
            return tinted(palette.indexed[value], tint);
        if (palette.indexed.empty() && value < systemForeground)
            return tinted(defaultIndexedColor(int(value)).value_or(qRgb(0, 0, 0)), tint);
        if (value == systemForeground)
            return qRgb(0, 0, 0);
        if (value == systemBackground)
            return qRgb(255, 255, 255);
        return std::nullopt;
    case Kind::Theme: {
        // Styles count the first four of the scheme light before dark: 0 is light 1, 1 is dark 1.
        const std::uint32_t index = value < 4 ? value ^ 1 : value;
        if (index < palette.theme.size())
            return tinted(palette.theme[index], tint);
        return std::nullopt;
    }
    }
    return std::nullopt;
}

} // namespace quorlin

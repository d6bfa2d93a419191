#pragma once

#include "platform/sheet/xlsx/XmlStream.h"

#include <QRgb>

#include <cstdint>
#include <optional>
#include <vector>

namespace quorlin {

/// The colours that a workbook's colour references point into.
struct ColorPalette {
    /// The workbook's own palette; empty for the standard one.
    std::vector<QRgb> indexed;
    /// The theme's twelve in the order of its colour scheme: dark 1, light 1, dark 2, light 2, the six
    /// accents, hyperlink, followed hyperlink. Empty for a workbook without a theme.
    std::vector<QRgb> theme;
};

/// A colour as a style names it: its own value, an entry of the palette, or a theme colour lightened or
/// darkened by a tint. Kept as named until the whole style sheet is read, since its palette comes last.
struct ColorReference {
    enum class Kind : std::uint8_t { None, Rgb, Indexed, Theme };
    Kind kind = Kind::None;
    /// Rgb: the colour; Indexed and Theme: the index.
    std::uint32_t value = 0;
    double tint = 0;

    /// From the attributes of a colour element; None for an automatic colour or one that cannot be read.
    static ColorReference from(const XmlAttributes& attributes);
    /// Nothing for None, or for an index beyond the palette.
    std::optional<QRgb> resolve(const ColorPalette& palette) const;
};

} // namespace quorlin

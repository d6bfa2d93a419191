#pragma once

#include <QRgb>

#include <optional>

namespace quorlin {

/// The spreadsheet's standard palette of 56 colours, which its colour indexes 1 to 56 name.
inline constexpr int colorIndexNone = -4142;

/// The colour of index 1 to 56; nothing for any other index.
std::optional<QRgb> paletteColor(int colorIndex);
/// The index of the palette colour nearest to `color`, as the spreadsheet reports a colour that is not its
/// own.
int nearestColorIndex(QRgb color);
/// The 64 colours that a file's indexed colours name by default: the palette after eight fixed ones.
std::optional<QRgb> defaultIndexedColor(int index);

} // namespace quorlin

#pragma once

#include "platform/sheet/WorkbookData.h"

namespace quorlin {

/// A small report made in code. Its first sheet, "North", holds:
///   A1  the title, a text wider than its column          A2:A6  labels
///   B2:D6  figures, B5 a formula ("=B2+B3"), C3 filled   E  a hidden column
///   row 4 hidden, row 7 twice as tall                     B8:C8  merged, with a label
///   a comment on D2 (shown on hover) and one on F10 (always shown)
/// Then "Workings" (hidden), "Trend" (a chart sheet) and "South" (one figure in B2, its cursor on C5).
WorkbookData reportWorkbook();

/// A cell of the report's own kinds.
Cell numberCell(int row, int column, double number, std::uint32_t style = 0, std::uint32_t formula = 0);
Cell textCell(int row, int column, std::uint32_t string, std::uint32_t style = 0);

/// The report's styles: 0 plain, 1 filled, 2 right-aligned text, 3 bold red with an indent of 1.
inline constexpr std::uint32_t filledStyle = 1;
inline constexpr std::uint32_t rightStyle = 2;
inline constexpr std::uint32_t boldRedStyle = 3;
inline constexpr QRgb fillColor = 0xFFDDE6F2;

} // namespace quorlin

#pragma once

#include <QString>

#include <optional>

namespace quorlin {

/// The largest sheet that a workbook can hold.
inline constexpr int maxRows = 1'048'576;
inline constexpr int maxColumns = 16'384;

/// A cell's place on a sheet, 1-based.
struct CellAddress {
    int row = 0;
    int column = 0;

    bool isValid() const { return row >= 1 && row <= maxRows && column >= 1 && column <= maxColumns; }
    friend bool operator==(const CellAddress&, const CellAddress&) = default;
    friend auto operator<=>(const CellAddress&, const CellAddress&) = default;
};

/// A rectangle of cells, its corners included.
struct CellRect {
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;

    static CellRect of(CellAddress cell) { return {cell.row, cell.column, cell.row, cell.column}; }
    CellAddress topLeft() const { return {top, left}; }
    CellAddress bottomRight() const { return {bottom, right}; }
    int rowCount() const { return bottom - top + 1; }
    int columnCount() const { return right - left + 1; }
    qint64 cellCount() const { return qint64(rowCount()) * columnCount(); }
    bool contains(CellAddress cell) const
    {
        return cell.row >= top && cell.row <= bottom && cell.column >= left && cell.column <= right;
    }
    bool contains(const CellRect& other) const
    {
        return contains(other.topLeft()) && contains(other.bottomRight());
    }
    std::optional<CellRect> intersected(const CellRect& other) const;
    friend bool operator==(const CellRect&, const CellRect&) = default;
};

/// "A" for 1, "XFD" for 16384.
QString columnName(int column);
/// 1 for "A" or "a"; nothing for a text that is no column within the sheet's limits.
std::optional<int> columnNumber(QStringView letters);

/// "$B$7" as the spreadsheet writes an address by default; "B7" without the dollars.
QString cellAddressText(CellAddress cell, bool absolute = true);
/// "$B$7", or "$B$7:$D$9" for a rectangle of more than one cell; whole rows and columns as "$3:$3" and
/// "$A:$A".
QString rectAddressText(const CellRect& rect, bool absolute = true);

/// Reads "B7", "$B$7", "b7:d9", "A:C", "3:5" (dollars and letter case as they come). Nothing for any other
/// text.
std::optional<CellRect> parseRectAddress(QStringView text);
/// Reads one cell, "B7" or "$B$7".
std::optional<CellAddress> parseCellAddress(QStringView text);

} // namespace quorlin

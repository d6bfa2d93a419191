#pragma once

#include "platform/sheet/CellAddress.h"

#include <QRgb>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace quorlin {

enum class CellType : std::uint8_t { Empty, Number, Text, Boolean, Error };

/// One stored cell: what the file holds for it, never recalculated. A cell with a style but no value is
/// Empty.
struct Cell {
    std::uint32_t row = 0;
    std::uint16_t column = 0;
    CellType type = CellType::Empty;
    /// Index into WorkbookData::styles.
    std::uint32_t style = 0;
    /// 1 + index into SheetData::formulas; 0 for a typed cell.
    std::uint32_t formula = 0;
    /// Number: the value (a date as its serial number); Boolean: 0 or 1.
    double number = 0;
    /// Text and Error: index into WorkbookData::strings ("#DIV/0!" for an error).
    std::uint32_t string = 0;

    CellAddress address() const { return {int(row), int(column)}; }
    bool hasFormula() const { return formula != 0; }
};

enum class HorizontalAlignment : std::uint8_t {
    General,
    Left,
    Center,
    Right,
    Fill,
    Justify,
    CenterAcrossSelection,
    Distributed
};

/// How a cell looks. Colours are resolved, theme and palette colours included.
struct CellStyle {
    /// Index into WorkbookData::numberFormats.
    std::uint32_t numberFormat = 0;
    bool bold = false;
    bool italic = false;
    /// In points.
    double fontSize = 11;
    std::optional<QRgb> fontColor;
    /// A solid fill; nothing for a cell without one.
    std::optional<QRgb> fill;
    HorizontalAlignment alignment = HorizontalAlignment::General;
    int indent = 0;
    bool wrap = false;

    friend bool operator==(const CellStyle&, const CellStyle&) = default;
};

struct Comment {
    CellAddress cell;
    QString author;
    QString text;
    /// Shown all the time rather than when the pointer rests on the cell.
    bool visible = false;
    /// In points.
    double width = 144;
};

/// Columns `first` to `last` have their own width. Widths are as the file stores them: in digits of the
/// default font, the cell's padding included, so the default 8.43 characters are 9.140625.
struct ColumnSpan {
    int first = 0;
    int last = 0;
    double width = 0;
    bool hidden = false;
};

struct RowInfo {
    int row = 0;
    /// In points; 0 for the default height.
    double height = 0;
    bool hidden = false;
};

enum class SheetKind : std::uint8_t { Worksheet, Chart };

/// The spreadsheet's own numbers for a sheet's visibility.
enum class SheetVisibility : int { Visible = -1, Hidden = 0, VeryHidden = 2 };

struct SheetData {
    QString name;
    SheetKind kind = SheetKind::Worksheet;
    SheetVisibility visibility = SheetVisibility::Visible;
    /// Sorted by row, then column; one entry a cell.
    std::vector<Cell> cells;
    /// Formula texts without the leading "=", as the file spells them; shared formulas expanded for each
    /// cell.
    std::vector<QString> formulas;
    /// Sorted by cell.
    std::vector<Comment> comments;
    std::vector<CellRect> mergedCells;
    /// Sorted, not overlapping.
    std::vector<ColumnSpan> columns;
    double defaultColumnWidth = 9.140625;
    /// Sorted by row; only rows that differ from the default.
    std::vector<RowInfo> rows;
    double defaultRowHeight = 15;
    /// Where the file left the cursor; A1 when it says nothing.
    CellAddress activeCell{1, 1};
};

struct DefinedName {
    QString name;
    /// Index into WorkbookData::sheets of the sheet that the name belongs to; -1 for the whole workbook.
    int sheet = -1;
    /// As the file holds it, without "=": "North!$A$5:$A$17", "'South East'!$B$4".
    QString formula;
    bool hidden = false;
};

/// A workbook as read from its file.
struct WorkbookData {
    /// In the workbook's order; chart sheets included.
    std::vector<SheetData> sheets;
    std::vector<QString> strings;
    /// Index 0 is the default style.
    std::vector<CellStyle> styles{CellStyle{}};
    /// Format codes; index 0 is "General".
    std::vector<QString> numberFormats{QStringLiteral("General")};
    std::vector<DefinedName> names;
    /// Dates count from 1904 rather than 1900.
    bool date1904 = false;
    /// Index into `sheets` of the sheet that the file shows first.
    int activeSheet = 0;
    /// What the user should know of the file although it could be read, one sentence each.
    std::vector<QString> warnings;
};

} // namespace quorlin

#pragma once

#include "platform/sheet/WorkbookData.h"

#include <QColor>
#include <QString>

namespace quorlin {

class Worksheet;

/// How a stored cell is drawn, its style and number format resolved: the text, where it sits, its font
/// and its colours. Made for each cell that a paint shows.
struct CellLook {
    enum class Align { Left, Center, Right };

    QString text;
    Align align = Align::Left;
    /// Pixels from the edge that the text is aligned to.
    int indent = 0;
    bool wrap = false;
    bool bold = false;
    bool italic = false;
    /// In points; the cells' own font is 11.
    double fontSize = 11;
    QColor color = Qt::black;
    /// Invalid for a cell without a fill.
    QColor fill;
    /// A number never spills into its neighbours: one too wide for its cell shows as "#" signs.
    bool isNumber = false;
};

/// The pixels of one level of indent.
inline constexpr int indentPixels = 9;

/// General alignment puts numbers right, text left, and truth values and errors in the centre.
CellLook::Align alignmentOf(const CellStyle& style, CellType type);
CellLook lookOf(const Worksheet& sheet, const Cell& cell);

} // namespace quorlin

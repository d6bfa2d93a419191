/*
 * Gathers what is needed to draw one cell from its style, its value type and its formatted text.
 * The style and the text come from the sheet's workbook, and the alignment is settled from style
 * and type together, since a general alignment depends on the value.
 */
#include "host/CellLook.h"

#include "platform/sheet/Workbook.h"
#include "platform/sheet/Worksheet.h"

namespace quorlin {
namespace {

const CellStyle defaultStyle;

/// The file's alpha means nothing to the spreadsheet, which draws every colour opaque.
QColor opaque(QRgb color)
{
    // A QColor made from three channels has full alpha, so 0x00FF0000 becomes solid red.
    return QColor(qRed(color), qGreen(color), qBlue(color));
}

} // namespace

CellLook::Align alignmentOf(const CellStyle& style, CellType type)
{
    switch (style.alignment) {
    case HorizontalAlignment::General:
        if (type == CellType::Number)
            return CellLook::Align::Right;
        if (type == CellType::Boolean || type == CellType::Error)
            return CellLook::Align::Center;
        return CellLook::Align::Left;
    case HorizontalAlignment::Center:
    case HorizontalAlignment::CenterAcrossSelection:
        return CellLook::Align::Center;
    case HorizontalAlignment::Right:
        return CellLook::Align::Right;
    case HorizontalAlignment::Left:
    case HorizontalAlignment::Fill:
    case HorizontalAlignment::Justify:
    case HorizontalAlignment::Distributed:
        // These have no drawing of their own here and end up at the left, like a plain left
        // alignment.
        break;
    }
    return CellLook::Align::Left;
}

CellLook lookOf(const Worksheet& sheet, const Cell& cell)
{
    const WorkbookData& workbook = sheet.workbook()->data();
    // A style index beyond the workbook's list falls back to the default style, which lives as
    // long as the program, so the reference stays valid.
    const CellStyle& style = cell.style < workbook.styles.size() ? workbook.styles[cell.style] : defaultStyle;
    const NumberFormat::Text shown = sheet.workbook()->cellText().of(cell);

    CellLook look;
    look.text = shown.text;
    look.align = alignmentOf(style, cell.type);
    // An indent moves text away from an edge, so centred text gets none.
    look.indent = look.align == CellLook::Align::Center ? 0 : style.indent * indentPixels;
    // Justified and distributed text wraps even when the style's own wrap flag is off.
    look.wrap = style.wrap || style.alignment == HorizontalAlignment::Justify ||
                style.alignment == HorizontalAlignment::Distributed;
    look.bold = style.bold;
    look.italic = style.italic;
    look.fontSize = style.fontSize;
    // A colour that the number format names wins over the font's.
    if (const auto color = shown.color ? shown.color : style.fontColor)
        look.color = opaque(*color);
    // Without a fill, the look keeps the value it was created with.
    if (style.fill)
        look.fill = opaque(*style.fill);
    look.isNumber = cell.type == CellType::Number;
    return look;
}

} // namespace quorlin

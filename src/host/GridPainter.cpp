/*
 * Draws the visible part of a sheet in layers. The constructor fixes the visible cells and the
 * merged areas that touch them, and the later steps only read these. Texts are measured first,
 * because one that spills over its neighbours decides which gridlines are left out. Lines, fills,
 * texts, comment marks and the selection then follow, clipped to the cell area; the headers are
 * drawn beside it, and comment boxes come last, over the cells. Positions come from the viewport's
 * screenRect, which keeps the layers aligned.
 */
#include "host/GridPainter.h"

#include "host/CellFont.h"
#include "host/TextSpill.h"
#include "platform/sheet/Workbook.h"
#include "platform/sheet/Worksheet.h"

#include <QFontMetrics>
#include <QRegion>

#include <algorithm>
#include <cmath>

namespace quorlin {
namespace {

/// Pixels between a text and the sides of its cell.
constexpr int padding = 2;
constexpr int markSize = 6;
constexpr int commentGap = 12;

const QColor gridlineColor(0xD9, 0xD9, 0xD9);
const QColor headerColor(0xF3, 0xF3, 0xF3);
const QColor headerSelectedColor(0xD6, 0xDF, 0xEA);
const QColor headerWholeColor(0xB8, 0xC9, 0xDE);
const QColor headerLineColor(0xC6, 0xC6, 0xC6);
const QColor headerTextColor(0x44, 0x44, 0x44);
const QColor selectionTint(0x3A, 0x74, 0xC8, 0x38);
const QColor selectionBorder(0x1F, 0x5F, 0xB4);
const QColor commentMarkColor(0xE0, 0x20, 0x20);
const QColor commentColor(0xFF, 0xFF, 0xE1);

// Serves both the measuring in layOutText and the drawing in paintText; with different fonts the
// measured widths would not fit the drawn text. A font sized in points reports a pixel size of -1,
// hence the two branches. With a base font of 15 pixels, a size of 22 gives 30 pixels. The lower
// bound of 1 is there because Qt does not accept a pixel size of 0.
QFont fontFor(QFont font, const CellLook& look)
{
    font.setBold(look.bold);
    font.setItalic(look.italic);
    // The cells' font stands for the report's 11 points; other sizes scale it.
    if (look.fontSize != 11) {
        if (font.pixelSize() > 0)
            font.setPixelSize(std::max(1, int(std::lround(font.pixelSize() * look.fontSize / 11))));
        else
            font.setPointSizeF(font.pointSizeF() * look.fontSize / 11);
    }
    return font;
}

Qt::Alignment qtAlignment(CellLook::Align align)
{
    switch (align) {
    case CellLook::Align::Center:
        return Qt::AlignHCenter;
    case CellLook::Align::Right:
        return Qt::AlignRight;
    case CellLook::Align::Left:
        break;
    }
    return Qt::AlignLeft;
}

/// "###" as wide as fits in `width`, as the spreadsheet shows a number that its cell cannot hold.
QString hashesFor(const QFontMetrics& metrics, int width)
{
    // The first lower bound prevents a division by zero; the one below yields a sign even when the
    // padding leaves `width` at zero or less. In 36 pixels, signs of 7 pixels fit 5 times.
    const int hash = std::max(metrics.horizontalAdvance(u'#'), 1);
    return QString(std::max(width / hash, 1), u'#');
}

/// The shown indexes from `first` to `last` of an axis.
template <typename Visit>
void forEachShown(const AxisGeometry& axis, int first, int last, Visit visit)
{
    // An index of 0 or less ends the walk, as does one past `last`, so a range whose remaining
    // rows or columns are all hidden makes no further visit.
    for (int index = axis.shownFrom(first, 1); index > 0 && index <= last;
         index = axis.shownFrom(index + 1, 1))
        visit(index);
}

} // namespace

// Members are initialized in the order of their declaration, and mergesInView reads `m_view` and
// `m_visible`, so both must stay declared before `m_merges`. The header font is taken from the
// painter here, before a paint step sets another one. Painter, viewport, sheet and marks are held
// by reference and must outlive this object.
GridPainter::GridPainter(QPainter& painter, const GridViewport& view, const Worksheet& sheet,
                         const GridMarks& marks)
    : m_painter(painter),
      m_view(view),
      m_sheet(sheet),
      m_marks(marks),
      m_visible(view.visibleCells()),
      m_merges(mergesInView()),
      m_font(cellFont()),
      m_headerFont(painter.font())
{
}

std::vector<CellRect> GridPainter::mergesInView() const
{
    std::vector<CellRect> inView;
    for (const CellRect& merge : m_view.layout().merges()) {
        if (merge.intersected(m_visible))
            inView.push_back(merge);
    }
    return inView;
}

void GridPainter::paint()
{
    const QRect area = m_view.cellArea();
    m_painter.fillRect(area, Qt::white);
    const std::vector<Text> texts = layOutTexts();

    m_painter.save();
    m_painter.setClipRect(area);
    paintGridlines(texts);
    // Fills go over the gridlines, which they are meant to cover, and under the texts, which they
    // would otherwise hide.
    paintFills();
    for (const Text& text : texts)
        paintText(text);
    paintCommentMarks();
    paintSelection();
    m_painter.restore();

    paintColumnHeaders();
    paintRowHeaders();
    m_painter.fillRect(QRect(0, 0, m_view.headerWidth(), m_view.headerHeight()), headerColor);
    m_painter.setPen(headerLineColor);
    m_painter.drawLine(0, m_view.headerHeight() - 1, m_view.headerWidth() - 1, m_view.headerHeight() - 1);
    m_painter.drawLine(m_view.headerWidth() - 1, 0, m_view.headerWidth() - 1, m_view.headerHeight() - 1);

    m_painter.save();
    // The headers are already drawn at this point; the clip keeps a box near the edge from
    // covering them.
    m_painter.setClipRect(area);
    paintCommentBoxes();
    m_painter.restore();
}

std::vector<GridPainter::Text> GridPainter::layOutTexts() const
{
    // The cells in view, and in each row the nearest filled cell on either side, whose text may spill in.
    std::vector<const Cell*> candidates;
    const AxisGeometry& rows = m_view.layout().rows();
    int row = 0;
    const Cell* beforeView = nullptr;
    const Cell* afterView = nullptr;
    // Runs at each change of row and once more after the loop, without which the last row would
    // lose its two outside cells. The first call finds both pointers null and adds nothing.
    const auto endRow = [&] {
        for (const Cell* cell : {beforeView, afterView}) {
            if (cell)
                candidates.push_back(cell);
        }
        beforeView = afterView = nullptr;
    };
    for (const Cell& cell : m_sheet.cellsOfRows(m_visible.top, m_visible.bottom)) {
        if (int(cell.row) != row) {
            endRow();
            row = int(cell.row);
        }
        if (cell.type == CellType::Empty || rows.isHidden(row))
            continue;
        const int column = int(cell.column);
        // Relies on ascending columns within a row: the left pointer is overwritten until the last
        // cell before the view remains, while the right one keeps its first hit. With columns C to
        // F in view and texts in A, B, D, H and K, the candidates are B, D and H.
        if (column < m_visible.left)
            beforeView = &cell;
        else if (column > m_visible.right && !afterView)
            afterView = &cell;
        else if (column >= m_visible.left && column <= m_visible.right)
            candidates.push_back(&cell);
    }
    endRow();
    // A merged area that reaches into view from above or from the left shows its first cell's text.
    for (const CellRect& merge : m_merges) {
        if (!m_visible.contains(merge.topLeft())) {
            if (const Cell* cell = m_sheet.cellAt(merge.topLeft()))
                candidates.push_back(cell);
        }
    }

    // A merged area's first cell can be both the nearest filled cell of its row and the merge's own.
    std::sort(candidates.begin(), candidates.end());
    // `unique` removes only equal neighbours, so the sort has to come first. A cell left in twice
    // would have its text drawn twice.
    candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
    std::vector<Text> texts;
    for (const Cell* cell : candidates) {
        if (auto text = layOutText(*cell))
            texts.push_back(std::move(*text));
    }
    return texts;
}

std::optional<GridPainter::Text> GridPainter::layOutText(const Cell& cell) const
{
    const CellAddress address = cell.address();
    const std::optional<CellRect> merge = m_view.layout().mergeAt(address);
    // The first cell speaks for the whole merged area; whatever the cells under it store is not
    // drawn.
    if (merge && merge->topLeft() != address)
        return std::nullopt;
    const QRect rect = m_view.screenRect(merge.value_or(CellRect::of(address)));
    // layOutTexts leaves out hidden rows but not hidden columns, so a cell without width is
    // dropped here.
    if (rect.width() <= 0 || rect.height() <= 0)
        return std::nullopt;
    Text text{lookOf(m_sheet, cell), rect, rect, 0, address.row, address.column, address.column};
    if (text.look.text.isEmpty())
        return std::nullopt;
    // Done before measuring, since the text will be drawn on one line; a wrapped text keeps its
    // line breaks.
    if (!text.look.wrap)
        text.look.text.replace(u'\n', u' ');

    const QFontMetrics metrics(fontFor(m_font, text.look));
    text.needed = metrics.horizontalAdvance(text.look.text) + 2 * padding + text.look.indent;
    // A text 57 pixels wide with one level of indent needs 57 + 4 + 9 = 70, too much for a cell of
    // 64. A wrapped text is accepted at any width, because it breaks into lines inside its cell.
    if (text.needed <= rect.width() || text.look.wrap)
        return text;
    if (text.look.isNumber) {
        text.look.text = hashesFor(metrics, rect.width() - 2 * padding);
        text.look.align = CellLook::Align::Center;
        // Replaces the width of the full number; otherwise paintText would make the line as wide
        // as the digits that are no longer shown.
        text.needed = rect.width();
    } else if (!merge) {
        // Spilling widens only `clip`; `cell` stays the cell's own rectangle, in which paintText
        // aligns the text. In a merged area both stay equal, so a long text is cut at the area's
        // sides.
        const ColumnRange spill =
            spillColumns(m_sheet, m_view.layout(), address, text.look.align, text.needed);
        text.firstColumn = spill.first;
        text.lastColumn = spill.last;
        text.clip = m_view.screenRect({address.row, spill.first, address.row, spill.last});
    }
    return text;
}

bool GridPainter::hidesRightLine(CellAddress cell, const std::vector<Text>& texts) const
{
    const CellAddress next{cell.row, cell.column + 1};
    for (const CellRect& merge : m_merges) {
        if (merge.contains(cell) && merge.contains(next))
            return true;
    }
    // A text that covers columns 2 to 4 hides the right lines of 2 and 3, but not that of 4, where
    // the covered stretch ends.
    return std::any_of(texts.begin(), texts.end(), [&](const Text& text) {
        return text.row == cell.row && text.firstColumn <= cell.column && text.lastColumn > cell.column;
    });
}

// A spilled text stays within its row, so only a merged area can remove a bottom line.
bool GridPainter::hidesBottomLine(CellAddress cell) const
{
    const CellAddress below{cell.row + 1, cell.column};
    return std::any_of(m_merges.begin(), m_merges.end(),
                       [&](const CellRect& merge) { return merge.contains(cell) && merge.contains(below); });
}

void GridPainter::paintGridlines(const std::vector<Text>& texts)
{
    // hidesRightLine goes through this list for each shown cell, so it holds only texts that reach
    // beyond their own column. The text of a merged area is not among them; the lines inside the
    // area are hidden through `m_merges`.
    std::vector<Text> spilled;
    std::copy_if(texts.begin(), texts.end(), std::back_inserter(spilled),
                 [](const Text& text) { return text.firstColumn < text.lastColumn; });
    const SheetLayout& layout = m_view.layout();
    std::vector<QLine> lines;
    forEachShown(layout.rows(), m_visible.top, m_visible.bottom, [&](int row) {
        forEachShown(layout.columns(), m_visible.left, m_visible.right, [&](int column) {
            // A cell draws only its right and bottom lines, on the last pixels of its own
            // rectangle, so a line between two cells is drawn once. paintFills and the clip in
            // paintText depend on this placement.
            const QRect rect = m_view.screenRect(CellRect::of({row, column}));
            if (!hidesRightLine({row, column}, spilled))
                lines.emplace_back(rect.right(), rect.top(), rect.right(), rect.bottom());
            if (!hidesBottomLine({row, column}))
                lines.emplace_back(rect.left(), rect.bottom(), rect.right(), rect.bottom());
        });
    });
    m_painter.setPen(gridlineColor);
    m_painter.drawLines(lines.data(), int(lines.size()));
}

void GridPainter::paintFills()
{
    const auto& styles = m_sheet.workbook()->data().styles;
    const auto fillOf = [&](const Cell* cell) -> std::optional<QRgb> {
        // A style index past the end of the table counts as no fill instead of reading outside it.
        return cell && cell->style < styles.size() ? styles[cell->style].fill : std::nullopt;
    };
    // A fill covers the gridlines around its cell, as the spreadsheet draws it.
    const auto fill = [&](const CellRect& cells, QRgb color) {
        // The extra pixel above and to the left reaches the lines that the neighbouring cells
        // drew; the cell's own right and bottom lines already lie inside its rectangle. Building
        // the colour from three channels drops any alpha, so the lines cannot shine through.
        m_painter.fillRect(m_view.screenRect(cells).adjusted(-1, -1, 0, 0),
                           QColor(qRed(color), qGreen(color), qBlue(color)));
    };
    for (const Cell& cell : m_sheet.cellsOfRows(m_visible.top, m_visible.bottom)) {
        if (int(cell.column) < m_visible.left || int(cell.column) > m_visible.right)
            continue;
        const auto color = fillOf(&cell);
        // Cells of a merged area are left to the loop below, which fills the area once in the
        // colour of its first cell, even when that cell is out of view.
        if (color && !m_view.layout().mergeAt(cell.address()))
            fill(CellRect::of(cell.address()), *color);
    }
    for (const CellRect& merge : m_merges) {
        if (const auto color = fillOf(m_sheet.cellAt(merge.topLeft())))
            fill(merge, *color);
    }
}

void GridPainter::paintText(const Text& text)
{
    const CellLook& look = text.look;
    // The indent counts only on the side that the text is aligned to, and not at all for a centred
    // text.
    const QRect inner =
        text.cell.adjusted(padding + (look.align == CellLook::Align::Left ? look.indent : 0), 0,
                           -padding - (look.align == CellLook::Align::Right ? look.indent : 0), -2);
    m_painter.save();
    // Leaves out the last pixel column and row, where the gridlines lie. Intersecting keeps the
    // cell area's clip from `paint` in force, so that a text in a half-scrolled cell does not run
    // into the headers.
    m_painter.setClipRect(text.clip.adjusted(0, 0, -1, -1), Qt::IntersectClip);
    m_painter.setFont(fontFor(m_font, look));
    m_painter.setPen(look.color);
    Qt::Alignment align = qtAlignment(look.align) | Qt::AlignBottom;
    if (look.wrap) {
        // A wrapped text taller than its cell shows its beginning.
        const int height =
            m_painter.fontMetrics().boundingRect(inner, int(Qt::TextWordWrap), look.text).height();
        if (height > inner.height())
            align = qtAlignment(look.align) | Qt::AlignTop;
        m_painter.drawText(inner, int(align | Qt::TextWordWrap), look.text);
    } else {
        // Wide enough for the whole text, anchored where the alignment puts it; the clip cuts it to the
        // columns that it may cover.
        const int width = std::max(inner.width(), text.needed - 2 * padding - look.indent);
        QRect line(inner.left(), inner.top(), width, inner.height());
        if (look.align == CellLook::Align::Right)
            line.moveRight(inner.right());
        else if (look.align == CellLook::Align::Center)
            line.moveCenter(QPoint(inner.center().x(), inner.center().y()));
        m_painter.drawText(line, int(align | Qt::TextSingleLine), look.text);
    }
    m_painter.restore();
}

void GridPainter::paintCommentMarks()
{
    m_painter.setPen(Qt::NoPen);
    m_painter.setBrush(commentMarkColor);
    for (const Comment& comment : m_sheet.data().comments) {
        if (!m_visible.contains(comment.cell) || m_view.layout().rows().isHidden(comment.cell.row) ||
            m_view.layout().columns().isHidden(comment.cell.column))
            continue;
        // In a merged area the mark sits at the corner of the whole area, not of its first cell.
        const QRect rect = m_view.screenRect(m_view.layout().cellOrMerge(comment.cell));
        const QPoint corner(rect.right(), rect.top());
        const QPoint triangle[] = {corner - QPoint(markSize, 0), corner, corner + QPoint(0, markSize)};
        m_painter.drawPolygon(triangle, 3);
    }
    m_painter.setBrush(Qt::NoBrush);
}

void GridPainter::paintSelection()
{
    const QRect area = m_view.cellArea();
    // Far outside the view the rectangles of whole rows and columns are only clipped.
    const QRect reach = area.adjusted(-4, -4, 4, 4);
    const QRect active = m_view.screenRect(m_view.layout().cellOrMerge(m_marks.activeCell));
    for (const CellRect& cells : m_marks.areas) {
        const QRect rect = m_view.screenRect(cells).intersected(reach);
        if (rect.isEmpty())
            continue;
        m_painter.save();
        // The active cell is left out of the tint and keeps its own colours. This call replaces
        // the clip set in `paint`, so the cell area has to be intersected again; the restore
        // brings the earlier clip back for the border.
        m_painter.setClipRegion(QRegion(rect).subtracted(QRegion(active)).intersected(QRegion(area)));
        m_painter.fillRect(rect, selectionTint);
        m_painter.restore();
    }
    m_painter.setPen(QPen(selectionBorder, 2));
    m_painter.setBrush(Qt::NoBrush);
    // A single area is framed as a whole. With several areas, or none, the frame goes around the
    // active cell alone.
    if (m_marks.areas.size() == 1)
        m_painter.drawRect(
            m_view.screenRect(m_marks.areas.front()).intersected(reach).adjusted(0, 0, -1, -1));
    else
        m_painter.drawRect(active.adjusted(0, 0, -1, -1));
}

void GridPainter::paintColumnHeaders()
{
    const SheetLayout& layout = m_view.layout();
    const QRect area = m_view.cellArea();
    m_painter.save();
    m_painter.setFont(m_headerFont);
    m_painter.setClipRect(QRect(area.left(), 0, area.width(), m_view.headerHeight()));
    m_painter.fillRect(QRect(area.left(), 0, area.width(), m_view.headerHeight()), headerColor);
    forEachShown(layout.columns(), m_visible.left, m_visible.right, [&](int column) {
        // Row 1 may be scrolled far out of view; only the horizontal position and the width of its
        // cell are used.
        const QRect cell = m_view.screenRect(CellRect::of({1, column}));
        const QRect rect(cell.left(), 0, cell.width(), m_view.headerHeight());
        bool selected = false;
        bool whole = false;
        for (const CellRect& selection : m_marks.areas) {
            // One shared column is enough to mark the header, but the stronger colour needs an
            // area from the first row to the last: C:C gives it to C, while C1:C20 gives only the
            // lighter one. With overlapping areas, one whole column among them decides.
            if (column >= selection.left && column <= selection.right) {
                selected = true;
                whole = whole || (selection.top == 1 && selection.bottom == maxRows);
            }
        }
        if (selected)
            m_painter.fillRect(rect, whole ? headerWholeColor : headerSelectedColor);
        m_painter.setPen(headerLineColor);
        m_painter.drawLine(rect.right(), rect.top(), rect.right(), rect.bottom());
        m_painter.setPen(headerTextColor);
        m_painter.drawText(rect, Qt::AlignCenter, columnName(column));
    });
    m_painter.setPen(headerLineColor);
    m_painter.drawLine(area.left(), m_view.headerHeight() - 1, area.right(), m_view.headerHeight() - 1);
    m_painter.restore();
}

void GridPainter::paintRowHeaders()
{
    const SheetLayout& layout = m_view.layout();
    const QRect area = m_view.cellArea();
    m_painter.save();
    m_painter.setFont(m_headerFont);
    m_painter.setClipRect(QRect(0, area.top(), m_view.headerWidth(), area.height()));
    m_painter.fillRect(QRect(0, area.top(), m_view.headerWidth(), area.height()), headerColor);
    forEachShown(layout.rows(), m_visible.top, m_visible.bottom, [&](int row) {
        // The counterpart of the column headers: column 1 lends only its vertical position and
        // height, and an area counts as whole when it runs from column 1 to the last.
        const QRect cell = m_view.screenRect(CellRect::of({row, 1}));
        const QRect rect(0, cell.top(), m_view.headerWidth(), cell.height());
        bool selected = false;
        bool whole = false;
        for (const CellRect& selection : m_marks.areas) {
            if (row >= selection.top && row <= selection.bottom) {
                selected = true;
                whole = whole || (selection.left == 1 && selection.right == maxColumns);
            }
        }
        if (selected)
            m_painter.fillRect(rect, whole ? headerWholeColor : headerSelectedColor);
        m_painter.setPen(headerLineColor);
        m_painter.drawLine(rect.left(), rect.bottom(), rect.right(), rect.bottom());
        m_painter.setPen(headerTextColor);
        m_painter.drawText(rect.adjusted(0, 0, -4, 0), Qt::AlignRight | Qt::AlignVCenter,
                           QString::number(row));
    });
    m_painter.setPen(headerLineColor);
    m_painter.drawLine(m_view.headerWidth() - 1, area.top(), m_view.headerWidth() - 1, area.bottom());
    m_painter.restore();
}

void GridPainter::paintCommentBoxes()
{
    for (const Comment& comment : m_sheet.data().comments) {
        // An empty `hoveredComment` equals no cell, so without a pointer over a comment only those
        // marked visible are drawn.
        if (comment.visible || comment.cell == m_marks.hoveredComment)
            paintCommentBox(comment);
    }
}

void GridPainter::paintCommentBox(const Comment& comment)
{
    const QRect cell = m_view.screenRect(m_view.layout().cellOrMerge(comment.cell));
    if (cell.width() <= 0 || cell.height() <= 0)
        return;
    // A stored width of 108 becomes 144 pixels. The minimum of 48 leaves 40 for the text once the
    // box's inner margins are taken off.
    const int width = std::max(int(comment.width * 96 / 72), 48);
    const QFont font = m_headerFont;
    QFont authorFont = font;
    authorFont.setBold(true);
    const QFontMetrics metrics(font);
    const QFontMetrics authorMetrics(authorFont);
    // Must have the same width as `inside` below, which takes 4 pixels off each side; at another
    // width the lines would break elsewhere and the box would not fit its text. The height is only
    // ample room for measuring.
    const QRect textSpace(0, 0, width - 8, 10'000);
    // Files often name a blank author; such a comment shows its text alone.
    const QString author = comment.author.trimmed();
    const int authorHeight = author.isEmpty() ? 0 : authorMetrics.height();
    const int textHeight = metrics.boundingRect(textSpace, Qt::TextWordWrap, comment.text).height();
    // The box starts a little above its cell, but not above the cell area, where the clip would
    // cut off its top: with cell and area both at 20, the top is 20 and not 14.
    const QRect box(cell.right() + commentGap, std::max(cell.top() - markSize, m_view.cellArea().top()),
                    width, authorHeight + textHeight + 8);

    m_painter.setPen(Qt::black);
    m_painter.drawLine(QPoint(cell.right(), cell.top()), box.topLeft());
    m_painter.fillRect(box, commentColor);
    m_painter.drawRect(box.adjusted(0, 0, -1, -1));
    const QRect inside = box.adjusted(4, 4, -4, -4);
    if (!author.isEmpty()) {
        m_painter.setFont(authorFont);
        m_painter.drawText(inside, Qt::AlignLeft | Qt::AlignTop, author + u':');
    }
    m_painter.setFont(font);
    // Moves the text below the author's line; for a blank author the height is 0 and the text
    // starts at the top.
    m_painter.drawText(inside.adjusted(0, authorHeight, 0, 0),
                       Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, comment.text);
}

} // namespace quorlin

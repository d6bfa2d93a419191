#pragma once

#include "host/CellLook.h"
#include "host/GridViewport.h"

#include <QFont>
#include <QPainter>

#include <optional>
#include <vector>

namespace quorlin {

class Worksheet;

/// What the grid shows besides the cells: the selection being made and the comment under the pointer.
struct GridMarks {
    std::vector<CellRect> areas;
    CellAddress activeCell{1, 1};
    /// The cell whose comment the pointer rests on.
    std::optional<CellAddress> hoveredComment;
};

/// Paints the part of a sheet that a viewport shows, layer by layer: fills, gridlines, texts, comment marks,
/// the selection, the headers, and comment boxes on top. Only the cells in view are visited. Made for one
/// paint event of the grid.
class GridPainter {
public:
    GridPainter(QPainter& painter, const GridViewport& view, const Worksheet& sheet, const GridMarks& marks);

    void paint();

private:
    /// A text to draw: the rectangle that it is aligned in, and the one that it may cover.
    struct Text {
        CellLook look;
        QRect cell;
        QRect clip;
        /// The width that the text needs, its padding and indent included.
        int needed = 0;
        /// The columns that it covers in its row, for the gridlines under it.
        int row = 0;
        int firstColumn = 0;
        int lastColumn = 0;
    };

    std::vector<Text> layOutTexts() const;
    std::optional<Text> layOutText(const Cell& cell) const;
    /// The merged areas that reach into view.
    std::vector<CellRect> mergesInView() const;
    bool hidesRightLine(CellAddress cell, const std::vector<Text>& texts) const;
    bool hidesBottomLine(CellAddress cell) const;

    void paintFills();
    void paintGridlines(const std::vector<Text>& texts);
    void paintText(const Text& text);
    void paintCommentMarks();
    void paintSelection();
    void paintColumnHeaders();
    void paintRowHeaders();
    void paintCommentBoxes();
    void paintCommentBox(const Comment& comment);

    QPainter& m_painter;
    const GridViewport& m_view;
    const Worksheet& m_sheet;
    const GridMarks& m_marks;
    CellRect m_visible;
    std::vector<CellRect> m_merges;
    QFont m_font;
    QFont m_headerFont;
};

} // namespace quorlin

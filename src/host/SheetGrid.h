#pragma once

#include "host/GridViewport.h"
#include "host/SelectionEditor.h"
#include "host/SheetLayout.h"

#include <QAbstractScrollArea>
#include <QPointer>
#include <QTimer>

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace quorlin {

class Range;
class Worksheet;

/// The grid of one sheet: its cells as the report formats them, the headers, the selection and the
/// comments. It follows the sheet's changes and selections made by code, and reports what the user selects
/// through Worksheet::select, once for each gesture: when the mouse is released, or for each key move.
///
/// A scroll area of its own rather than a table view: a selection here is a list of areas in the order the
/// user made them, a whole column is one area of a million cells, and the selection is reported only when
/// the mouse is released, none of which a view's selection model does.
class SheetGrid : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit SheetGrid(QWidget* parent = nullptr);
    ~SheetGrid() override;

    /// Shows `sheet` with its recorded selection, where it was last scrolled to; null shows nothing.
    /// Raises no selection event.
    void setSheet(Worksheet* sheet);
    Worksheet* sheet() const;

    /// The selection as shown; it differs from the sheet's while the mouse is down.
    std::vector<CellRect> shownAreas() const;
    CellAddress shownActiveCell() const;
    /// Where the sheet's cells are on the grid now; only while a sheet is shown.
    GridViewport view() const;

signals:
    /// The shown selection changed: while the mouse drags, on a key, or when the sheet's selection did.
    void shownSelectionChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool viewportEvent(QEvent* event) override;

private:
    /// The sheet's selection changed, by the user's gesture or by code; code's is brought into view.
    void showSheetSelection(const Range& target);
    /// Hands the shown selection to the sheet, which raises the selection events.
    void commit();
    void hover(QPoint point);
    void dragTo(QPoint point);
    void autoScroll();
    HeaderMetrics headerMetrics() const;
    QPoint scrollOffset() const;
    /// Keeps where `sheet` was scrolled to, for when it is shown again.
    void rememberScroll(Worksheet* sheet);
    void scrollTo(QPoint offset);
    void scrollToShow(const CellRect& cells);
    /// Scroll ranges that cover the sheet's data, the offset `scroll` and half a page beyond it, so that
    /// the bars stay useful on a small report while every cell can still be reached.
    void updateScrollRanges(QPoint scroll);

    QPointer<Worksheet> m_sheet;
    std::unique_ptr<SheetLayout> m_layout;
    std::unique_ptr<SelectionEditor> m_editor;
    std::vector<QMetaObject::Connection> m_connections;
    std::map<const Worksheet*, QPoint> m_scrollOf;
    bool m_dragging = false;
    bool m_committing = false;
    /// While scrollTo sets one bar and then the other, the ranges wait for both.
    bool m_scrolling = false;
    QPoint m_pointer;
    QTimer m_autoScroll;
    std::optional<CellAddress> m_hoveredComment;
    /// The sheet's used rectangle, which costs a pass over its cells; found again when its cells change.
    std::optional<CellRect> m_usedRect;
};

} // namespace quorlin

#include "foundation/ColumnWidths.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QTreeView>

#include <algorithm>

namespace quorlin {
namespace {

constexpr int emptyColumnWidth = 10;
/// Tells the header to measure every row, not only those near the visible ones.
constexpr int allRows = -1;

bool showsText(const QTreeView& view, int column)
{
    const QAbstractItemModel& model = *view.model();
    if (textPixelWidth(*view.header(), model.headerData(column, Qt::Horizontal).toString()) > 0)
        return true;
    for (int row = 0; row < model.rowCount(); ++row) {
        if (textPixelWidth(view, model.index(row, column).data().toString()) > 0)
            return true;
    }
    return false;
}

/// The header would not let a section be narrower than its minimum, which most styles make wider.
void setEmptyColumnWidth(QTreeView& view, int column)
{
    QHeaderView& header = *view.header();
    header.setMinimumSectionSize(std::min(header.minimumSectionSize(), emptyColumnWidth));
    view.setColumnWidth(column, emptyColumnWidth);
}

} // namespace

int textPixelWidth(const QWidget& widget, const QString& text)
{
    return QFontMetrics(widget.font()).horizontalAdvance(text);
}

/// The view's own measure is the one that decides whether its delegate elides a text; a width summed from
/// font metrics alone can fall a pixel short of it.
void autosizeColumns(QTreeView& theListView)
{
    if (!theListView.model())
        return;
    QHeaderView& header = *theListView.header();
    const int precision = header.resizeContentsPrecision();
    header.setResizeContentsPrecision(allRows);
    for (int column = 0; column < theListView.model()->columnCount(); ++column) {
        if (showsText(theListView, column))
            theListView.resizeColumnToContents(column);
        else
            setEmptyColumnWidth(theListView, column);
    }
    header.setResizeContentsPrecision(precision);
}

} // namespace quorlin

#pragma once

class QString;
class QTreeView;
class QWidget;

namespace quorlin {

/// Column widths of the wizard's list views (tree views whose items have no children), fitted to their
/// texts once a list has been filled. Neither function fails.

/// The width in pixels of the text in the widget's font.
int textPixelWidth(const QWidget& widget, const QString& text);

/// Sets each column's width to what its widest text needs, header and every item included, as the view's
/// style measures it with its margins, so that no text is cut short. A column whose header and cells are
/// all empty becomes 10 pixels wide, the header's minimum lowered for it. A last column that the header
/// stretches still fills the view.
void autosizeColumns(QTreeView& theListView);

} // namespace quorlin

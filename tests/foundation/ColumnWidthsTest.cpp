#include "foundation/ColumnWidths.h"

#include <QHeaderView>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace quorlin {
namespace {

QTreeWidget* listView(QWidget& parent, const QStringList& headers)
{
    auto* view = new QTreeWidget(&parent);
    view->setRootIsDecorated(false);
    view->setHeaderLabels(headers);
    for (int column = 0; column < headers.size(); ++column)
        view->setColumnWidth(column, 400);
    return view;
}

TEST(ColumnWidths, ColumnsFitTheirWidestText)
{
    QWidget window;
    QTreeWidget* view = listView(window, {"Sheet", "", "A header wider than its cells", "Rows"});
    new QTreeWidgetItem(view, {"A sheet with a long name", "", "1", "12"});
    // Far more items than the header measures by default, the widest of them first.
    for (int item = 0; item < 1500; ++item)
        new QTreeWidgetItem(view, {"North", "", "2", "1048576"});
    // Scrolled to the end, so that the widest item lies far from the visible ones.
    view->resize(600, 200);
    window.show();
    view->scrollToBottom();

    autosizeColumns(*view);

    const int longName = textPixelWidth(*view, "A sheet with a long name");
    EXPECT_GE(view->columnWidth(0), longName);
    EXPECT_LT(view->columnWidth(0), longName + 30);
    EXPECT_EQ(view->columnWidth(1), 10);
    EXPECT_GE(view->columnWidth(2), textPixelWidth(*view->header(), "A header wider than its cells"));
    EXPECT_LT(view->columnWidth(2), 400);
    EXPECT_GE(view->columnWidth(3), textPixelWidth(*view, "1048576"));
}

TEST(ColumnWidths, AListWithoutItemsFitsItsHeaders)
{
    QWidget window;
    QTreeWidget* view = listView(window, {"Dimension", "", "Member"});

    autosizeColumns(*view);

    EXPECT_GE(view->columnWidth(0), textPixelWidth(*view->header(), "Dimension"));
    EXPECT_LT(view->columnWidth(0), 400);
    EXPECT_EQ(view->columnWidth(1), 10);
}

} // namespace
} // namespace quorlin

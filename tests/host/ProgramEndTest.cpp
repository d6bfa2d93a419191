#include "host/ProgramEnd.h"

#include <QCloseEvent>
#include <QCoreApplication>

#include <gtest/gtest.h>

namespace quorlin {
namespace {

/// A window that keeps itself open while `refuse` is set, as the workbook window does when the user keeps
/// the wizard.
class Window : public QWidget {
public:
    bool refuse = false;

protected:
    void closeEvent(QCloseEvent* event) override
    {
        if (refuse)
            event->ignore();
        else
            QWidget::closeEvent(event);
    }
};

TEST(ProgramEnd, EndsOnceWhenTheWorkbookWindowClosesThoughOtherWindowsStayOpen)
{
    Window workbook;
    QWidget leftOpen;
    workbook.show();
    leftOpen.show();
    int ends = 0;
    endWithWindow(workbook, [&] { ++ends; });

    leftOpen.close();
    workbook.refuse = true;
    workbook.close();
    QCoreApplication::processEvents();
    EXPECT_EQ(ends, 0) << "another window closing, or a refused close, ends nothing";

    workbook.refuse = false;
    workbook.show();
    leftOpen.show();
    workbook.close();
    QCoreApplication::processEvents();
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(leftOpen.isVisible());
    workbook.close();
    QCoreApplication::processEvents();
    EXPECT_EQ(ends, 1) << "once";
}

} // namespace
} // namespace quorlin

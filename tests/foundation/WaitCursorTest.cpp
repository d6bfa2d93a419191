/*
 * Checks that the wait cursor appears and goes in the spreadsheet and in Qt's override cursor
 * together, through plain calls and nested scopes. The override cursor is shared by the whole
 * process, so each test ends by checking that none is left.
 */
#include "foundation/WaitCursor.h"

#include "platform/sheet/Application.h"
#include "platform/sheet/Worksheet.h"
#include "platform/system/Error.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace quorlin {
namespace {

// Fails the running test when the two places disagree, so the one answer stands for both.
bool waitShown(const Application& excel)
{
    const QCursor* cursor = QApplication::overrideCursor();
    const bool overWindows = cursor && cursor->shape() == Qt::WaitCursor;
    EXPECT_EQ(overWindows, excel.cursor() == Application::Cursor::Wait);
    return overWindows;
}

TEST(WaitCursor, ShowsInTheSpreadsheetAndOverOurWindowsUntilCleared)
{
    Application excel;
    mouseWait(&excel);
    // Qt stacks override cursors, so a second one pushed here would outlast the single mouseNormal
    // below.
    mouseWait(&excel);
    EXPECT_TRUE(waitShown(excel));
    mouseNormal(&excel);
    EXPECT_FALSE(waitShown(excel));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(WaitCursor, AnInnerScopeLeavesItToTheOuterOne)
{
    Application excel;
    {
        const WaitCursor outer(&excel);
        {
            const WaitCursor inner(&excel);
            EXPECT_TRUE(waitShown(excel));
        }
        EXPECT_TRUE(waitShown(excel));
    }
    EXPECT_FALSE(waitShown(excel));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(WaitCursor, NeedsTheSpreadsheetApplication)
{
    EXPECT_THROW(mouseWait(nullptr), Error);
    EXPECT_THROW(mouseNormal(nullptr), Error);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

} // namespace
} // namespace quorlin

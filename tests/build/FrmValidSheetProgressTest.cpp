/*
 * Takes the progress window through connecting, started, progressed and finished and checks its
 * texts, buttons and bar. theControl points to a flag owned by the test: Stop and the end of the
 * program set it, while OK and closing the window merely drop the pointer.
 */
#include "build/FrmValidSheetProgress.h"

#include "support/Printers.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace quorlin {
namespace {

TEST(FrmValidSheetProgress, StopAsksTheRunToEndAndOkLetsGoOfIt)
{
    // Starts as true to show that started() clears an earlier request.
    bool abort = true;
    FrmValidSheetProgress dialog;
    dialog.theControl = &abort;
    EXPECT_EQ(dialog.windowTitle(), "Data Validation Progress");
    EXPECT_EQ(dialog.lblCorrect->text(), "Correct %");

    dialog.connecting();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.lblPerc->text(), "Connecting...");
    dialog.started(40);
    EXPECT_FALSE(abort) << "a stop from before the run is forgotten";
    EXPECT_FALSE(dialog.stopRequested());
    EXPECT_TRUE(dialog.butStop->isEnabled());
    EXPECT_FALSE(dialog.butOK->isEnabled());

    // The two figures are independent: 10 of 40 cells moves the bar, while 97.5 is the share that
    // was correct and goes to the label.
    dialog.progressed(10, 97.5);
    EXPECT_EQ(dialog.lblPerc->text(), " 97.50%");
    EXPECT_EQ(dialog.prgValid->value(), 10);
    EXPECT_EQ(dialog.prgValid->maximum(), 40);

    QTest::mouseClick(dialog.butStop, Qt::LeftButton);
    EXPECT_TRUE(abort);
    EXPECT_TRUE(dialog.stopRequested());
    EXPECT_FALSE(dialog.butStop->isEnabled());

    dialog.finished();
    EXPECT_TRUE(dialog.butOK->isEnabled());
    QTest::mouseClick(dialog.butOK, Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.theControl, nullptr);
}

TEST(FrmValidSheetProgress, ClosingTheWindowDoesNotStopTheRun)
{
    bool abort = false;
    FrmValidSheetProgress dialog;
    dialog.theControl = &abort;
    dialog.connecting();
    // Three billion exceeds the largest int, 2,147,483,647, so the check compares the bar's value
    // with its own maximum, not with the cell count.
    dialog.started(3'000'000'000);
    dialog.close();
    EXPECT_EQ(dialog.theControl, nullptr);
    EXPECT_FALSE(dialog.stopRequested());
    dialog.progressed(3'000'000'000, 100);
    EXPECT_EQ(dialog.prgValid->value(), dialog.prgValid->maximum()) << "a range beyond the bar's int";
}

TEST(FrmValidSheetProgress, TheProgramEndingStopsARunThatIsComparing)
{
    bool abort = false;
    FrmValidSheetProgress dialog;
    dialog.theControl = &abort;
    emit qApp->lastWindowClosed();
    EXPECT_FALSE(abort) << "before the cells nothing runs to be stopped";
    dialog.connecting();
    dialog.started(40);
    emit qApp->lastWindowClosed();
    EXPECT_TRUE(abort);
    EXPECT_TRUE(dialog.stopRequested());
}

} // namespace
} // namespace quorlin

/*
 * Drives the load's progress dialog through start(), setPercent() and finish() and checks each way
 * a stop can reach the load. The Stop button and the program's end set both the caller's abort
 * flag and the shared dataLoadStopped. The caller may also raise its flag itself, and
 * stopRequested() reports that too.
 */
#include "build/FrmDataLoadProgress.h"

#include "foundation/SharedState.h"

#include <QApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace quorlin {
namespace {

TEST(FrmDataLoadProgress, StopAsksTheLoadToStopAndOkClosesWhatAStopLeftOpen)
{
    SharedState state;
    bool abort = false;
    FrmDataLoadProgress dialog(state);
    // The dialog keeps a pointer to the flag, so `abort` is declared before the dialog and
    // outlives it.
    dialog.setAbortFlag(&abort);
    EXPECT_EQ(dialog.windowTitle(), "Data Load Progress");
    EXPECT_EQ(dialog.butStop->text(), "Stop");
    EXPECT_EQ(dialog.butOK->text(), "OK");

    dialog.start();
    dialog.setPercent(40);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.prgData->value(), 40);
    EXPECT_TRUE(dialog.butStop->isEnabled());
    EXPECT_FALSE(dialog.butOK->isEnabled());
    EXPECT_FALSE(dialog.stopRequested());

    QTest::mouseClick(dialog.butStop, Qt::LeftButton);
    EXPECT_TRUE(abort);
    EXPECT_TRUE(state.dataLoadStopped);
    EXPECT_TRUE(dialog.stopRequested());
    EXPECT_FALSE(dialog.butStop->isEnabled());

    dialog.finish(LoadStatus::Stopped);
    EXPECT_TRUE(dialog.isVisible()) << "a stopped load leaves the dialog open";
    EXPECT_TRUE(dialog.butOK->isEnabled());
    // A click on a disabled button does nothing, so OK can close the dialog only after finish()
    // has enabled it.
    QTest::mouseClick(dialog.butOK, Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
}

TEST(FrmDataLoadProgress, ACompletedLoadClosesItAndTheCloseBoxDoesNotStop)
{
    SharedState state;
    bool abort = false;
    FrmDataLoadProgress dialog(state);
    dialog.setAbortFlag(&abort);

    dialog.start();
    // Closing the window in mid-load raises no request, so the load would go on.
    dialog.close();
    EXPECT_FALSE(dialog.stopRequested());
    abort = true;
    EXPECT_TRUE(dialog.stopRequested()) << "the host's request still reaches the load";

    abort = false;
    dialog.start();
    EXPECT_EQ(dialog.prgData->value(), 0);
    dialog.finish(LoadStatus::Completed);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(state.dataLoadStopped);
}

TEST(FrmDataLoadProgress, TheProgramEndingStopsALoadThatIsWalking)
{
    SharedState state;
    bool abort = false;
    FrmDataLoadProgress dialog(state);
    dialog.setAbortFlag(&abort);
    // Emitted by hand in place of a real last window closing. Before start() it must leave the
    // flag alone.
    emit qApp->lastWindowClosed();
    EXPECT_FALSE(abort) << "no load is walking";
    dialog.start();
    emit qApp->lastWindowClosed();
    EXPECT_TRUE(abort);
    EXPECT_TRUE(state.dataLoadStopped) << "so that no check follows it";
    dialog.finish(LoadStatus::Stopped);
}

} // namespace
} // namespace quorlin

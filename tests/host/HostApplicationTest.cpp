/*
 * Lets exceptions escape from a widget's event handler and from a timer's slot, and expects
 * HostApplication to catch them in notify() and hand them to the error context. The event loop
 * must go on, and the crash dialog must hold the details. The main function at the end creates the
 * HostApplication that the test fetches back through instance().
 */
#include "host/HostApplication.h"

#include "foundation/ErrorContext.h"
#include "foundation/FrmErrorHand.h"
#include "foundation/SettingsStore.h"
#include "foundation/SharedState.h"
#include "platform/system/Error.h"
#include "support/Printers.h"
#include "support/ScriptedPrompts.h"

#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

namespace quorlin {
namespace {

class FailingWidget : public QWidget {
protected:
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::User)
            throw Error("SheetGrid", "The grid lost its sheet.");
        return QWidget::event(event);
    }
};

/// Runs the event loop until what was posted before has been delivered.
void runEventLoop()
{
    // The call to exit() has to come from inside the running loop, since it has no effect before
    // exec().
    QTimer::singleShot(50, [] { QCoreApplication::exit(); });
    QCoreApplication::exec();
}

TEST(HostApplication, WhatEscapesAnEventHandlerTakesTheErrorPathAndNotTheEventLoop)
{
    QTemporaryDir folder;
    setUserSettingsPath(folder.filePath("settings.ini"));
    fWriteValue(userRoot, defaultsKey, "ApplicationDir", "S", folder.path());
    fWriteValue(userRoot, defaultsKey, "Installed", "S", folder.path());
    ScriptedPrompts prompts;
    SharedState state;
    ErrorContext errors(state, prompts);
    // The cast is unchecked and holds because main() creates a HostApplication.
    auto& application = static_cast<HostApplication&>(*QCoreApplication::instance());
    application.setErrorContext(&errors);

    FailingWidget widget;
    widget.show();
    // The event queue takes ownership of the event and deletes it after delivery.
    QCoreApplication::postEvent(&widget, new QEvent(QEvent::User));
    runEventLoop();
    ASSERT_NE(errors.crashDialog(), nullptr);
    EXPECT_TRUE(state.errorReported);
    EXPECT_TRUE(widget.isVisible()) << "the net belongs to no window";
    const ErrorDetails& details = errors.crashDialog()->details();
    EXPECT_EQ(details.errModName, "QApplication");
    EXPECT_TRUE(details.errProcName.contains("HostApplication::notify(QObject*, QEvent*)"))
        << details.errProcName.toStdString();
    EXPECT_EQ(details.OQErrDescription, "The grid lost its sheet.");
    EXPECT_EQ(details.OQErrSource, "SheetGrid");

    // A slot that a timer calls fails too.
    QTimer::singleShot(0, [] { throw std::logic_error("no cube"); });
    // This exception is a plain std::logic_error and not an Error, and its text must replace the
    // first one's in the dialog.
    runEventLoop();
    EXPECT_EQ(errors.crashDialog()->details().OQErrDescription, "no cube");

    // The error context is a local variable, so the application must let go of it before the test
    // returns.
    application.setErrorContext(nullptr);
    setUserSettingsPath(QString());
}

} // namespace
} // namespace quorlin

int main(int argc, char** argv)
{
    // Must be set before the application is constructed, because Qt picks its platform plugin
    // then. The windows need no display this way.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    quorlin::HostApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

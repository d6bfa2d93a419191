/*
 * Builds the program's long-lived objects as locals of main, each after the ones it is given,
 * joins the two windows by callbacks, and then runs the event loop. The locals are destroyed in
 * reverse order, so the wizard goes before the window, and both before the services they hold.
 */
#include "foundation/ErrorContext.h"
#include "foundation/SharedState.h"
#include "host/FirstStart.h"
#include "host/HostApplication.h"
#include "host/ProgramEnd.h"
#include "host/WizardWindow.h"
#include "host/WorkbookWindow.h"
#include "platform/sheet/Application.h"
#include "platform/system/MessageBoxes.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QScopeGuard>

int main(int argc, char** argv)
{
    quorlin::HostApplication qt(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorlin Cube Wizard"));
    QApplication::setApplicationVersion(QStringLiteral("1.0"));

    QCommandLineParser arguments;
    arguments.setApplicationDescription(QStringLiteral("Turns a spreadsheet report into a cube."));
    arguments.addHelpOption();
    arguments.addVersionOption();
    arguments.addPositionalArgument(QStringLiteral("file"), QStringLiteral("A workbook to open."), "[FILE]");
    // A request for help or the version, or an unknown option, ends the program inside this call,
    // before any window exists.
    arguments.process(qt);

    quorlin::fillInstallationSettings();
    quorlin::Application spreadsheet;
    quorlin::MessageBoxes prompts;
    quorlin::SharedState state;
    quorlin::ErrorContext errors(state, prompts);
    // Closing from the crash report ends the program; the restart program then starts it again.
    errors.setCloseHost(&QApplication::quit);
    qt.setErrorContext(&errors);
    // The guard is declared after the error context and so runs before that is destroyed; qt, made
    // first, outlives both.
    const auto detachErrors = qScopeGuard([&] { qt.setErrorContext(nullptr); });

    quorlin::WorkbookWindow window(spreadsheet, prompts);
    window.resize(1100, 720);
    window.show();
    for (const QString& path : arguments.positionalArguments())
        window.openFile(path);

    quorlin::WizardWindow wizard(state, errors, prompts, spreadsheet, &window);
    // The wizard takes the window as an argument, so the callbacks that need the wizard can be set
    // only now.
    window.setCubeWizardCommand([&] { wizard.open(); });
    window.setQuitCheck([&] { return wizard.mayQuit(); });
    quorlin::endWithWindow(window, &QApplication::quit);
    wizard.open();
    return qt.exec();
}

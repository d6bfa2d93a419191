#include "host/WorkbookWindow.h"
#include "platform/sheet/Application.h"
#include "platform/system/MessageBoxes.h"

#include <QApplication>
#include <QCommandLineParser>

int main(int argc, char** argv)
{
    QApplication qt(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorlin Cube Wizard"));
    QApplication::setApplicationVersion(QStringLiteral("1.0"));

    QCommandLineParser arguments;
    arguments.setApplicationDescription(QStringLiteral("Turns a spreadsheet report into a cube."));
    arguments.addHelpOption();
    arguments.addVersionOption();
    arguments.addPositionalArgument(QStringLiteral("file"), QStringLiteral("A workbook to open."), "[FILE]");
    arguments.process(qt);

    quorlin::Application spreadsheet;
    quorlin::MessageBoxes prompts;
    quorlin::WorkbookWindow window(spreadsheet, prompts);
    window.resize(1100, 720);
    window.show();
    for (const QString& path : arguments.positionalArguments())
        window.openFile(path);
    return qt.exec();
}

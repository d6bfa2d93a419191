// replay CASE.json FOLDER: plays a case through the wizard and its dialogs, offscreen, with FOLDER as the
// application folder, and prints what each step found as one JSON object. Exit status 0 when the case
// could be played, whatever the wizard found; otherwise 1, with one line on standard error (2 for a wrong
// command line).

#include "ReplayCase.h"
#include "ReplayDriver.h"
#include "ReplayOutput.h"
#include "platform/system/Error.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace quorlin {
namespace {

/// The steps a case may ask for, in the order they run.
struct Step {
    const char* name;
    std::function<QJsonObject(ReplayDriver&)> play;
};

const std::vector<Step>& steps()
{
    static const std::vector<Step> table{
        {"verifyData", &ReplayDriver::verifyData},
        {"examine", &ReplayDriver::examine},
        {"verifyCalculations", &ReplayDriver::verifyCalculations},
        {"build", &ReplayDriver::build},
    };
    return table;
}

void checkSteps(const ReplayCase& replayCase)
{
    for (const QString& asked : replayCase.steps) {
        const bool known = std::any_of(steps().begin(), steps().end(),
                                       [&](const Step& step) { return asked == QLatin1String(step.name); });
        if (!known)
            throw Error("replay", QStringLiteral("The case asks for the unknown step \"%1\".").arg(asked));
    }
}

/// Runs `work` and notes its time under `name`.
template <typename Work>
auto timed(ReplayOutput& output, const QString& name, Work work)
{
    QElapsedTimer timer;
    timer.start();
    struct Note {
        ReplayOutput& output;
        const QString& name;
        QElapsedTimer& timer;
        ~Note() { output.addSeconds(name, double(timer.nsecsElapsed()) / 1e9); }
    } note{output, name, timer};
    return work();
}

QByteArray play(const ReplayCase& replayCase, const QString& folder)
{
    checkSteps(replayCase);
    const QDateTime start = QDateTime::currentDateTime();
    ReplayOutput output;
    ReplayDriver driver(replayCase, folder);
    timed(output, "open", [&] { driver.open(); });
    timed(output, "define", [&] { driver.define(); });
    for (const Step& step : steps()) {
        if (!replayCase.steps.contains(QLatin1String(step.name)))
            continue;
        output.setStep(step.name, timed(output, step.name, [&] { return step.play(driver); }));
    }
    if (replayCase.values)
        output.setStep("values", driver.values());
    for (const ErrorDetails& crash : driver.crashes())
        output.addCrash(crash);
    return output.finish(driver.messages(), folder, start);
}

/// Qt's notes on what the offscreen platform lacks would bury the one line of a failure; only critical
/// messages get through.
void keepCriticalMessages(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
}

} // namespace
} // namespace quorlin

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quorlin::keepCriticalMessages);
    const QApplication application(argc, argv);
    const QStringList arguments = QApplication::arguments().mid(1);
    if (arguments.size() != 2) {
        std::fputs("usage: replay CASE.json FOLDER\n", stderr);
        return 2;
    }
    try {
        const quorlin::ReplayCase replayCase = quorlin::readReplayCase(arguments[0]);
        const QByteArray output = quorlin::play(replayCase, arguments[1]);
        std::fwrite(output.constData(), 1, std::size_t(output.size()), stdout);
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "replay: %s\n", error.what());
        return 1;
    }
}

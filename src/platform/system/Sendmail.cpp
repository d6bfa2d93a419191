#include "platform/system/Sendmail.h"

#include "platform/system/Error.h"

#include <QFileInfo>
#include <QProcess>

namespace quorlin {
namespace {

constexpr int finishMilliseconds = 60'000;

/// -t: the recipients are those of the To header; -i: a line holding a single dot does not end the input.
const QStringList arguments = {"-t", "-i"};

[[noreturn]] void fail(const QString& program, const QString& reason)
{
    throw Error("sendmail", QString("%1 did not send the mail: %2").arg(program, reason.trimmed()));
}

} // namespace

bool Sendmail::available() const
{
    const QFileInfo file(m_program);
    return !m_program.isEmpty() && file.isFile() && file.isExecutable();
}

void Sendmail::send(const QByteArray& message) const
{
    QProcess process;
    process.setProgram(m_program);
    process.setArguments(arguments);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QIODevice::ReadWrite);
    if (!process.waitForStarted())
        fail(m_program, process.errorString());
    process.write(message);
    process.closeWriteChannel();
    if (!process.waitForFinished(finishMilliseconds)) {
        process.kill();
        process.waitForFinished();
        fail(m_program, "it did not finish within a minute");
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        fail(m_program, QString("it ended with code %1. %2")
                            .arg(process.exitCode())
                            .arg(QString::fromLocal8Bit(process.readAll())));
}

} // namespace quorlin

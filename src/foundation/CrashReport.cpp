#include "foundation/CrashReport.h"

#include "foundation/BuildStamp.h"

#include <QLocale>

namespace quorlin {
namespace {

const QString lineEnd = "\r\n";

QString line(const char* name, const QString& content)
{
    return QString(name).leftJustified(15) + ": " + content + lineEnd;
}

} // namespace

ReportStamp ReportStamp::now()
{
    const QLocale system = QLocale::system();
    const QDateTime now = QDateTime::currentDateTime();
    const QString dateTime = system.toString(now.date(), QLocale::ShortFormat) + ' ' +
                             system.toString(now.time(), QLocale::LongFormat);
    return {dateTime.trimmed(), buildTimeText(), buildVersionText()};
}

QString reportBlock(const ErrorDetails& details, const ReportStamp& stamp)
{
    return line("Date & Time", stamp.dateTime) + line("Date Compiled", stamp.compiled) +
           line("Build", stamp.build) + line("Module", details.errModName) +
           line("Procedure", details.errProcName) + line("Number", QString::number(details.OQErrNumber)) +
           line("Description", details.OQErrDescription) +
           line("Last DLL Error", QString::number(details.OQErrLastDllError)) +
           line("Source", details.OQErrSource);
}

QString mailText(const QString& whatDoing, const QString& block)
{
    return " " + lineEnd + "Description:" + lineEnd + whatDoing + lineEnd + lineEnd + block;
}

QString logEntry(const QString& block, const QString& whatDoing)
{
    return block + QString("Description").leftJustified(15) + ": " + whatDoing + QString(48, '-') + lineEnd;
}

} // namespace quorlin

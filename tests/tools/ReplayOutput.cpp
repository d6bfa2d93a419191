/*
 * Gathers the findings, times and crash details of a played case, and writes them as one indented
 * JSON object when the case is over. The crash report files are counted on disk at that point,
 * apart from the details collected through addCrash().
 */
#include "ReplayOutput.h"

#include "foundation/CrashReport.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QJsonDocument>

namespace quorlin {

void ReplayOutput::addCrash(const ErrorDetails& details)
{
    m_crashes.append(QJsonObject{{"module", details.errModName},
                                 {"procedure", details.errProcName},
                                 {"description", details.OQErrDescription}});
}

QByteArray ReplayOutput::finish(const std::vector<Message>& messages, const QString& folder,
                                const QDateTime& start)
{
    QJsonArray shown;
    for (const Message& message : messages)
        shown.append(QJsonObject{{"title", message.title}, {"text", message.text}});
    // Works on a copy, so the keys inserted below stay out of m_object.
    QJsonObject object = m_object;
    object.insert("messages", shown);
    object.insert("crashReports", crashReportFiles(folder, start));
    object.insert("seconds", m_seconds);
    if (!m_crashes.isEmpty())
        object.insert("crashes", m_crashes);
    return QJsonDocument(object).toJson(QJsonDocument::Indented);
}

int crashReportFiles(const QString& folder, const QDateTime& start)
{
    int count = 0;
    QDirIterator files(QDir(folder).filePath("Error Logs"), QDir::Files, QDirIterator::Subdirectories);
    // A file last written exactly at `start` counts. Without an "Error Logs" folder the iterator
    // yields nothing and the count is 0.
    while (files.hasNext())
        if (files.nextFileInfo().lastModified() >= start)
            ++count;
    return count;
}

} // namespace quorlin

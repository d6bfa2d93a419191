#pragma once

#include "platform/system/Prompts.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <vector>

namespace quorlin {

struct ErrorDetails;

/// The one JSON object that a played case prints: a key for each step that ran, "values", "messages",
/// "crashReports" and "seconds", and "crashes" with the details of each crash report when there was one.
class ReplayOutput {
public:
    /// What a step found, under its name.
    void setStep(const QString& name, const QJsonValue& found) { m_object.insert(name, found); }
    void addSeconds(const QString& name, double seconds) { m_seconds.insert(name, seconds); }
    void addCrash(const ErrorDetails& details);

    /// The object with the messages shown and the count of the crash report files written in `folder`
    /// since `start`.
    QByteArray finish(const std::vector<Message>& messages, const QString& folder, const QDateTime& start);

private:
    QJsonObject m_object;
    QJsonObject m_seconds;
    QJsonArray m_crashes;
};

/// The files under the folder's "Error Logs" written since `start`: the screen picture, the log and the
/// archives of the crash report.
int crashReportFiles(const QString& folder, const QDateTime& start);

} // namespace quorlin

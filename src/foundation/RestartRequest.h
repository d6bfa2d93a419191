#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <optional>

namespace quorlin {

/// What the restart program needs to end the host and start it again: the host's process, its program,
/// arguments and working folder. The restart program is started with no arguments, so the crash-report
/// dialog hands these over in the environment of that one child, beside the environment that the child
/// inherits and needs to reach the display. Header-only, because the restart program links nothing of the
/// wizard.
struct RestartRequest {
    qint64 hostPid = 0;
    QString program;
    QStringList arguments;
    QString folder;

    static constexpr char pidVariable[] = "QUORLIN_RESTART_PID";
    static constexpr char programVariable[] = "QUORLIN_RESTART_PROGRAM";
    /// A JSON array of texts, since arguments may hold any character.
    static constexpr char argumentsVariable[] = "QUORLIN_RESTART_ARGUMENTS";
    static constexpr char folderVariable[] = "QUORLIN_RESTART_FOLDER";

    /// This process as the host to restart.
    static RestartRequest ofThisProcess()
    {
        return {QCoreApplication::applicationPid(), QCoreApplication::applicationFilePath(),
                QCoreApplication::arguments().mid(1), QDir::currentPath()};
    }

    void addTo(QProcessEnvironment& environment) const
    {
        environment.insert(pidVariable, QString::number(hostPid));
        environment.insert(programVariable, program);
        const QJsonDocument list(QJsonArray::fromStringList(arguments));
        environment.insert(argumentsVariable, QString::fromUtf8(list.toJson(QJsonDocument::Compact)));
        environment.insert(folderVariable, folder);
    }

    /// The request in `environment`; nothing when a part is missing or malformed.
    static std::optional<RestartRequest> from(const QProcessEnvironment& environment)
    {
        bool isNumber = false;
        RestartRequest request;
        request.hostPid = environment.value(pidVariable).toLongLong(&isNumber);
        request.program = environment.value(programVariable);
        request.folder = environment.value(folderVariable);
        const QJsonDocument list = QJsonDocument::fromJson(environment.value(argumentsVariable).toUtf8());
        if (!isNumber || request.hostPid <= 0 || request.program.isEmpty() || !list.isArray())
            return std::nullopt;
        for (const auto& argument : list.array()) {
            if (!argument.isString())
                return std::nullopt;
            request.arguments << argument.toString();
        }
        return request;
    }

    /// Takes the request out of the environment, so that the restarted host does not inherit it.
    static void removeFrom(QProcessEnvironment& environment)
    {
        for (const char* name : {pidVariable, programVariable, argumentsVariable, folderVariable})
            environment.remove(name);
    }
};

} // namespace quorlin

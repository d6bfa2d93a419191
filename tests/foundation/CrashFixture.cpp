#include "CrashFixture.h"

#include "foundation/SettingsStore.h"
#include "foundation/SupportMail.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

namespace quorlin {

CrashFixture::CrashFixture()
{
    setUserSettingsPath(m_root.filePath("settings.ini"));
    QDir().mkpath(path("app"));
    QDir().mkpath(path("install/System"));
    fWriteValue(userRoot, defaultsKey, "ApplicationDir", "S", appDir());
    fWriteValue(userRoot, defaultsKey, "Installed", "S", installDir());
}

CrashFixture::~CrashFixture()
{
    deleteLater();
    setUserSettingsPath(QString());
}

QString CrashFixture::writeScript(const QString& relative, const QByteArray& body) const
{
    writeFile(relative, "#!/bin/sh\n" + body);
    QFile::setPermissions(path(relative),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return path(relative);
}

void CrashFixture::writeFile(const QString& relative, const QByteArray& content) const
{
    QDir().mkpath(QFileInfo(path(relative)).absolutePath());
    QFile file(path(relative));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << relative.toStdString();
    file.write(content);
}

bool CrashFixture::waitForFile(const QString& relative) const
{
    const QDeadlineTimer deadline(10'000);
    while (!QFileInfo::exists(path(relative)) && !deadline.hasExpired())
        QThread::msleep(20);
    return QFileInfo::exists(path(relative));
}

void CrashFixture::useStandInSendmail(int exitCode, const QString& address)
{
    const QString program = writeScript("mail/sendmail", "folder=$(dirname \"$0\")\n"
                                                         "printf '%s\\n' \"$@\" > \"$folder/arguments\"\n"
                                                         "cat > \"$folder/message\"\n"
                                                         "echo 'refused' >&2\n"
                                                         "exit " +
                                                             QByteArray::number(exitCode) + "\n");
    fWriteValue(userRoot, preferencesKey, SupportMail::sendmailPathValue, "S", program);
    fWriteValue(userRoot, preferencesKey, SupportMail::supportAddressValue, "S", address);
}

void CrashFixture::useStandInRestartProgram()
{
    // The record appears whole, so that the test never reads half of it.
    writeScript("install/System/OQRestart",
                "{ echo \"folder=$(pwd)\"; echo \"count=$#\"; env; } > started.tmp\n"
                "mv started.tmp started\n");
}

void CrashFixture::deleteLater()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace quorlin

/*
 * Turns two user preferences and a report archive into a mail for the sendmail program. Signing on
 * yields an object only when the preferences allow mailing, and sending uses the program and
 * address it kept, without reading the settings again.
 */
#include "foundation/SupportMail.h"

#include "foundation/SettingsStore.h"
#include "platform/system/Error.h"
#include "platform/system/MailMessage.h"
#include "platform/system/Sendmail.h"

#include <QFile>
#include <QFileInfo>

namespace quorlin {
namespace {

QString preference(const char* valueName)
{
    QVariant value;
    // The result can be ignored: a failed read leaves the empty default, so it looks like a
    // setting that is blank.
    fReadValue(userRoot, preferencesKey, valueName, "S", QString(), value);
    return value.toString().trimmed();
}

QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error("SupportMail",
                    QString("The report archive %1 cannot be read: %2").arg(path, file.errorString()));
    return file.readAll();
}

} // namespace

std::optional<SupportMail> SupportMail::signOn()
{
    const QString program = preference(sendmailPathValue);
    const QString address = supportAddress();
    if (address.isEmpty() || !Sendmail(program).available())
        return std::nullopt;
    return SupportMail(program, address);
}

QString SupportMail::supportAddress()
{
    return preference(supportAddressValue);
}

void SupportMail::send(const QString& note, const QString& archivePath) const
{
    // The archive is read whole into memory before the mail program starts, so an unreadable one
    // throws with nothing sent.
    MailMessage message{
        m_address,        subject, note, QFileInfo(archivePath).fileName(), contentsOf(archivePath),
        "application/zip"};
    Sendmail(m_program).send(mimeText(message));
}

} // namespace quorlin

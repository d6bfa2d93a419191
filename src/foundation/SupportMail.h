#pragma once

#include <QString>

#include <optional>
#include <utility>

namespace quorlin {

/// Mailing crash reports to the maker's support. Two settings under "Software\Pellowyn\Preferences" say how:
/// "SendmailPath", the full path of the system's sendmail program (for instance /usr/sbin/sendmail), and
/// "SupportAddress", where reports go. Without either, or when the program is not an executable file,
/// reports cannot be mailed and the crash-report dialog offers no mail.
class SupportMail {
public:
    /// The setting names.
    static constexpr char sendmailPathValue[] = "SendmailPath";
    static constexpr char supportAddressValue[] = "SupportAddress";
    static constexpr char subject[] = "Pellowyn Quorlin Error";

    /// Signs on: reads both settings, and succeeds when both are there and the program can be started.
    static std::optional<SupportMail> signOn();

    /// The support address, also when mail is not available; empty when it is not set.
    static QString supportAddress();

    /// Mails `note` with the archive at `archivePath` attached, under the report's subject. Throws Error
    /// when the archive cannot be read or the mail program fails.
    void send(const QString& note, const QString& archivePath) const;

private:
    SupportMail(QString program, QString address)
        : m_program(std::move(program)), m_address(std::move(address))
    {
    }

    QString m_program;
    QString m_address;
};

} // namespace quorlin

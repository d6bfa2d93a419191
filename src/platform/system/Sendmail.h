#pragma once

#include <QByteArray>
#include <QString>

#include <utility>

namespace quorlin {

/// The system's sendmail program, which takes a whole message on its input and delivers it to the
/// recipients of its headers. Mail goes through it so that the mail account and its password stay with the
/// mail system. It is started directly with its arguments, never through a shell.
class Sendmail {
public:
    explicit Sendmail(QString program) : m_program(std::move(program)) {}

    /// Whether the program is there to be started: an executable file.
    bool available() const;

    /// Hands the message (MIME text, see mimeText) to the program and waits until it has taken it. Throws
    /// Error when the program cannot be started, does not finish within a minute, or ends with a failure;
    /// the description then holds what the program said.
    void send(const QByteArray& message) const;

private:
    QString m_program;
};

} // namespace quorlin

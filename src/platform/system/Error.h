#pragma once

#include <QString>

#include <stdexcept>

namespace quorlin {

/// The failure of an operation, in words that can be shown to the user.
class Error : public std::runtime_error {
public:
    /// `source` names the failing component; `systemCode` is the errno behind the failure, if any.
    Error(const QString& source, const QString& description, int systemCode = 0);

    const QString& source() const { return m_source; }
    QString description() const { return QString::fromUtf8(what()); }
    int systemCode() const { return m_systemCode; }

private:
    QString m_source;
    int m_systemCode;
};

} // namespace quorlin

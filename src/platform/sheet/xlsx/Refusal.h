#pragma once

#include <QString>

#include <cstddef>
#include <exception>

namespace quorlin {

/// Why the reader turns a file down, worded to follow the file's name: "is damaged: ...". The reader
/// turns it into the Error that the user sees.
class Refusal : public std::exception {
public:
    explicit Refusal(QString predicate) : m_predicate(std::move(predicate)) {}
    const QString& predicate() const { return m_predicate; }
    const char* what() const noexcept override { return "workbook refused"; }

private:
    QString m_predicate;
};

[[noreturn]] inline void refuse(const QString& predicate)
{
    throw Refusal(predicate);
}

/// Keeps a crafted file from making the reader hold more of something than any workbook needs, so that
/// memory stays bounded even where the file's size is not.
inline void checkBound(std::size_t count, std::size_t limit, const char* what)
{
    if (count > limit)
        throw Refusal(QStringLiteral("holds more %1 than this program can read").arg(QLatin1String(what)));
}

/// For a file that a program wrote wrongly or that was damaged on its way.
[[noreturn]] inline void refuseAsDamaged(const QString& detail)
{
    throw Refusal(QStringLiteral("is damaged: ") + detail);
}

} // namespace quorlin

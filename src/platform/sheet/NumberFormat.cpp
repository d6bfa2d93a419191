#include "platform/sheet/NumberFormat.h"

// Placeholder until the format engine lands: every code formats as plain numbers.
namespace quorlin {

struct NumberFormat::Parsed {
    QString code;
};

NumberFormat::NumberFormat(const QString& code) : m_parsed(std::make_unique<Parsed>(Parsed{code})) {}
NumberFormat::NumberFormat(NumberFormat&&) noexcept = default;
NumberFormat& NumberFormat::operator=(NumberFormat&&) noexcept = default;
NumberFormat::~NumberFormat() = default;

NumberFormat::Text NumberFormat::format(double value, bool /*date1904*/) const
{
    return {QString::number(value, 'g', 10), std::nullopt};
}

NumberFormat::Text NumberFormat::format(const QString& text) const
{
    return {text, std::nullopt};
}

bool NumberFormat::isDateTime() const
{
    return false;
}

QString NumberFormat::builtInCode(int id)
{
    return id == 0 ? QStringLiteral("General") : QString();
}

} // namespace quorlin

/*
 * Builds the error, storing its description as the UTF-8 text behind `what()`.
 */
#include "platform/system/Error.h"

namespace quorlin {

Error::Error(const QString& source, const QString& description, int systemCode)
    : std::runtime_error(description.toStdString()), m_source(source), m_systemCode(systemCode)
{
}

} // namespace quorlin

/*
 * Makes text and error values with the number left at 0, so that memberwise equality turns on the
 * payload.
 */
#include "platform/olap/Value.h"

namespace quorlin {

Value Value::text(const QString& text)
{
    Value value(Kind::Text, 0);
    value.m_text = text;
    return value;
}

Value Value::error(ValueError error)
{
    Value value(Kind::Error, 0);
    value.m_error = error;
    return value;
}

} // namespace quorlin

#pragma once

#include <QString>

#include <ostream>

/// Makes GoogleTest show a QString as text when an expectation fails.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

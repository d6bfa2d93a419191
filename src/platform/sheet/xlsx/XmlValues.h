#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quorlin {

/// Reads the value types of the format's XML attributes and texts; surrounding blanks are allowed.
/// Nothing for a text that is not of the type.
std::optional<std::int64_t> xmlInteger(std::string_view text);
std::optional<double> xmlDouble(std::string_view text);
/// "1" and "true" are true, "0" and "false" false; `fallback` for anything else, an absent value too.
bool xmlBoolean(std::string_view text, bool fallback);

/// The package's part names compare without regard to ASCII letter case: this is the name in the one case
/// used to compare them.
std::string foldedPartName(std::string_view name);

inline QString xmlString(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

} // namespace quorlin

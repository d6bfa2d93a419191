/*
 * Converts XML text to numbers, booleans and comparable names, without regard to the locale. The
 * number readers strip blanks and a plus sign first, then accept a text only if the whole of it is
 * the number.
 */
#include "platform/sheet/xlsx/XmlValues.h"

#include <charconv>
#include <cmath>

namespace quorlin {
namespace {

std::string_view trimmed(std::string_view text)
{
    constexpr std::string_view blanks = " \t\r\n";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    // For "  a b " the first is 2 and the last 4, giving the three characters "a b".
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

/// from_chars takes no plus sign, which XML numbers may have.
std::string_view withoutPlus(std::string_view text)
{
    text = trimmed(text);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    return text;
}

} // namespace

std::optional<std::int64_t> xmlInteger(std::string_view text)
{
    text = withoutPlus(text);
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // "12.5" stops at the point, short of the end, and gives nothing, as does a number too large
    // for 64 bits.
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

std::optional<double> xmlDouble(std::string_view text)
{
    text = withoutPlus(text);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars accepts "inf" and "nan", which no later arithmetic should meet.
    if (error != std::errc() || end != text.data() + text.size() || text.empty() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

bool xmlBoolean(std::string_view text, bool fallback)
{
    text = trimmed(text);
    if (text == "1" || text == "true")
        return true;
    if (text == "0" || text == "false")
        return false;
    return fallback;
}

std::string foldedPartName(std::string_view name)
{
    std::string folded(name);
    for (char& c : folded) {
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    }
    return folded;
}

} // namespace quorlin

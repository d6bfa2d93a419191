/*
 * Joins the text runs of a string and decodes the escapes in the result. The owner passes on
 * element starts and ends in document order; `take` decodes the gathered UTF-8 in one go and
 * resets the state for the next string.
 */
#include "platform/sheet/xlsx/RichText.h"

#include "platform/sheet/xlsx/XmlValues.h"

#include <charconv>

namespace quorlin {
namespace {

/// The character of the escape that starts at `at`, or nothing when none does.
std::optional<char16_t> escapeAt(std::string_view text, std::size_t at)
{
    if (at + 7 > text.size() || text[at] != '_' || text[at + 1] != 'x' || text[at + 6] != '_')
        return std::nullopt;
    std::uint16_t code = 0;
    const char* digits = text.data() + at + 2;
    const auto [end, error] = std::from_chars(digits, digits + 4, code, 16);
    // A character that is no hex digit, as in "_x00G0_", ends the conversion early, and the text
    // then stays as written.
    if (error != std::errc() || end != digits + 4)
        return std::nullopt;
    return char16_t(code);
}

} // namespace

void RichText::startElement(std::string_view name)
{
    if (name == "rPh")
        ++m_phoneticDepth;
}

void RichText::endElement(std::string_view name, std::string_view text)
{
    if (name == "rPh")
        --m_phoneticDepth;
    else if (name == "t" && m_phoneticDepth == 0)
        m_utf8.append(text);
}

QString RichText::take()
{
    QString text = decodeEscapes(m_utf8);
    m_utf8.clear();
    m_phoneticDepth = 0;
    return text;
}

QString decodeEscapes(std::string_view utf8)
{
    std::size_t at = utf8.find("_x");
    if (at == std::string_view::npos)
        return xmlString(utf8);
    QString decoded;
    std::size_t copied = 0;
    // In "_x005F_x000D_" the first seven characters give "_" and the search goes on behind them,
    // where "x000D_" has no "_x" left; the result is "_x000D_".
    for (; at != std::string_view::npos; at = utf8.find("_x", at)) {
        const auto character = escapeAt(utf8, at);
        if (!character) {
            // Just one step, since an escape can start inside the failed match: "_x_x000D_" has
            // one at 2.
            ++at;
            continue;
        }
        decoded += xmlString(utf8.substr(copied, at - copied));
        decoded += QChar(*character);
        at += 7;
        copied = at;
    }
    decoded += xmlString(utf8.substr(copied));
    return decoded;
}

} // namespace quorlin

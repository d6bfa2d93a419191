#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace quorlin {

/// Collects a string as the spreadsheet shows it from the elements of a shared string, an inline string
/// or a comment: the texts of its runs joined, phonetic guides left out, escapes decoded. The owning
/// handler forwards the elements inside the string to it.
class RichText {
public:
    void startElement(std::string_view name);
    void endElement(std::string_view name, std::string_view text);
    /// The string collected since the last call; starts the next one.
    QString take();

private:
    std::string m_utf8;
    int m_phoneticDepth = 0;
};

/// Decodes the escapes that stand for characters that XML cannot hold: "_x000D_" for a carriage return,
/// "_x005F_" for an underscore that starts a text that would read as an escape.
QString decodeEscapes(std::string_view utf8);

} // namespace quorlin

#pragma once

#include "platform/sheet/format/NumberFormatSection.h"

#include <QString>

#include <optional>
#include <vector>

// Splits a number format code into sections of tokens, before it is known whether a section shows a number,
// a date or a text.
namespace quorlin::numfmt {

/// A piece of a section as the code writes it.
struct Token {
    enum class Kind : std::uint8_t {
        Literal,     // quoted, escaped, _x or a character that shows as itself
        Placeholder, // 0 # ?; `letter` is the character
        Numeral,     // an unquoted digit 1 to 9, which can be a fixed denominator
        Point,
        Comma,
        Percent,
        Exponent, // E+ or E-; `letter` is the sign
        Slash,
        At,
        General,
        DateCode, // a run of one of y m d h s e g b; `letter` is in lower case, `count` the run's length
        AmPm,     // AM/PM or A/P; `text` holds the letters to show, "AMPM" or such as "ap"
        Elapsed,  // [h] [mm] [ss]; `letter` in lower case, `count` the letters
    };

    Kind kind = Kind::Literal;
    char16_t letter = 0;
    int count = 1;
    /// What the token shows when it ends up as a literal, and the letters of AmPm.
    QString text;
};

/// A section's tokens and what its brackets say.
struct LexedSection {
    /// A locale tag that asks for the system's long date or time format instead of the section's own.
    enum class System : std::uint8_t { None, LongDate, Time };

    std::vector<Token> tokens;
    std::optional<Condition> condition;
    std::optional<QRgb> color;
    System system = System::None;
};

/// The sections of `code`, at most four; nothing when a quote, a bracket or an escape is left open, or a
/// condition cannot be read.
std::optional<std::vector<LexedSection>> lexCode(QStringView code);

/// The colour of a bracket such as [Red] or [Color10]; nothing for other brackets.
std::optional<QRgb> bracketColor(QStringView content);

} // namespace quorlin::numfmt

#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace quorlin {

enum class MdxSymbol : std::uint8_t {
    Plus,
    Minus,
    Star,
    Slash,
    Caret,
    Percent,
    Ampersand,
    Equal,
    NotEqual,
    Less,
    LessEqual,
    Greater,
    GreaterEqual,
    Colon,
    Comma,
    Dot,
    OpenParen,
    CloseParen,
    OpenBrace,
    CloseBrace
};

struct MdxToken {
    enum class Kind : std::uint8_t { Number, Text, Identifier, Bracketed, Symbol, End };

    Kind kind = Kind::End;
    MdxSymbol symbol = MdxSymbol::Plus;
    qsizetype start = 0;
    /// A name without its brackets and with "]]" made "]", a string without its quotes and with "" made ",
    /// an identifier as written.
    QString text;
    double number = 0;
};

/// Splits a formula into tokens, the last of kind End. Throws FormulaDiagnostic for an unclosed string or
/// name and for a character that belongs to no token.
std::vector<MdxToken> lexMdx(QStringView formula);

} // namespace quorlin

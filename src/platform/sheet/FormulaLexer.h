#pragma once

#include <QStringView>

#include <cstdint>
#include <vector>

namespace quorlin {

/// One side of a reference as the formula writes it: a cell, or a whole column or row.
struct ReferencePart {
    /// 0 for a whole row.
    int column = 0;
    /// 0 for a whole column.
    int row = 0;
    bool absoluteColumn = false;
    bool absoluteRow = false;

    friend bool operator==(const ReferencePart&, const ReferencePart&) = default;
};

/// A piece of a formula's text. Each character of the formula belongs to exactly one token.
struct FormulaToken {
    enum class Kind : std::uint8_t {
        Number,
        /// "text", its quotes and doubled quotes included.
        String,
        /// #DIV/0!, #REF!, ...
        Error,
        /// A defined name, a table's name, TRUE or FALSE.
        Name,
        /// A function's name: a name followed by "(".
        Function,
        /// "North!", "'South East'!", "Jan:Mar!", "[1]Sheet1!", the "!" included.
        SheetPrefix,
        /// "B7", "$A$1:B2", "A:C", "$3:$5".
        Reference,
        /// A table's columns "[Amount]" or "[[#This Row],[Amount]]", or a linked workbook "[1]".
        Bracketed,
        Operator,
        /// "(" or "{".
        Open,
        /// ")" or "}".
        Close,
        /// "," or ";".
        Separator,
        Space,
        /// A character that belongs to no token, as in a damaged formula.
        Unknown
    };

    Kind kind = Kind::Unknown;
    qsizetype start = 0;
    qsizetype length = 0;
    /// For a Reference: its first side, and its last side for a range.
    ReferencePart first;
    ReferencePart last;
    bool range = false;
};

/// Splits a formula, written as a workbook file stores it (A1 references, no leading "="), into tokens.
/// It reads any text: what it cannot place becomes Unknown.
std::vector<FormulaToken> lexFormula(QStringView formula);
/// The same, appending the tokens to `tokens`: a caller that lexes many formulas keeps them in one list.
/// Each token's start counts from the start of its own formula.
void lexFormula(QStringView formula, std::vector<FormulaToken>& tokens);

} // namespace quorlin

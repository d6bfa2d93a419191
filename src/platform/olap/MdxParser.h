#pragma once

#include "platform/olap/MdxAst.h"

#include <QStringView>

namespace quorlin {

/// Parses the text of a calculated cell's formula into its syntax tree. The formula is a spreadsheet
/// expression over MDX operands: numbers, strings, TRUE and FALSE, member paths with navigation
/// ([Periods].CurrentMember.PrevMember), tuples in parentheses, sets in braces and function calls, joined
/// by + - * / ^ & and comparisons with a spreadsheet's precedence, with a trailing %.
///
/// The parser works with explicit stacks, so a formula nested to any depth parses without deepening the
/// C++ stack. It knows no cube: names are resolved by the compiler.
class MdxParser {
public:
    /// Throws FormulaDiagnostic for a formula that does not parse, at the token where it goes wrong.
    static MdxAst parse(QStringView formula);
};

} // namespace quorlin

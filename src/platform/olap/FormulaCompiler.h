#pragma once

#include "platform/olap/Program.h"

#include <QStringView>

namespace quorlin {

class CubeSpace;

/// Turns the text of a calculated cell's formula into a program for the machine, resolving every name in
/// the cube space and checking that each part stands where its kind may stand: a set only inside an
/// aggregate, a member where navigation needs one, a level in PeriodsToDate. Each formula is compiled
/// once, when its first cell is computed or when the cube's calculations are validated.
///
/// The walk over the syntax tree keeps its own stack, so that a formula nested to any depth compiles
/// without deepening the C++ stack.
class FormulaCompiler {
public:
    /// Throws FormulaDiagnostic for a formula that does not parse, an unknown function or member, a wrong
    /// number of arguments, or a part of the wrong kind.
    static Program compile(const CubeSpace& space, QStringView formula);
};

} // namespace quorlin

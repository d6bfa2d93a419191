#pragma once

#include "rules/Rule.h"

#include <QString>

namespace quorlin {

class Cube;

/// The texts that a rule is written as: the one line that the diagnostic files hold for it, and the
/// formula and description of its calculated cell.
///
/// Each operand is written in turn. A report cell is a tuple, "(" its coordinates joined by "," ")"; the
/// cells of one reference are a set, "{" tuple "," tuple "}", or, when some of them lie outside the report,
/// their values and tuples joined by "," (as an aggregate's arguments), and a range of cells that add
/// nothing is the empty set "{}". Every other term is written as it
/// stands; a tuple that follows a ")" is set off by ",", and so is a number, name or text of several
/// characters, but never an operator such as ">=" or "<>".

/// The captions of the target's members joined by ",": the name of the rule's calculated cell.
QString ruleName(const Rule& rule);

/// The diagnostic line: the rule's name, " = " and its formula with measures written by their path
/// ("[Measures].[Sales]") and other members as "[" dimension "]." MDX name. A rule without target is
/// " = ".
QString textRule(const Rule& rule, const Cube& cube);

/// The MDX formula of the rule's calculated cell: measures by their MDX name ("[Sales]"), other members as
/// "[" dimension "]." MDX name.
QString calculationFormula(const Rule& rule, const Cube& cube);

/// The same formula with every member written as its caption: "(Sales,2001)-(Costs,2001)".
QString captionFormula(const Rule& rule);

} // namespace quorlin

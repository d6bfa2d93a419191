#pragma once

#include "platform/olap/Program.h"
#include "platform/olap/Value.h"

namespace quorlin {

/// The operators of formulas on values, as a spreadsheet computes them: no value counts as 0 (or as "" next
/// to a text), TRUE as 1, a text that reads as a number as that number; an error operand is the result.

/// The operand as a number, or the error that stops it (a text that is no number is WrongType).
Value toNumber(const Value& value);
/// A number as a spreadsheet shows it in general format, a truth value as TRUE or FALSE.
QString toText(const Value& value);
/// Whether an IIF takes its first branch; an error when the value is neither number nor truth value.
Value toCondition(const Value& value);
/// A result that overflowed or is no number becomes InvalidNumber.
Value checked(double result);

Value applyUnary(OpCode op, const Value& operand);
/// Arithmetic, "&" and the comparisons.
Value applyBinary(OpCode op, const Value& left, const Value& right);

} // namespace quorlin

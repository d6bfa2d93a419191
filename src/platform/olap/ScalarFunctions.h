#pragma once

#include "platform/olap/MdxFunctions.h"
#include "platform/olap/Value.h"

#include <span>

namespace quorlin {

/// The value of a function that takes its arguments as values: NOT, the IS functions, and the numeric
/// functions from ABS to LOG10, computed as a spreadsheet computes them (ROUND halves away from zero,
/// MOD takes the sign of the divisor). An error argument is the result, except for the IS functions.
Value callScalarFunction(FunctionId function, std::span<const Value> arguments);

} // namespace quorlin

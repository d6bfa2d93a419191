/*
 * Computes the spreadsheet functions that take plain values. callScalarFunction sends the IS
 * functions to inspect, which looks at the argument as it is; for the others it converts the
 * arguments to numbers, fills in a left-out second one and passes both to numeric. Domain errors
 * such as the root of a negative number come back as error values.
 */
#include "platform/olap/ScalarFunctions.h"

#include "platform/olap/ValueArithmetic.h"

#include <cfloat>
#include <cmath>
#include <numbers>

namespace quorlin {
namespace {

/// Rounding works on what the number shows to 15 digits: 2.675 rounds to 2.68 although the double
/// below it is 2.67499999999999982236431605997495353221893310546875.
constexpr double kNudge = 4 * DBL_EPSILON;

enum class Direction { Nearest, AwayFromZero, TowardZero };

double roundTo(double number, double digits, Direction direction)
{
    const int places = static_cast<int>(std::trunc(digits));
    // A double holds about 15 significant decimal digits, so finer places leave the number as it
    // is.
    if (places > 15)
        return number;
    const double scale = std::pow(10.0, std::abs(places));
    const double magnitude = places >= 0 ? std::abs(number) * scale : std::abs(number) / scale;
    double rounded = 0;
    switch (direction) {
    case Direction::Nearest:
        rounded = std::floor(magnitude * (1 + kNudge) + 0.5);
        break;
    case Direction::AwayFromZero:
        // The nudge points down here: 0.07 * 100 comes out slightly above 7, and without it ceil
        // would give 8.
        rounded = std::ceil(magnitude * (1 - kNudge));
        break;
    case Direction::TowardZero:
        rounded = std::floor(magnitude * (1 + kNudge));
        break;
    }
    const double result = places >= 0 ? rounded / scale : rounded * scale;
    // Keeps a small negative number that rounds to zero from becoming -0.
    return result == 0 ? 0.0 : std::copysign(result, number);
}

Value logarithm(double number, double base)
{
    if (number <= 0 || base <= 0)
        return Value::error(ValueError::InvalidNumber);
    // The logarithm of 1 is 0 and would be the divisor below.
    if (base == 1)
        return Value::error(ValueError::DivisionByZero);
    return checked(std::log(number) / std::log(base));
}

// Uses the instruction for the ^ operator, so both follow the same rules.
Value power(double base, double exponent)
{
    return applyBinary(OpCode::Power, Value::number(base), Value::number(exponent));
}

Value inspect(FunctionId function, const Value& argument)
{
    if (argument.isPending())
        return argument;
    switch (function) {
    case FunctionId::IsError:
        return Value::boolean(argument.isError());
    case FunctionId::IsBlank:
        return Value::boolean(argument.isEmpty());
    default:
        return Value::boolean(argument.isNumber());
    }
}

Value numeric(FunctionId function, double x, double y)
{
    switch (function) {
    case FunctionId::Abs:
        return Value::number(std::abs(x));
    case FunctionId::Round:
        return checked(roundTo(x, y, Direction::Nearest));
    case FunctionId::RoundUp:
        return checked(roundTo(x, y, Direction::AwayFromZero));
    case FunctionId::RoundDown:
    case FunctionId::Trunc:
        return checked(roundTo(x, y, Direction::TowardZero));
    case FunctionId::Int:
        return Value::number(std::floor(x));
    case FunctionId::Mod:
        // The floor gives the result the divisor's sign: for -7 and 3 the quotient floors to -3,
        // and -7 + 9 is 2.
        return y == 0 ? Value::error(ValueError::DivisionByZero) : checked(x - y * std::floor(x / y));
    case FunctionId::Sqrt:
        return x < 0 ? Value::error(ValueError::InvalidNumber) : Value::number(std::sqrt(x));
    case FunctionId::Power:
        return power(x, y);
    case FunctionId::Exp:
        return checked(std::exp(x));
    case FunctionId::Ln:
        return logarithm(x, std::numbers::e);
    case FunctionId::Log:
        return logarithm(x, y);
    case FunctionId::Log10:
        return logarithm(x, 10);
    default:
        return Value::boolean(x == 0); // NOT
    }
}

/// What a left-out second argument means.
double secondDefault(FunctionId function)
{
    return function == FunctionId::Log ? 10 : 0;
}

} // namespace

Value callScalarFunction(FunctionId function, std::span<const Value> arguments)
{
    // Handled before the loop, which would return an error argument instead of letting ISERROR see
    // it.
    if (function == FunctionId::IsError || function == FunctionId::IsBlank ||
        function == FunctionId::IsNumber)
        return inspect(function, arguments[0]);
    // Two slots, so at most two arguments may be passed.
    double numbers[2] = {0, secondDefault(function)};
    for (size_t i = 0; i < arguments.size(); ++i) {
        const Value number = function == FunctionId::Not ? toCondition(arguments[i]) : toNumber(arguments[i]);
        if (number.isError())
            return number;
        numbers[i] = number.toNumber();
    }
    return numeric(function, numbers[0], numbers[1]);
}

} // namespace quorlin

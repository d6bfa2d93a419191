/*
 * Computes formula operators on values in two stages: operands are converted first, then a plain
 * double operation runs and its result passes through the finiteness check. applyBinary sends its
 * operands one of three ways, to text joining, to comparison or to arithmetic, and only the last
 * converts both to numbers. Errors travel as ordinary return values, so a failed conversion comes
 * back as the result.
 */
#include "platform/olap/ValueArithmetic.h"

#include <cmath>

namespace quorlin {
namespace {

Value power(double base, double exponent)
{
    // std::pow gives 1 for 0 to the power 0, which checked would let pass.
    if (base == 0 && exponent == 0)
        return Value::error(ValueError::InvalidNumber);
    // std::pow gives infinity here, which checked would report as InvalidNumber rather than as a
    // division by zero.
    if (base == 0 && exponent < 0)
        return Value::error(ValueError::DivisionByZero);
    return checked(std::pow(base, exponent));
}

Value arithmetic(OpCode op, double left, double right)
{
    switch (op) {
    case OpCode::Add:
        return checked(left + right);
    case OpCode::Subtract:
        return checked(left - right);
    case OpCode::Multiply:
        return checked(left * right);
    case OpCode::Divide:
        return right == 0 ? Value::error(ValueError::DivisionByZero) : checked(left / right);
    // Whatever is not one of the four codes above is computed as a power, so applyBinary has to
    // branch off "&" and the comparisons before it calls this.
    default:
        return power(left, right);
    }
}

/// Numbers before texts before truth values; no value takes the kind of the other side.
int rank(Value::Kind kind)
{
    switch (kind) {
    case Value::Kind::Text:
        return 1;
    case Value::Kind::Boolean:
        return 2;
    default:
        return 0;
    }
}

// Negative, zero or positive, as left sorts before, with or after right. An empty side equals 0,
// "" or FALSE, since its number is 0 and its text is empty. Kinds are not converted: the text "10"
// is greater than the number 99, because texts rank after numbers.
int compare(const Value& left, const Value& right)
{
    const Value::Kind leftKind = left.isEmpty() ? right.kind() : left.kind();
    const Value::Kind rightKind = right.isEmpty() ? left.kind() : right.kind();
    if (rank(leftKind) != rank(rightKind))
        return rank(leftKind) < rank(rightKind) ? -1 : 1;
    if (leftKind == Value::Kind::Text)
        return left.toText().compare(right.toText(), Qt::CaseInsensitive);
    const double a = left.toNumber();
    const double b = right.toNumber();
    return a < b ? -1 : a > b ? 1 : 0;
}

Value comparison(OpCode op, const Value& left, const Value& right)
{
    const int order = compare(left, right);
    switch (op) {
    case OpCode::Equal:
        return Value::boolean(order == 0);
    case OpCode::NotEqual:
        return Value::boolean(order != 0);
    case OpCode::Less:
        return Value::boolean(order < 0);
    case OpCode::LessEqual:
        return Value::boolean(order <= 0);
    case OpCode::Greater:
        return Value::boolean(order > 0);
    default:
        return Value::boolean(order >= 0);
    }
}

} // namespace

Value checked(double result)
{
    return std::isfinite(result) ? Value::number(result) : Value::error(ValueError::InvalidNumber);
}

Value toNumber(const Value& value)
{
    switch (value.kind()) {
    case Value::Kind::Empty:
        return Value::number(0);
    case Value::Kind::Boolean:
        return Value::number(value.toNumber());
    case Value::Kind::Text: {
        bool ok = false;
        const double number = value.toText().trimmed().toDouble(&ok);
        return ok && std::isfinite(number) ? Value::number(number) : Value::error(ValueError::WrongType);
    }
    // Numbers and errors pass unchanged, so callers must test isError before they use the number.
    default:
        return value;
    }
}

QString toText(const Value& value)
{
    switch (value.kind()) {
    case Value::Kind::Number:
        // Fifteen significant digits hide binary rounding: 0.1 + 0.2 reads as "0.3".
        return QString::number(value.toNumber(), 'g', 15);
    case Value::Kind::Boolean:
        return value.toBoolean() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case Value::Kind::Text:
        return value.toText();
    default:
        return {};
    }
}

Value toCondition(const Value& value)
{
    switch (value.kind()) {
    case Value::Kind::Empty:
        return Value::boolean(false);
    case Value::Kind::Number:
    case Value::Kind::Boolean:
        return Value::boolean(value.toBoolean());
    case Value::Kind::Text: {
        // Unlike toNumber, this does not trim: " TRUE" with a leading space is WrongType.
        if (value.toText().compare(u"TRUE", Qt::CaseInsensitive) == 0)
            return Value::boolean(true);
        if (value.toText().compare(u"FALSE", Qt::CaseInsensitive) == 0)
            return Value::boolean(false);
        return Value::error(ValueError::WrongType);
    }
    default:
        return value;
    }
}

Value applyUnary(OpCode op, const Value& operand)
{
    // Unary plus leaves the operand as it is, so a text stays a text and is not converted.
    if (op == OpCode::Identity)
        return operand;
    const Value number = toNumber(operand);
    if (number.isError())
        return number;
    // Any code but Negate is a percentage: 35 becomes 0.35. Neither operation can make a finite
    // number overflow, so checked is not needed.
    return Value::number(op == OpCode::Negate ? -number.toNumber() : number.toNumber() / 100);
}

Value applyBinary(OpCode op, const Value& left, const Value& right)
{
    // When both operands are errors, the left one is the result.
    if (left.isError())
        return left;
    if (right.isError())
        return right;
    if (op == OpCode::Concatenate)
        return Value::text(toText(left) + toText(right));
    // Relies on the comparison codes standing together in OpCode, with Equal first and
    // GreaterEqual last.
    if (op >= OpCode::Equal && op <= OpCode::GreaterEqual)
        return comparison(op, left, right);
    const Value a = toNumber(left);
    if (a.isError())
        return a;
    const Value b = toNumber(right);
    if (b.isError())
        return b;
    return arithmetic(op, a.toNumber(), b.toNumber());
}

} // namespace quorlin

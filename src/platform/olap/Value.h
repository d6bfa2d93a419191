#pragma once

#include <QString>

#include <cstdint>

namespace quorlin {

/// Why a value could not be computed. A cell whose value is an error has no value, and neither has a cell
/// that computes from it, unless its formula catches the error (IFERROR, ISERROR).
enum class ValueError : std::uint8_t {
    DivisionByZero,
    /// The cell's value depends on itself.
    CircularReference,
    /// A number out of a function's range: SQRT(-1), LN(0), MEDIAN of nothing.
    InvalidNumber,
    /// Text where a number is needed, a CHOOSE index out of range.
    WrongType,
    /// The calculation that covers the cell has a formula that does not compile.
    InvalidFormula,
    /// Inside the evaluator only: a cell whose value is still to be computed. Never a cell's value.
    Pending
};

/// The value of a cell or of a part of a formula: no value, a number, a text, a truth value or an error.
/// "No value" is not 0: arithmetic counts it as 0, aggregates pass over it.
class Value {
public:
    enum class Kind : std::uint8_t { Empty, Number, Text, Boolean, Error };

    Value() = default;
    static Value number(double number) { return Value(Kind::Number, number); }
    static Value boolean(bool truth) { return Value(Kind::Boolean, truth ? 1.0 : 0.0); }
    static Value text(const QString& text);
    static Value error(ValueError error);

    Kind kind() const { return m_kind; }
    bool isEmpty() const { return m_kind == Kind::Empty; }
    bool isNumber() const { return m_kind == Kind::Number; }
    bool isText() const { return m_kind == Kind::Text; }
    bool isBoolean() const { return m_kind == Kind::Boolean; }
    bool isError() const { return m_kind == Kind::Error; }
    bool isPending() const { return m_kind == Kind::Error && m_error == ValueError::Pending; }

    /// The number, or the truth value as 1 or 0.
    double toNumber() const { return m_number; }
    bool toBoolean() const { return m_number != 0; }
    const QString& toText() const { return m_text; }
    ValueError toError() const { return m_error; }

    friend bool operator==(const Value&, const Value&) = default;

private:
    Value(Kind kind, double number) : m_kind(kind), m_number(number) {}

    Kind m_kind = Kind::Empty;
    ValueError m_error = ValueError::Pending;
    double m_number = 0;
    QString m_text;
};

} // namespace quorlin

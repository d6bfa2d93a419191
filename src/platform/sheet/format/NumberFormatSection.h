#pragma once

#include <QRgb>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

// The parsed form of a number format code: what NumberFormat's parser makes and its renderers read.
namespace quorlin::numfmt {

/// Where an element stands in the number that its section shows.
enum class Part : std::uint8_t {
    None,        // outside the number: a literal before or after it, or any element of a date or text
    Integer,     // left of the decimal point (or of the exponent)
    Decimal,     // right of the decimal point
    Exponent,    // the digits after E+
    Whole,       // the whole number before a fraction, and the literals between its digits
    Joint,       // the literals between the whole number and the numerator
    Numerator,   // the digits above the bar
    Body,        // the literals from the numerator to the end of the denominator, the bar among them
    Denominator, // the digits below the bar
};

/// One piece of a section, in the order that the code writes them.
struct Element {
    enum class Kind : std::uint8_t {
        Literal,          // `text` as it is
        Digit,            // a placeholder `placeholder` ('0', '#' or '?') at `position`
        Point,            // the decimal point
        Exponent,         // "E" and the exponent's sign; `placeholder` is '+' or '-'
        FixedDenominator, // the digits `text` of a denominator such as ?/8
        Text,             // @, the cell's text
        General,          // the number as General shows it
        Year,             // `width` 2 or 4
        BuddhistYear,     // `width` 2 or 4
        Month,            // `width` 1 or 2
        MonthName,        // `width` 3 (Jan), 4 (January) or 5 (J)
        Day,              // `width` 1 or 2
        WeekDay,          // `width` 3 (Mon) or 4 (Monday)
        Hour,             // `width` 1 or 2
        Minute,           // `width` 1 or 2
        Second,           // `width` 1 or 2
        SubSecond,        // `width` decimals of a second
        AmPm,             // `text` holds the letters for the morning and the afternoon, "AMPM" or "ap"
        ElapsedHours,     // [h], `width` its minimal number of digits
        ElapsedMinutes,   // [m]
        ElapsedSeconds,   // [s]
    };

    Kind kind = Kind::Literal;
    Part part = Part::None;
    char16_t placeholder = 0;
    /// A digit's place, counted from 1: from the right for Integer, Exponent, Whole and Numerator digits,
    /// from the left for Decimal and Denominator digits.
    int position = 0;
    int width = 0;
    QString text;
};

/// A section's condition, such as [>100].
struct Condition {
    enum class Op : std::uint8_t { Less, LessEqual, Greater, GreaterEqual, Equal, NotEqual };
    Op op = Op::Equal;
    double operand = 0;

    bool matches(double value) const;
    /// Whether only negative numbers pass: such a section shows them without their sign.
    bool onlyNegative() const;
};

/// One of the up to four parts of a code between semicolons.
struct Section {
    enum class Kind : std::uint8_t { Number, Scientific, Fraction, DateTime, Text };

    Kind kind = Kind::Number;
    std::vector<Element> elements;
    std::optional<Condition> condition;
    std::optional<QRgb> color;

    /// The power of ten that percent signs (+2 each) and scaling commas (-3 each) apply.
    int scale = 0;
    bool grouping = false;
    int integerDigits = 0;
    int decimalDigits = 0;
    int exponentDigits = 0;
    /// Whether the exponent goes to the mantissa's integer digits, as 00.0E+0 does, rather than to a
    /// multiple of their number, as ##0.0E+0 does.
    bool fillMantissa = false;
    int numeratorDigits = 0;
    int denominatorDigits = 0;
    int fixedDenominator = 0;
    bool wholeHasZero = false;
    bool numeratorHasZero = false;
    /// A '?' among the whole number's or the numerator's digits, which keeps their room when they are
    /// empty.
    bool wholeOrNumeratorHasQuestion = false;
    /// A '?' anywhere in the fraction, which keeps its room when it is zero.
    bool fractionHasQuestion = false;
    char16_t lastWholePlaceholder = 0;
    int subSecondDigits = 0;
    bool twelveHour = false;
};

/// All sections of a code. No number sections means General.
struct ParsedCode {
    std::vector<Section> numbers;
    std::optional<Section> text;
    bool conditional = false;
};

/// Reads a code; one that cannot be read gives General.
ParsedCode parseCode(QStringView code);

} // namespace quorlin::numfmt

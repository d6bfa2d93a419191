#pragma once

#include <array>
#include <string>

namespace quorlin::numfmt {

/// A number of at least zero as the spreadsheet keeps it for display: fifteen significant decimal digits.
/// Rounding works on these digits, so 0.035 rounds up to 0.04 as it is written, whatever its binary
/// neighbour is.
class Decimal {
public:
    static constexpr int precision = 15;

    /// `magnitude` must be finite and at least zero.
    explicit Decimal(double magnitude);

    bool isZero() const { return m_count == 0; }
    /// The power of ten of the first digit: 2 for 123.4, -2 for 0.05; 0 for zero.
    int leadingPower() const { return m_count == 0 ? 0 : m_exponent - 1; }
    /// The power of ten of the last digit that is not zero: -2 for 1.25, 1 for 120; 0 for zero.
    int trailingPower() const { return m_count == 0 ? 0 : m_exponent - m_count; }
    /// The digit, 0 to 9, at 10 to the power `power`.
    int digit(int power) const;
    /// The digits before the point, without leading zeros: "" below 1.
    std::string integerDigits() const;
    int significantDigits() const { return m_count; }

    /// Multiplies by 10 to the power `powers`.
    void shift(int powers);
    /// Rounds half away from zero to `places` digits after the point (before it, when negative).
    void roundToPlaces(int places);
    void roundToSignificant(int digits);

private:
    void keep(int digits);

    std::array<char, precision> m_digits{};
    int m_count = 0;
    /// The value is 0.d1d2... times 10 to this power.
    int m_exponent = 0;
};

} // namespace quorlin::numfmt

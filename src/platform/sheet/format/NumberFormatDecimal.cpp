/*
 * Keeps a number as up to fifteen decimal digits and a power of ten, and rounds it on those
 * digits. Construction, shifting and rounding all leave it without trailing zeros, which is what
 * makes the last stored digit the last significant one. Zero has no digits at all.
 */
#include "platform/sheet/format/NumberFormatDecimal.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

namespace quorlin::numfmt {
namespace {

/// Far beyond any exponent a double has, and far from overflowing an int however often it shifts.
constexpr int exponentLimit = 1 << 24;

} // namespace

Decimal::Decimal(double magnitude)
{
    if (!(magnitude > 0))
        return;
    // "d.dddddddddddddde+XX"
    std::array<char, 32> text{};
    // Asks for 14 digits after the point, 15 in all. std::to_chars writes no terminator; the
    // zeroed array supplies the one that strtol needs.
    std::to_chars(text.data(), text.data() + text.size(), magnitude, std::chars_format::scientific,
                  precision - 1);
    const char* at = text.data();
    m_digits[0] = *at++;
    ++at; // the point
    for (int i = 1; i < precision; ++i)
        m_digits[std::size_t(i)] = *at++;
    ++at; // 'e'
    // One more than the scientific exponent, as the point stands before the first digit: 1.234e+02
    // is 0.1234 times 10 to the power 3.
    m_exponent = int(std::strtol(at, nullptr, 10)) + 1;
    m_count = precision;
    keep(precision);
}

int Decimal::digit(int power) const
{
    const int index = m_exponent - 1 - power;
    return index >= 0 && index < m_count ? m_digits[std::size_t(index)] - '0' : 0;
}

std::string Decimal::integerDigits() const
{
    std::string digits;
    for (int power = m_exponent - 1; m_count > 0 && power >= 0; --power)
        digits += char('0' + digit(power));
    return digits;
}

void Decimal::shift(int powers)
{
    if (m_count > 0)
        m_exponent = std::clamp(m_exponent + powers, -exponentLimit, exponentLimit);
}

void Decimal::roundToPlaces(int places)
{
    // A count of 0 can still round up, 0.6 to 1; -1 means that the number is too small for that,
    // so 0.06 becomes zero.
    if (m_count > 0)
        keep(std::clamp(m_exponent + places, -1, precision + 1));
}

void Decimal::roundToSignificant(int digits)
{
    keep(std::clamp(digits, 0, precision + 1));
}

/// Keeps the first `digits` digits, rounding half away from zero, and drops trailing zeros.
void Decimal::keep(int digits)
{
    if (digits < m_count) {
        const bool up = digits >= 0 && m_digits[std::size_t(digits)] >= '5';
        m_count = std::max(digits, 0);
        int i = m_count - 1;
        // Nines that round up turn into zeros and are dropped: 999.6 to whole numbers loses all
        // three, and the branch below makes it 1 with a higher exponent, 1000.
        for (; up && i >= 0 && m_digits[std::size_t(i)] == '9'; --i)
            --m_count;
        if (up && i >= 0) {
            ++m_digits[std::size_t(i)];
        } else if (up) {
            m_digits[0] = '1';
            m_count = 1;
            ++m_exponent;
        }
    }
    while (m_count > 0 && m_digits[std::size_t(m_count - 1)] == '0')
        --m_count;
}

} // namespace quorlin::numfmt

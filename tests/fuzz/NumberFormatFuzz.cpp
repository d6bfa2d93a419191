// Parses a number format code and formats numbers and a text with it. The input is a byte of switches,
// the eight bytes of a double, and the code in UTF-8. Besides the fuzzer's own number, each code formats
// a few that reach every kind of section: zero, signs, fractions, dates and times, and numbers too large
// for a date or for fifteen digits.

#include "FuzzCheck.h"
#include "platform/sheet/NumberFormat.h"

#include <cmath>
#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using quorlin::NumberFormat;
    if (size < 9)
        return -1;
    const bool date1904 = data[0] & 1;
    double given = 0;
    std::memcpy(&given, data + 1, sizeof given);
    const NumberFormat format(
        QString::fromUtf8(reinterpret_cast<const char*>(data + 9), qsizetype(size - 9)));

    for (const double value : {given, 0.0, -0.0, 1.0, -1.0, 0.5, -2.25, 1234567.891, 45000.999994, -45000.75,
                               2958466.0, 1e16, -1e-300, 1.7976931348623157e308, std::nan("")}) {
        const NumberFormat::Text text = format.format(value, date1904);
        FUZZ_CHECK(text.text.size() < (std::int64_t(1) << 24));
    }
    format.format(QStringLiteral("Text \"with\" quotes"));
    format.isDateTime();
    NumberFormat(NumberFormat::builtInCode(data[0])).format(given, date1904);
    return 0;
}

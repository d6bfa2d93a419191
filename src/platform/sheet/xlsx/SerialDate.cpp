/*
 * Converts an ISO 8601 text to a serial number by consuming it from the front. `take` and
 * `takeNumber` shorten the view when they match and leave it alone when they do not, so each step
 * goes on where the last one stopped. `serialFromIsoDate` finds out whether a date comes first,
 * adds the time as a fraction, and accepts the text only when nothing but a zone remains.
 */
#include "platform/sheet/xlsx/SerialDate.h"

#include <charconv>
#include <chrono>

namespace quorlin {
namespace {

/// Reads exactly `digits` digits at the front of `text`.
std::optional<int> takeNumber(std::string_view& text, std::size_t digits)
{
    int value = 0;
    if (text.size() < digits)
        return std::nullopt;
    const auto [end, error] = std::from_chars(text.data(), text.data() + digits, value);
    if (error != std::errc() || end != text.data() + digits)
        return std::nullopt;
    text.remove_prefix(digits);
    return value;
}

bool take(std::string_view& text, char expected)
{
    if (text.empty() || text.front() != expected)
        return false;
    text.remove_prefix(1);
    return true;
}

std::optional<double> days(std::string_view& text, bool date1904)
{
    const auto year = takeNumber(text, 4);
    if (!year || !take(text, '-'))
        return std::nullopt;
    const auto month = takeNumber(text, 2);
    if (!month || !take(text, '-'))
        return std::nullopt;
    const auto day = takeNumber(text, 2);
    if (!day)
        return std::nullopt;
    using namespace std::chrono;
    const year_month_day date{std::chrono::year(*year), std::chrono::month(unsigned(*month)),
                              std::chrono::day(unsigned(*day))};
    // Refuses days that the calendar does not have, such as 2026-02-30.
    if (!date.ok())
        return std::nullopt;
    if (date1904)
        return double((sys_days(date) - sys_days(1904y / January / 1)).count());
    // The 1900 system counts 29 February 1900, a day that never was, so days before March start a day later.
    const auto serial = (sys_days(date) - sys_days(1899y / December / 30)).count();
    // Counted from 30 December 1899, 1 March 1900 is 61 and stays so, while 28 February is 60 and
    // becomes 59. No real date gets 60.
    return double(serial < 61 ? serial - 1 : serial);
}

std::optional<double> timeOfDay(std::string_view& text)
{
    const auto hours = takeNumber(text, 2);
    if (!hours || !take(text, ':'))
        return std::nullopt;
    const auto minutes = takeNumber(text, 2);
    if (!minutes)
        return std::nullopt;
    double seconds = 0;
    // Seconds may be missing, as in "18:30", but a second colon must have a number after it.
    if (take(text, ':')) {
        const auto [end, error] =
            std::from_chars(text.data(), text.data() + text.size(), seconds, std::chars_format::fixed);
        if (error != std::errc() || end == text.data())
            return std::nullopt;
        text.remove_prefix(std::size_t(end - text.data()));
    }
    // "24:00" passes and gives 1, the start of the next day; seconds below 61 leave room for a
    // leap second.
    if (*hours > 24 || *minutes > 59 || seconds < 0 || seconds >= 61)
        return std::nullopt;
    return (*hours * 3600 + *minutes * 60 + seconds) / 86400;
}

bool isZone(std::string_view text)
{
    if (text.empty() || text == "Z")
        return true;
    if (!take(text, '+') && !take(text, '-'))
        return false;
    // Takes "+02" and "+02:00", but not "+0200".
    return takeNumber(text, 2) && (text.empty() || (take(text, ':') && takeNumber(text, 2) && text.empty()));
}

} // namespace

std::optional<double> serialFromIsoDate(std::string_view text, bool date1904)
{
    double serial = 0;
    // The length is tested first so that text[4] exists. A time like "18:30:00.000" is long enough
    // too, but has a "0" there.
    const bool hasDate = text.size() >= 10 && text[4] == '-';
    if (hasDate) {
        const auto date = days(text, date1904);
        if (!date)
            return std::nullopt;
        serial = *date;
        // Without a "T" only a zone may follow the date, so "2026-03-31 18:30" is refused.
        if (!take(text, 'T'))
            return isZone(text) ? std::optional(serial) : std::nullopt;
    } else {
        take(text, 'T');
    }
    const auto time = timeOfDay(text);
    if (!time || !isZone(text))
        return std::nullopt;
    // In the 1900 system "2026-03-31T18:30:00" is 46112 + 66600 / 86400, about 46112.77.
    return serial + *time;
}

} // namespace quorlin

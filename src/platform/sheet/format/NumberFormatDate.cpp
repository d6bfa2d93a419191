/*
 * Writes a serial number, days with the time as their fraction, as the text of a date and time
 * section. The serial is first rounded to the finest decimals of a second that the section shows,
 * then split into date, time of day and elapsed time. The elements are written in order from that
 * one split, so a time that rounds up to midnight also moves the date. A serial outside the
 * calendar is refused before anything is written.
 */
#include "platform/sheet/format/NumberFormatRender.h"

#include <array>
#include <cmath>

namespace quorlin::numfmt {
namespace {

using Integer = long long;
using EKind = Element::Kind;

/// The first serial numbers past 31 December 9999.
constexpr double endOf1900System = 2958466;
// 1462 less than in the 1900 system, which gives 1 January 1904 the serial 1462 where this one has
// 0.
constexpr double endOf1904System = 2957004;
constexpr int secondsPerDay = 86400;

constexpr std::array<QStringView, 12> monthNames = {u"January",   u"February", u"March",    u"April",
                                                    u"May",       u"June",     u"July",     u"August",
                                                    u"September", u"October",  u"November", u"December"};
constexpr std::array<QStringView, 7> dayNames = {u"Sunday",   u"Monday", u"Tuesday", u"Wednesday",
                                                 u"Thursday", u"Friday", u"Saturday"};

struct Date {
    int year = 0;
    int month = 0;
    int day = 0;
    int weekDay = 0; // 0 for Sunday
};

/// The date of a count of days since 1 March of the year 0, after the proleptic Gregorian calendar.
Date civilDate(Integer days)
{
    // An era is 400 years, or 146097 days. The subtraction makes the division round down for
    // negative counts too.
    const Integer era = (days >= 0 ? days : days - 146096) / 146097;
    const Integer dayOfEra = days - era * 146097;
    // Takes the leap days out before dividing by 365. Years start in March, so a leap day ends its
    // year: day 1460 gives 1459 / 365 = 3 and stays in the fourth year.
    const Integer yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const Integer dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Counts months from March as 0; five of them from there have 153 days. Day 31 gives 157 / 153
    // = 1, April, and below 31 - 155 / 5 + 1 = 1, the first.
    const Integer shifted = (5 * dayOfYear + 2) / 153;
    const int month = int(shifted < 10 ? shifted + 3 : shifted - 9);
    // January and February close a year that began in March, so they belong to the next calendar
    // year.
    return {int(yearOfEra + era * 400 + (month <= 2 ? 1 : 0)), month,
            int(dayOfYear - (153 * shifted + 2) / 5 + 1)};
}

/// Days from 1 March of the year 0 to 31 December 1899 and to 1 January 1904.
constexpr Integer daysTo1899 = 693900;
constexpr Integer daysTo1904 = 695361;

/// The 1900 system counts 1 January 1900 as day 1 and takes 1900 for a leap year, which it was not: day 60
/// is 29 February 1900, and day 0 is 0 January. The 1904 system starts at day 0.
Date dateOf(Integer serial, bool date1904)
{
    if (date1904) {
        Date date = civilDate(daysTo1904 + serial);
        // Serial 0 gives 5: 1 January 1904 was a Friday.
        date.weekDay = int((serial + 5) % 7);
        return date;
    }
    Date date = serial == 0    ? Date{1900, 1, 0}
                : serial == 60 ? Date{1900, 2, 29}
                               : civilDate(daysTo1899 + serial - (serial > 60 ? 1 : 0));
    // Weekdays run on through the invented day 60, so they match the real calendar from serial 61
    // on: 1 March 1900 gives 67 % 7 = 4, a Thursday.
    date.weekDay = int((serial + 6) % 7);
    return date;
}

// `width` is a minimum: 5 in width 2 gives "05", 123 stays "123". The value must not be negative.
// Digits are collected from the last to the first and written in reverse.
void writePadded(QString& out, Integer value, int width)
{
    std::array<char16_t, 24> digits{};
    std::size_t count = 0;
    do {
        digits[count++] = char16_t(u'0' + value % 10);
        value /= 10;
    } while (value > 0 && count < digits.size());
    for (int i = int(count); i < width; ++i)
        out += u'0';
    while (count > 0)
        out += QChar(digits[--count]);
}

/// A serial number taken apart, with the time rounded to the section's decimals of a second.
struct Moment {
    Date date;
    Integer units = 0;   // of a second, since midnight
    Integer elapsed = 0; // whole seconds since day 0
    // 10 to the power of the section's subSecondDigits: 1000 for three decimals, 1 for none.
    Integer unitsPerSecond = 1;
    int hour = 0;
};

Moment momentOf(const Section& section, double serial, bool date1904)
{
    Moment moment;
    for (int i = 0; i < section.subSecondDigits; ++i)
        moment.unitsPerSecond *= 10;
    const Integer unitsPerDay = secondsPerDay * moment.unitsPerSecond;
    // Rounds once, before the split, so that carries reach every part: 1.999999 without decimals
    // is 172799.9 seconds, becomes 172800 and shows day 2 at 0:00:00.
    const Integer total = std::llround(serial * double(unitsPerDay));
    moment.date = dateOf(total / unitsPerDay, date1904);
    moment.units = total % unitsPerDay;
    moment.elapsed = total / moment.unitsPerSecond;
    moment.hour = int(moment.units / moment.unitsPerSecond / 3600);
    return moment;
}

void writeSubSecond(QString& out, const Section& section, const Moment& moment, int width)
{
    Integer units = moment.units % moment.unitsPerSecond;
    // An element with fewer decimals than the section's finest cuts the rest off, because the
    // seconds can no longer take a carry: 456 thousandths in width 1 show as ".4".
    for (int i = width; i < section.subSecondDigits; ++i)
        units /= 10;
    out += u'.';
    writePadded(out, units, width);
}

void writeAmPm(QString& out, const Element& element, bool afternoon)
{
    // Four characters stand for AM/PM; otherwise the text holds the morning's letter and then the
    // afternoon's, in the case that the code used.
    if (element.text.size() == 4)
        out += afternoon ? u"PM" : u"AM";
    else
        out += element.text[afternoon ? 1 : 0];
}

int twelveHour(int hour)
{
    // Hours 0 and 12 both show as 12, and 13 as 1.
    return hour % 12 == 0 ? 12 : hour % 12;
}

void writeMonthName(QString& out, int month, int width)
{
    const QStringView name = monthNames[std::size_t(month - 1)];
    // Width 4 is the full name, 3 its first three letters, and 5 the first letter alone.
    out += width == 4 ? name : name.first(width == 3 ? 3 : 1);
}

void writeDatePart(QString& out, const Element& element, const Date& date)
{
    switch (element.kind) {
    case EKind::Year:
        return writePadded(out, element.width == 2 ? date.year % 100 : date.year, element.width);
    case EKind::BuddhistYear:
        return writePadded(out, element.width == 2 ? (date.year + 543) % 100 : date.year + 543,
                           element.width);
    case EKind::Month:
        return writePadded(out, date.month, element.width);
    case EKind::MonthName:
        return writeMonthName(out, date.month, element.width);
    case EKind::Day:
        return writePadded(out, date.day, element.width);
    case EKind::WeekDay: {
        const QStringView name = dayNames[std::size_t(date.weekDay)];
        out += element.width == 3 ? name.first(3) : name;
        return;
    }
    default:
        return;
    }
}

void writeElement(QString& out, const Section& section, const Element& element, const Moment& moment,
                  double serial)
{
    const Integer seconds = moment.units / moment.unitsPerSecond;
    switch (element.kind) {
    case EKind::Literal:
        out += element.text;
        return;
    case EKind::Hour:
        // The flag belongs to the section, so an AM/PM after the hour still changes how the hour
        // is written.
        return writePadded(out, section.twelveHour ? twelveHour(moment.hour) : moment.hour, element.width);
    case EKind::Minute:
        return writePadded(out, seconds / 60 % 60, element.width);
    case EKind::Second:
        return writePadded(out, seconds % 60, element.width);
    case EKind::SubSecond:
        return writeSubSecond(out, section, moment, element.width);
    case EKind::AmPm:
        return writeAmPm(out, element, moment.hour >= 12);
    case EKind::ElapsedHours:
        // Elapsed parts count from day 0 and do not wrap: serial 1.5 gives 36 hours, or 2160
        // minutes.
        return writePadded(out, moment.elapsed / 3600, element.width);
    case EKind::ElapsedMinutes:
        return writePadded(out, moment.elapsed / 60, element.width);
    case EKind::ElapsedSeconds:
        return writePadded(out, moment.elapsed, element.width);
    case EKind::General:
        // Takes the serial itself, without the rounding to the section's seconds.
        out += generalText(serial);
        return;
    default:
        return writeDatePart(out, element, moment.date);
    }
}

} // namespace

bool writeDateTime(const Section& section, double serial, bool date1904, QString& out)
{
    // The negated comparison also refuses NaN, which would pass a plain `serial < 0`.
    if (!(serial >= 0) || serial >= (date1904 ? endOf1904System : endOf1900System))
        return false;
    const Moment moment = momentOf(section, serial, date1904);
    for (const Element& element : section.elements)
        writeElement(out, section, element, moment, serial);
    return true;
}

} // namespace quorlin::numfmt

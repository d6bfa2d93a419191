/*
 * Checks the texts and colors that number format codes give for numbers, dates, times and strings.
 * Most tests are tables of code, value and expected text that expectTexts() runs through a fresh
 * NumberFormat per row, and colorOf() does the same for colors. The tests go from single
 * placeholders to sections and conditions, then to dates and text, and end with unreadable codes,
 * very long codes and the built-in ones.
 */
#include "platform/sheet/NumberFormat.h"

#include "support/Printers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace quorlin {
namespace {

struct Case {
    const char16_t* code;
    double value;
    const char16_t* expected;
};

// Does not stop at the first mismatch, so one run reports each wrong row with its code and value.
// The flag selects the 1904 date system for all rows of the table.
void expectTexts(const std::vector<Case>& cases, bool date1904 = false)
{
    for (const Case& c : cases) {
        const QString code = QString::fromUtf16(c.code);
        EXPECT_EQ(NumberFormat(code).format(c.value, date1904).text, QString::fromUtf16(c.expected))
            << "code " << code.toStdString() << ", value " << c.value;
    }
}

// Gives no value when the section that the number falls into names no color.
std::optional<QRgb> colorOf(const char16_t* code, double value)
{
    return NumberFormat(QString::fromUtf16(code)).format(value).color;
}

TEST(NumberFormat, GeneralShowsElevenCharactersBesidesTheSign)
{
    // 1/3 gets nine decimals because "0." takes two of the eleven characters. 12345678901.5 has
    // eleven digits before the point, so it rounds to a whole number; 99999999999.7 would round to
    // twelve digits and so turns to 1E+11. The minus sign is extra: -0.666666667 has twelve
    // characters.
    expectTexts({
        {u"General", 0, u"0"},
        {u"General", 1234.5, u"1234.5"},
        {u"General", -1234.5, u"-1234.5"},
        {u"General", 1.0 / 3, u"0.333333333"},
        {u"General", -2.0 / 3, u"-0.666666667"},
        {u"General", 12345678901, u"12345678901"},
        {u"General", 12345678901.5, u"12345678902"},
        {u"General", 123456789012, u"1.23457E+11"},
        {u"General", 99999999999.7, u"1E+11"},
        {u"General", 0.0001, u"0.0001"},
        {u"General", 0.00083333333, u"0.000833333"},
        {u"General", 0.000012345678, u"1.23457E-05"},
        {u"General", 1e-10, u"1E-10"},
        {u"General", 1e300, u"1E+300"},
        {u"General", 0.1 + 0.2, u"0.3"},
        {u"general", 5, u"5"},
        {u"\"Total: \"General", 5, u"Total: 5"},
        {u"0;[Red]General", -2.5, u"2.5"},
    });
}

TEST(NumberFormat, PlaceholdersRoundHalfAwayFromZeroOnFifteenDigits)
{
    // The value is first taken to fifteen significant digits, so 2.675 rounds up as if it were
    // exact, and 1234567890123456789 ends in zeros. A place without a digit shows 0 for 0, a blank
    // for ? and nothing for #, while the decimal point stays, as in "12.".
    expectTexts({
        {u"0.00", 12.344, u"12.34"},
        {u"0.00", 2.675, u"2.68"}, // 2.67499999... in binary
        {u"0", 2.5, u"3"},
        {u"0", -2.5, u"-3"},
        {u"000.00", 12.3, u"012.30"},
        {u"#.##", 0.5, u".5"},
        {u"#.##", 12, u"12."},
        {u"#", 0, u""},
        {u".00", 12.5, u"12.50"},
        {u"0.0#?", 1.5, u"1.5 "},
        {u"??.??", 1.1, u" 1.1 "},
        {u"0", 1e20, u"100000000000000000000"},
        {u"0", 1234567890123456789.0, u"1234567890123460000"},
        // A number that rounds to zero loses its sign.
        {u"0.00", -0.001, u"0.00"},
        {u"0", -0.4, u"0"},
        {u"0", -0.0, u"0"},
    });
}

TEST(NumberFormat, CommasGroupThousandsBetweenDigitsAndScaleAfterThem)
{
    // A comma between digit places turns on grouping, and one after the last place before or
    // behind the point divides by a thousand: "#,.#," divides 1234567 twice and shows 1.2. A comma
    // before the first place is a literal. A ? without a digit also blanks the grouping comma next
    // to it, so ten places put four blanks before 1,234,567: three digits and a comma.
    expectTexts({
        {u"#,##0", 1234567, u"1,234,567"},
        {u"#,##0", -1234567, u"-1,234,567"},
        {u"#,#", 1234567, u"1,234,567"},
        {u"0,000000000", 1234567, u"0,001,234,567"},
        {u"?,?????????", 1234567, u"    1,234,567"},
        {u"?,????????", 1234567, u"  1,234,567"},
        {u"#,##0.00", 0.5, u"0.50"},
        {u",0", 12, u",12"},
        {u"0,", 1234567, u"1235"},
        {u"#,,", 1234567, u"1"},
        {u"#,##0.0,,", 1234567890, u"1,234.6"},
        {u"#,.#,", 1234567, u"1.2"},
        {u"0.#,", 1234567, u"1234.6"},
        {u"0,\"K\"", 25000, u"25K"},
    });
}

TEST(NumberFormat, PercentSignsMultiplyByAHundredEach)
{
    // The multiplication comes before the rounding: 0.125 becomes 12.5 and shows as 13%, and two
    // signs turn 0.01 into 100.
    expectTexts({
        {u"0%", 0.125, u"13%"},
        {u"0.00%", 0.00035, u"0.04%"},
        {u"0.00%", -0.0123, u"-1.23%"},
        {u"0,0.00%", 123.45, u"12,345.00%"},
        {u"0%%", 0.01, u"100%%"},
    });
}

TEST(NumberFormat, ScientificNotationCarriesIntoTheExponent)
{
    // Rounding can add a digit, which moves the exponent: 9.999 becomes 10.00 and shows as
    // 1.00E+01. With ##0 the exponent is a multiple of three, so 12345 is 12.3E+3, and 999.96
    // rounds to 1000 and shows as 1.0E+3. E- writes a sign for negative exponents only.
    expectTexts({
        {u"0.00E+00", 12345, u"1.23E+04"},
        {u"0.00E+00", -12345, u"-1.23E+04"},
        {u"0.00E+00", 0.00012345, u"1.23E-04"},
        {u"0.00E+00", 0, u"0.00E+00"},
        {u"0.00E+00", 9.999, u"1.00E+01"},
        {u"0.0E-0", 12345, u"1.2E4"},
        {u"0.0E-0", 0.012, u"1.2E-2"},
        {u"0.0e+00", 1500, u"1.5E+03"},
        {u"00.00E+00", 12345, u"12.35E+03"},
        {u"##0.0E+0", 12345, u"12.3E+3"},
        {u"##0.0E+0", 0.00012345, u"123.5E-6"},
        {u"##0.0E+0", 999.96, u"1.0E+3"},
    });
}

TEST(NumberFormat, FractionsTakeTheClosestDenominatorThatFits)
{
    expectTexts({
        {u"# ?/?", 1.25, u"1 1/4"},
        {u"# ?/?", -1.25, u"-1 1/4"},
        {u"# ?\?/?\?", 3.14159, u"3 14/99"},
        {u"# ?/?", 0.999, u"1    "},
        {u"?/?", 3.75, u"15/4"},
        {u"?/?", 0, u"0/1"},
        {u"#_0/0", 2.5, u"5 /2"},
        {u"# ?/8", 2.3, u"2 2/8"},
        {u"# ?\?/16", 0.5, u"  8/16"},
        {u"# ?/000", 0.75, u" 3/004"},
        {u"# ?\?/?\?", 0.5, u"  1/2 "},
        {u"# ?/?%", 0.0125, u"1 1/4%"},
    });
}

TEST(NumberFormat, FractionsLeaveOutOrBlankWhatIsZero)
{
    // "# ?/?" gives 3 four blanks: for the space, the numerator, the slash and the denominator. In
    // "#-#-# #/#" only the space after the last place of the whole number goes; the dashes between
    // its places stay.
    expectTexts({
        // A zero fraction keeps its room where a ? asks for it, and shows where the numerator has a 0.
        {u"# ?/?", 3, u"3    "},
        {u"# #/#", 3, u"3"},
        {u"# 0/#", 3, u"3 0/1"},
        {u"# ?/8", 2, u"2    "},
        {u"# ?/?", 0, u"0    "},
        {u"# ?/?", -0.01, u"0    "},
        // A zero whole number leaves its digits and the literals after them out, or blank after a ?.
        {u"# #/#", 0.5, u"1/2"},
        {u"# ?/?", 0.5, u" 1/2"},
        {u"? #/#", 0.5, u"  1/2"},
        {u"0 #/#", 0.5, u"0 1/2"},
        {u"#-#-# #/#", 0.5, u"--1/2"},
        {u"# 0/#", 0, u"0/1"},
        {u"? 0/#", 0, u"0 0/1"},
    });
}

TEST(NumberFormat, LiteralsShowAsWrittenAndTheSignGoesInFront)
{
    // An underscore leaves a blank for the character after it, and an asterisk is dropped together
    // with its fill character, as no cell width is known here. The sign goes before the first
    // literal, not before the digits: "-a $12.30".
    expectTexts({
        {u"\"before \"0.00\" after\"", 1.5, u"before 1.50 after"},
        {u"\\a $#.00", -12.3, u"-a $12.30"},
        {u"$#,##0.00", -1234.5, u"-$1,234.50"},
        {u"£000.00", 12.3, u"£012.30"},
        {u"|??.?|", -1.1, u"-| 1.1|"},
        {u"(0)", 5, u"(5)"},
        {u"0\\h", 5, u"5h"},
        {u"0 \"m\"", 5, u"5 m"},
        {u"_(0_)", 5, u" 5 "},
        {u"**0", 5, u"5"},
        {u"0* ", 5, u"5"},
        {u"\"x\"", -5, u"-x"},
    });
}

TEST(NumberFormat, SectionsSplitPositiveNegativeAndZero)
{
    // The second section gets the number without its sign, so the code itself has to write a minus
    // or parentheses. The section is chosen before rounding: -0.01 shows as (0.0) although its
    // digits are zero. Without a third section zero uses the first, and an empty section shows
    // nothing.
    expectTexts({
        {u"0;(0)", 5, u"5"},
        {u"0;(0)", -5, u"(5)"},
        {u"0;(0)", 0, u"0"},
        {u"0;(0);\"zero\"", 0, u"zero"},
        {u"0;(0);\"zero\"", -0.0, u"zero"},
        {u"0.0;(0.0)", -0.01, u"(0.0)"},
        {u"0;-0;;@", 0, u""},
        {u";;;", 5, u""},
        {u"0;", -5, u""},
    });
}

TEST(NumberFormat, ConditionsChooseTheSection)
{
    // The first condition that holds wins, and a last section without one takes the rest: -2 is
    // neither above 100 nor at most -5, and keeps its sign there. So does -5000 under [>=1000],
    // since the second section gets positive numbers too. If no condition holds, as for 3, the
    // plain number shows.
    expectTexts({
        {u"[>100]\"big\";[<=-5]\"small\";0", 101, u"big"},
        {u"[>100]\"big\";[<=-5]\"small\";0", -10, u"small"},
        {u"[>100]\"big\";[<=-5]\"small\";0", 50, u"50"},
        {u"[>100]\"big\";[<=-5]\"small\";0", -2, u"-2"},
        // A section that only negative numbers reach shows them without their sign, as the second one does.
        {u"[<=-5]0;0", -10, u"10"},
        {u"[>=1000]#,##0,\"K\";0", 5000, u"5K"},
        {u"[>=1000]#,##0,\"K\";0", -5000, u"-5000"},
        {u"[<1]0.00;0", 0.5, u"0.50"},
        {u"[<1]0.00;0", 5, u"5"},
        {u"[=1]\"one\";[=2]\"two\"", 2, u"two"},
        {u"[=1]\"one\";[=2]\"two\"", 3, u"3"},
        {u"[<>0]\"set\";\"none\"", 0, u"none"},
    });
}

TEST(NumberFormat, SectionsNameTheirColors)
{
    EXPECT_EQ(colorOf(u"[Red]0", 5), qRgb(255, 0, 0));
    EXPECT_EQ(colorOf(u"0;[blue]0", -5), qRgb(0, 0, 255));
    EXPECT_EQ(colorOf(u"0;[blue]0", 5), std::nullopt);
    // Colors can be given by number as well. 57 is no known number, so the code below gives no
    // color, though its digits would still format.
    EXPECT_EQ(colorOf(u"[Color10]0", 5), qRgb(0, 128, 0));
    EXPECT_EQ(colorOf(u"[>0][Green]0;[Magenta][<0]0", -1), qRgb(255, 0, 255));
    EXPECT_EQ(colorOf(u"[Color57]0", 5), std::nullopt);
    // The minus comes from the code, not from the number, which loses its sign in the second
    // section.
    EXPECT_EQ(NumberFormat("0;[Red]-0").format(-5).text, "-5");
    const NumberFormat text("0;0;0;[Cyan]@");
    EXPECT_EQ(text.format(QStringLiteral("abc")).color, qRgb(0, 255, 255));
}

TEST(NumberFormat, CurrencyBracketsShowTheirSymbol)
{
    const QString accounting = NumberFormat::builtInCode(44);
    expectTexts({
        {u"[$€-407] #,##0.00", 1234.5, u"€ 1,234.50"},
        {u"#,##0.00 [$USD]", 1234.5, u"1,234.50 USD"},
        {u"[$-409]#,##0", 1234, u"1,234"},
        {u"_($* #,##0.00_);_($* (#,##0.00);_($* \"-\"??_);_(@_)", 1234.5, u" $1,234.50 "},
        {u"_($* #,##0.00_);_($* (#,##0.00);_($* \"-\"??_);_(@_)", -1234.5, u" $(1,234.50)"},
        {u"_($* #,##0.00_);_($* (#,##0.00);_($* \"-\"??_);_(@_)", 0, u" $-   "},
    });
    EXPECT_EQ(NumberFormat(accounting).format(-7).text, " $(7.00)");
    EXPECT_EQ(NumberFormat(accounting).format(QStringLiteral("abc")).text, " abc ");
}

TEST(NumberFormat, DatesCountFrom1900WithItsLeapDay)
{
    // Day 60 is February 29, 1900, a day the real calendar lacks, so dates agree with that
    // calendar from day 61 on. Weekdays count back from there without a break, which makes day 1 a
    // Sunday. Negative days and those after 2958465 have no date, but a second section drops the
    // sign first, so -45000 shows as a date.
    expectTexts({
        {u"m/d/yyyy", 45000, u"3/15/2023"},
        {u"m/d/yyyy", 59, u"2/28/1900"},
        {u"m/d/yyyy", 60, u"2/29/1900"},
        {u"m/d/yyyy", 61, u"3/1/1900"},
        {u"m/d/yyyy", 0, u"1/0/1900"},
        {u"m/d/yyyy", 2958465, u"12/31/9999"},
        {u"dddd ddd", 1, u"Sunday Sun"},
        {u"dddd", 61, u"Thursday"},
        {u"mmm mmmm mmmmm", 45000, u"Mar March M"},
        {u"dd-mm-yy", 36527, u"02-01-00"},
        {u"D-M-YYY", 45000, u"15-3-2023"},
        {u"d \"days\" \\m", 45000, u"15 days m"},
        {u"yyyy-mm-dd hh:mm", 45000.5125, u"2023-03-15 12:18"},
        {u"[$-F800]dddd\\,\\ mmmm\\ dd\\,\\ yyyy", 45000, u"Wednesday, March 15, 2023"},
        {u"[$-409]d-mmm-yy", 45000, u"15-Mar-23"},
        // The spreadsheet fills the cell with '#' for these, as wide as the cell is.
        {u"m/d/yyyy", -1, u"########"},
        {u"m/d/yyyy", 2958466, u"########"},
        {u"m/d/yyyy;m/d/yyyy", -45000, u"3/15/2023"},
    });
}

TEST(NumberFormat, TimesRoundToTheirShownPrecision)
{
    // Seconds round and carry: 45000.999999 is less than a tenth of a second before midnight and
    // shows the next day at 0:00:00. Minutes do not round up: 0.999994 is 23:59:59.48 and shows as
    // 23:59. Brackets count on past the usual limit, so 1.5 days are 36 hours and 0.0625 days are
    // 90 minutes or 5400 seconds.
    expectTexts({
        {u"h:mm:ss AM/PM", 0.75, u"6:00:00 PM"},
        {u"h:mm am/pm", 0, u"12:00 AM"},
        {u"hh:mm a/p", 0.5, u"12:00 p"},
        {u"h A/P", 0.25, u"6 A"},
        {u"h:m:s", 0.5007060185, u"12:1:1"},
        {u"mm:ss", 0.5007060185, u"01:01"},
        {u"hh:mm:ss.000", 0.500017361111, u"12:00:01.500"},
        {u"h:mm:ss.00", 0.999999999, u"0:00:00.00"},
        {u"h:mm", 0.999994, u"23:59"},
        {u"m/d/yyyy h:mm:ss", 45000.999999, u"3/16/2023 0:00:00"},
        {u"mmss.0", 0.00123, u"0146.3"},
        {u"[h]:mm:ss", 1.5, u"36:00:00"},
        {u"[mm]:ss", 0.0625, u"90:00"},
        {u"[s]", 0.0625, u"5400"},
        {u"[$-F400]h:mm:ss\\ AM/PM", 0.75, u"6:00:00 PM"},
        {u"[h]:mm", -0.5, u"########"},
    });
}

TEST(NumberFormat, The1904SystemStartsLaterAndShowsNegativeTimes)
{
    // Day 0 is 1462 days later than in the 1900 system, so the last day is 2958465 - 1462 =
    // 2957003. Negative elapsed time shows with a sign here, where the 1900 system fills with '#'.
    expectTexts(
        {
            {u"m/d/yyyy", 0, u"1/1/1904"},
            {u"m/d/yyyy", 45000, u"3/16/2027"},
            {u"dddd", 0, u"Friday"},
            {u"[h]:mm", -0.5, u"-12:00"},
            {u"m/d/yyyy", 2957003, u"12/31/9999"},
            {u"m/d/yyyy", 2957004, u"########"},
            {u"0.00", 1.5, u"1.50"},
        },
        true);
}

TEST(NumberFormat, TextGoesThroughTheTextSection)
{
    const auto text = [](const char16_t* code, const char16_t* value) {
        return NumberFormat(QString::fromUtf16(code)).format(QString::fromUtf16(value)).text;
    };
    EXPECT_EQ(text(u"@", u"abc"), "abc");
    EXPECT_EQ(text(u"\"Name: \"@", u"abc"), "Name: abc");
    // The fourth section is for text, and it need not contain @: the next code replaces the text
    // by n/a.
    EXPECT_EQ(text(u"0;0;0;\"<\"@\">\"", u"abc"), "<abc>");
    EXPECT_EQ(text(u"0;0;0;\"n/a\"", u"abc"), "n/a");
    // A last section with @ takes text even when there are fewer than four. It does not count as
    // the section for negative numbers, so -5 below uses the first section and keeps its sign.
    EXPECT_EQ(text(u"0.00;@\"!\"", u"abc"), "abc!");
    EXPECT_EQ(text(u"0.00", u"abc"), "abc");
    EXPECT_EQ(text(u"m/d/yyyy", u"abc"), "abc");
    expectTexts({
        {u"@", 5.5, u"5.5"},
        {u"0.00;@", -5, u"-5.00"},
    });
}

TEST(NumberFormat, CodesThatCannotBeReadFormatAsGeneral)
{
    // An open quote or bracket, a fifth section, a backslash or underscore with nothing after it,
    // and a condition without a number each make the whole code unreadable.
    for (const char16_t* code : {u"", u"  ", u"\"abc", u"[Red", u"0;0;0;0;0", u"0\\", u"0_", u"[>abc]0"})
        EXPECT_EQ(NumberFormat(QString::fromUtf16(code)).format(1.5).text, "1.5")
            << QString::fromUtf16(code).toStdString();
    EXPECT_EQ(NumberFormat("0.00").format(std::numeric_limits<double>::quiet_NaN()).text, "#NUM!");
    // Odd codes and values still give a text, without tripping the sanitizers.
    for (const char16_t* code : {u"E+", u"/", u"?/", u"0/0", u"0.0.0", u"#,##0.00E+", u"[$", u"[]0", u"*",
                                 u"@;@", u"0 ?/?????????????????????", u"0%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%",
                                 u"[h]:mm.0000", u"yyyy E+0", u"[=0]"}) {
        // The results are not compared; these calls only have to return for each pairing of code
        // and value.
        const NumberFormat format{QString::fromUtf16(code)};
        for (double value : {0.0, -1.0, 0.75, 1e300, -1e-300, std::numeric_limits<double>::infinity()})
            format.format(value);
        format.format(QStringLiteral("abc"));
    }
}

TEST(NumberFormat, CodesOfAMillionCharactersParseInOnePass)
{
    // A file may hold a code of any length; each of these once took time that grew with its square.
    const QString commas(1'000'000, u',');
    // Commas after the last digit each divide by a thousand, which leaves 0. Between digits they
    // only turn on grouping, and before the first digit they are literals, so the third text is
    // itself over a million characters long.
    const std::vector<std::pair<QString, QString>> cases{
        {"0" + commas, "0"},
        {"#" + commas + "0", "1,235"},
        {"[Red]" + commas + "0.0", commas + "1234.5"},
    };
    // The comparison stands inside EXPECT_TRUE so that a failure does not print texts of a million
    // characters; the first eight of the code identify the case.
    for (const auto& [code, expected] : cases)
        EXPECT_TRUE(NumberFormat(code).format(1234.5).text == expected) << code.left(8).toStdString();
}

TEST(NumberFormat, KnowsWhichCodesShowDatesAndTimes)
{
    for (const char16_t* code : {u"m/d/yyyy", u"[h]:mm", u"h AM/PM", u"[$-F800]", u"[Red]d-mmm;0"})
        EXPECT_TRUE(NumberFormat(QString::fromUtf16(code)).isDateTime())
            << QString::fromUtf16(code).toStdString();
    // Letters in quotes or after a backslash do not count as date parts. The last code has a date
    // in its second section only and is no date code, while "[Red]d-mmm;0" above, with the date
    // first, is one.
    for (const char16_t* code : {u"General", u"0.00", u"\"d\"0", u"0\\m", u"0.00E+00", u"@", u"0;m/d/yyyy"})
        EXPECT_FALSE(NumberFormat(QString::fromUtf16(code)).isDateTime())
            << QString::fromUtf16(code).toStdString();
}

TEST(NumberFormat, BuiltInCodesAreThoseOfEnUs)
{
    EXPECT_EQ(NumberFormat::builtInCode(0), "General");
    EXPECT_EQ(NumberFormat::builtInCode(13), "# ?\?/?\?");
    EXPECT_EQ(NumberFormat::builtInCode(14), "m/d/yyyy");
    EXPECT_EQ(NumberFormat::builtInCode(49), "@");
    // Ids below 0, in the gap from 23 to 36 and above 49 have no built-in code and give an empty
    // string.
    for (int id : {-1, 23, 36, 50, 164})
        EXPECT_TRUE(NumberFormat::builtInCode(id).isEmpty()) << id;
    for (int id = 0; id <= 49; ++id) {
        const bool gap = id >= 23 && id <= 36;
        EXPECT_EQ(NumberFormat::builtInCode(id).isEmpty(), gap) << id;
        const bool date = (id >= 14 && id <= 22) || (id >= 45 && id <= 47);
        EXPECT_EQ(NumberFormat(NumberFormat::builtInCode(id)).isDateTime(), date) << id;
    }
    // The _) after a positive number leaves a blank where a negative one has its closing
    // parenthesis, so the digits line up in a column.
    expectTexts({
        {u"\"$\"#,##0.00_);[Red]\\(\"$\"#,##0.00\\)", -1234.5, u"($1,234.50)"},
        {u"#,##0_);\\(#,##0\\)", 1234, u"1,234 "},
    });
    EXPECT_EQ(NumberFormat(NumberFormat::builtInCode(8)).format(-1).color, qRgb(255, 0, 0));
}

} // namespace
} // namespace quorlin

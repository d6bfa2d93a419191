/*
 * Checks the conversions between column names and numbers and between address texts and cell
 * rectangles, in both directions and at the edges of the sheet.
 */
#include "platform/sheet/CellAddress.h"

#include "support/Printers.h"

#include <gtest/gtest.h>

namespace quorlin {
namespace {

TEST(CellAddress, ColumnNamesRoundTripToTheLastColumn)
{
    // The pairs sit where a name grows by a letter: 26 names have one letter and 26 * 26 have two,
    // so 702 is ZZ and 703 is AAA.
    for (const auto& [number, name] : std::vector<std::pair<int, QString>>{
             {1, "A"}, {26, "Z"}, {27, "AA"}, {702, "ZZ"}, {703, "AAA"}, {16384, "XFD"}}) {
        EXPECT_EQ(columnName(number), name);
        EXPECT_EQ(columnNumber(name), number);
    }
    EXPECT_EQ(columnNumber(u"xfd"), 16384);
    EXPECT_FALSE(columnNumber(u"XFE"));
    EXPECT_FALSE(columnNumber(u""));
    EXPECT_FALSE(columnNumber(u"A1"));
    // "ſ" is an "S" in upper case, but no column letter.
    EXPECT_FALSE(columnNumber(u"\u017F"));
}

TEST(CellAddress, ReadsTheAddressesThatTheSpreadsheetWrites)
{
    // A rectangle lists top row, left column, bottom row and right column.
    EXPECT_EQ(parseRectAddress(u"B7"), (CellRect{7, 2, 7, 2}));
    // Corners given in the wrong order are sorted: D9 to B7 becomes rows 7 to 9 and columns 2 to
    // 4.
    EXPECT_EQ(parseRectAddress(u"$d$9:b$7"), (CellRect{7, 2, 9, 4}));
    EXPECT_EQ(parseRectAddress(u"$A:$C"), (CellRect{1, 1, maxRows, 3}));
    EXPECT_EQ(parseRectAddress(u"3:5"), (CellRect{3, 1, 5, maxColumns}));
    EXPECT_EQ(parseRectAddress(u"XFD1048576"), (CellRect{maxRows, maxColumns, maxRows, maxColumns}));
    for (const char16_t* wrong :
         {u"", u"$", u"B", u"7", u"B7:", u"B0", u"A1048577", u"B7 ", u"B7:C", u"1B", u"Ä1"})
        EXPECT_FALSE(parseRectAddress(wrong)) << QString::fromUtf16(wrong).toStdString();
}

TEST(CellAddress, WritesAbsoluteAddressesAsTheSpreadsheetDoes)
{
    EXPECT_EQ(rectAddressText({7, 2, 7, 2}), "$B$7");
    EXPECT_EQ(rectAddressText({7, 2, 9, 4}), "$B$7:$D$9");
    EXPECT_EQ(rectAddressText({1, 1, maxRows, 1}), "$A:$A");
    EXPECT_EQ(rectAddressText({3, 1, 3, maxColumns}), "$3:$3");
    EXPECT_EQ(rectAddressText({7, 2, 9, 4}, false), "B7:D9");
}

} // namespace
} // namespace quorlin

/*
 * Pins down two ways to split a line: splitLine cuts at a whole separator string, splitLineMulti
 * at any one character of a set, with optional quotes and runs of separators taken as one. The
 * second also returns the separator that ended each element, so its two lists are equally long.
 */
#include "foundation/SplitLine.h"

#include "platform/system/Error.h"
#include "support/Printers.h"

#include <gtest/gtest.h>

namespace quorlin {
namespace {

TEST(SplitLine, FieldsLieBetweenTheSeparators)
{
    struct Case {
        QString line;
        QString seperator;
        QStringList fields;
    };
    // A separator at the end closes the last field and opens no new one: "a," gives one field and
    // "a,," two. An empty line still gives one empty field.
    const Case cases[] = {
        {"North,South", ",", {"North", "South"}},
        {"", ",", {""}},
        {"North", ",", {"North"}},
        {"Jan::Feb", "::", {"Jan", "Feb"}},
        {"Jan:Feb", "::", {"Jan:Feb"}},
        {"a,,b", ",", {"a", "", "b"}},
        {",a", ",", {"", "a"}},
        {"a,", ",", {"a"}},
        {"a,,", ",", {"a", ""}},
        {"aXb", "x", {"aXb"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        EXPECT_EQ(splitLine(c.line, c.seperator), c.fields);
    }
}

TEST(SplitLine, CountsAreNotLimitedTo16Bits)
{
    // Each of the 40000 commas closes one empty field, and nothing follows the last.
    EXPECT_EQ(splitLine(QString(",").repeated(40000), ",").size(), 40000);
    EXPECT_EQ(splitLineMulti(QString("a,").repeated(40000), ",", "", true).elements.size(), 40000);
}

TEST(SplitLine, AnEmptySeparatorIsAnError)
{
    EXPECT_THROW(splitLine("North", ""), Error);
}

TEST(SplitLineMulti, SplitsAtEachSeparatorCharacterOutsideQuotes)
{
    struct Case {
        QString line;
        QString seperator;
        QString quote;
        bool treatConsecutiveAsOne;
        QStringList elements;
        QStringList theSep;
    };
    // In the first case the comma and blank after "word" fold into one separator, recorded as the
    // comma, and the quoted comma stays text. Folding also drops empty elements at both ends, so
    // ",,," gives none. An element that runs to the end of the line has an empty separator.
    const Case cases[] = {
        {"word, \"quoted, text\"", ", ", "\"", true, {"word", "quoted, text"}, {",", ""}},
        {"a b,c", " ,", "\"", false, {"a", "b", "c"}, {" ", ",", ""}},
        {",a,,b,", ",", "", false, {"", "a", "", "b", ""}, {",", ",", ",", ",", ""}},
        {",a,,b,", ",", "", true, {"a", "b"}, {",", ""}},
        {",,,", ",", "", true, {}, {}},
        {"B4+C4*2", "+-*/%<>=", "", false, {"B4", "C4", "2"}, {"+", "*", ""}},
        {"say \"a,b\"", ",", "", false, {"say \"a", "b\""}, {",", ""}},
        {"a,\"b,c", ",", "\"", false, {"a"}, {""}},
        {"a,b", "", "\"", false, {"a,b"}, {""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.toStdString() + " at " + c.seperator.toStdString());
        const SplitFields fields = splitLineMulti(c.line, c.seperator, c.quote, c.treatConsecutiveAsOne);
        EXPECT_EQ(fields.elements, c.elements);
        EXPECT_EQ(fields.theSep, c.theSep);
    }
}

} // namespace
} // namespace quorlin

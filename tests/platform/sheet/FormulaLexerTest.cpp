/*
 * Checks how a formula is split into tokens and how a shared formula is rewritten for another
 * cell. The lexer tests go through tokens(), which also verifies that the tokens cover the text
 * without gap or overlap. The shared formula tests compare whole formula texts, so whatever should
 * not move has to come back unchanged.
 */
#include "platform/sheet/FormulaLexer.h"

#include "platform/sheet/xlsx/SharedFormula.h"
#include "support/Printers.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace quorlin {
namespace {

using Kind = FormulaToken::Kind;

/// The formula's tokens as "kind:text", with blanks and operators left out for brevity.
QStringList tokens(const QString& formula)
{
    // Space and Operator have no entry: the loop skips them before it calls at(), which throws for
    // a missing key.
    static const std::map<Kind, QString> names{
        {Kind::Number, "num"},    {Kind::String, "str"},        {Kind::Error, "err"},
        {Kind::Name, "name"},     {Kind::Function, "fn"},       {Kind::SheetPrefix, "sheet"},
        {Kind::Reference, "ref"}, {Kind::Bracketed, "bracket"}, {Kind::Open, "("},
        {Kind::Close, ")"},       {Kind::Separator, ","},       {Kind::Unknown, "?"}};
    QStringList list;
    // The end of the previous token. Each token has to start exactly there, and the last one has
    // to end with the formula.
    qsizetype covered = 0;
    for (const FormulaToken& token : lexFormula(formula)) {
        EXPECT_EQ(token.start, covered) << "every character belongs to one token: " << formula.toStdString();
        covered = token.start + token.length;
        if (token.kind != Kind::Space && token.kind != Kind::Operator)
            list << names.at(token.kind) + ':' + formula.mid(token.start, token.length);
    }
    EXPECT_EQ(covered, formula.size());
    return list;
}

TEST(FormulaLexer, TellsReferencesFromNamesFunctionsAndLiterals)
{
    // Whether letters and digits form a reference depends on the sheet's limits: ABC2024 is a
    // cell, while XFE1 lies past the last column and A1048577 past the last row, so both are
    // names. LOG10 would fit as a cell too, but the parenthesis after it makes it a function.
    const std::vector<std::pair<QString, QStringList>> cases{
        {"B5*B6", {"ref:B5", "ref:B6"}},
        {"SUM($B$5:D5)+LOG10(A1)",
         {"fn:SUM", "(:(", "ref:$B$5:D5", "):)", "fn:LOG10", "(:(", "ref:A1", "):)"}},
        {"SUM(A:A,$3:$5)", {"fn:SUM", "(:(", "ref:A:A", ",:,", "ref:$3:$5", "):)"}},
        {"North!C$1+'South East'!B4:C9", {"sheet:North!", "ref:C$1", "sheet:'South East'!", "ref:B4:C9"}},
        {"'It''s'!A1+Jan:Mar!B2+[1]Data!C3",
         {"sheet:'It''s'!", "ref:A1", "sheet:Jan:Mar!", "ref:B2", "bracket:[1]", "sheet:Data!", "ref:C3"}},
        {"\"A1\"&\"say \"\"B2\"\"\"", {"str:\"A1\"", "str:\"say \"\"B2\"\"\""}},
        {"Rate*TAX2024X+ABC2024+XFE1", {"name:Rate", "name:TAX2024X", "ref:ABC2024", "name:XFE1"}},
        {"b5+xfd1048576+A00012+a0+A1048577+A99999999999",
         {"ref:b5", "ref:xfd1048576", "ref:A00012", "name:a0", "name:A1048577", "name:A99999999999"}},
        {"IF(A1>=1.5E+3,TRUE,#N/A)",
         {"fn:IF", "(:(", "ref:A1", "num:1.5E+3", ",:,", "name:TRUE", ",:,", "err:#N/A", "):)"}},
        {"Sales[[#This Row],[Amount]]*2", {"name:Sales", "bracket:[[#This Row],[Amount]]", "num:2"}},
        {"_xlfn.STDEV.S(A1:A9)+'1'!#REF!",
         {"fn:_xlfn.STDEV.S", "(:(", "ref:A1:A9", "):)", "sheet:'1'!", "err:#REF!"}},
        {"{1,2;3,4}", {"(:{", "num:1", ",:,", "num:2", ",:;", "num:3", ",:,", "num:4", "):}"}},
        {"A1#+`", {"ref:A1", "?:`"}},
        {"+$A$1%\r\n&FALSE*-1e-2^Rate", {"ref:$A$1", "name:FALSE", "num:1e-2", "name:Rate"}},
    };
    for (const auto& [formula, expected] : cases)
        EXPECT_EQ(tokens(formula), expected) << formula.toStdString();
}

TEST(FormulaLexer, ReadsTheSidesOfAReference)
{
    const auto only = [](const QString& formula) { return lexFormula(formula).at(0); };
    const FormulaToken range = only("$B7:C$9");
    EXPECT_TRUE(range.range);
    // A part holds column, row, and whether the column and the row are absolute. In whole columns
    // or rows the side not given is 0, as in $A:C, whose first part is column 1 and row 0.
    EXPECT_EQ(range.first, (ReferencePart{2, 7, true, false}));
    EXPECT_EQ(range.last, (ReferencePart{3, 9, false, true}));
    EXPECT_EQ(only("$A:C").first, (ReferencePart{1, 0, true, false}));
    EXPECT_EQ(only("3:$5").last, (ReferencePart{0, 5, false, true}));
    EXPECT_FALSE(only("XFD1048576").range);
}

TEST(SharedFormula, MovesRelativeReferencesByTheCellsOffset)
{
    // The second argument is the cell, as row and column, for which the text is written.
    const SharedFormula formula(R"(A1+$B$1+B$1+$C1+SUM(D:D,$E:E,2:2)+North!A1+"A1"+Rate+'Q1'!A1:B2)", {2, 2});
    EXPECT_EQ(formula.at({2, 2}), R"(A1+$B$1+B$1+$C1+SUM(D:D,$E:E,2:2)+North!A1+"A1"+Rate+'Q1'!A1:B2)");
    // Two rows down and one column right: A1 becomes B3, while $B$1 stays and B$1 and $C1 move on
    // their free side only. The string "A1", the name Rate and the sheet name 'Q1' look like text
    // to move but stay as they are.
    EXPECT_EQ(formula.at({4, 3}), R"(B3+$B$1+C$1+$C3+SUM(E:E,$E:F,4:4)+North!B3+"A1"+Rate+'Q1'!B3:C4)");
}

TEST(SharedFormula, TurnsReferencesMovedOffTheSheetIntoRefErrors)
{
    EXPECT_EQ(SharedFormula("XFD1+A1", {1, 16383}).at({1, 16384}), "#REF!+B1");
    // A range turns into a single #REF! as a whole. In the next case one corner off the sheet is
    // enough for that, and the sheet prefix stays in front.
    EXPECT_EQ(SharedFormula("A1048576:A1048576*2", {1048575, 1}).at({1048576, 1}), "#REF!*2");
    EXPECT_EQ(SharedFormula("Data!A1048575:A1048576", {1, 1}).at({2, 1}), "Data!#REF!");
    EXPECT_EQ(SharedFormula("$A$1048576+XFD:XFD", {1, 1}).at({9, 9}), "$A$1048576+#REF!");
}

} // namespace
} // namespace quorlin

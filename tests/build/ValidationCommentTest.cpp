/*
 * Checks that validationCommentText and parseValidationComment undo each other over one table of
 * comments, and that the parser turns down near misses. Both directions run on the same rows, so a
 * change of wording has to reach the writer and the parser together.
 */
#include "build/ValidationComment.h"

#include "support/Printers.h"

#include <gtest/gtest.h>

namespace quorlin {
namespace {

using Outcome = ValidationComment::Outcome;

TEST(ValidationComment, TheTextReadsBackAsWritten)
{
    struct Case {
        ValidationComment comment;
        QString text;
    };
    // Values stand in the text unescaped, so inner quotes and a line break within a formula must
    // survive the parse.
    const Case cases[] = {
        {{Outcome::Equal, "1,250.00", std::nullopt}, "Data Value Correct\nCube Value = '1,250.00'"},
        {{Outcome::Mismatch, "9", std::nullopt}, "Data Mismatch\nCube Value = '9'"},
        {{Outcome::NoValue, "", "[Sales] - [Costs]"},
         "Data Mismatch\nCube Value is Null\nFormula = [Sales] - [Costs]"},
        {{Outcome::Equal, "it's 'quoted'", "IIf([A] > 1,\n 2, 3)"},
         "Data Value Correct\nCube Value = 'it's 'quoted''\nFormula = IIf([A] > 1,\n 2, 3)"},
        {{Outcome::Mismatch, "", std::nullopt}, "Data Mismatch\nCube Value = ''"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(validationCommentText(c.comment), c.text);
        EXPECT_EQ(parseValidationComment(c.text), c.comment);
    }
}

TEST(ValidationComment, OtherTextsAreNoValidationComments)
{
    // The near misses lack a value line, pair a null value with the correct heading, leave a quote
    // open, add an unknown line or change the case.
    for (const char* text : {"checked by Ann", "", "Data Mismatch", "Data Value Correct\nCube Value is Null",
                             "Data Mismatch\nCube Value = '3", "Data Mismatch\nCube Value = '3'\nNote: x",
                             "data mismatch\nCube Value = '3'"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(parseValidationComment(text), std::nullopt);
    }
}

} // namespace
} // namespace quorlin

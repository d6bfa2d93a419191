/*
 * Checks the fixed list of 25 characters, that the filter returns them in text order with repeats
 * kept, and that removal leaves a hyphen in place.
 */
#include "foundation/IllegalCharacters.h"

#include "support/Printers.h"

#include <gtest/gtest.h>

namespace quorlin {
namespace {

TEST(IllegalCharacters, AreFoundInTheirOrderAndMemberNamesKeepThem)
{
    EXPECT_EQ(illegalCharacters().size(), 25);
    EXPECT_EQ(usesIllegals(illegalCharacters()), illegalCharacters());
    EXPECT_EQ(usesIllegals("Jan-01 (est.) | a\u00A6b -"), QString("-(.)\u00A6-"));
    EXPECT_EQ(usesIllegals("North East | 2001"), "");
    EXPECT_EQ(removeIllegalChars("Jan-01"), "Jan-01");
}

} // namespace
} // namespace quorlin

#include "build/FigureAgreement.h"

#include <gtest/gtest.h>

namespace quorlin {
namespace {

TEST(FigureAgreement, FiguresAgreeWithinNoiseOrAtTheirShownDecimals)
{
    struct Case {
        double report;
        double cube;
        bool agree;
    };
    const Case cases[] = {
        // Rounded to the fewer decimals of the two, halves to the even neighbour.
        {10, 10.4, true},
        {12.456, 12.5, true},
        {3, 2.5, false},
        {2, 2.5, true},
        {4, 3.5, true},
        {12.46, 12.456, true},
        {12.44, 12.456, false},
        {-7.25, -7.2, true},
        {0, 0.4, true},
        {0, 0.6, false},
        // Noise in the last digits, which rounding at many decimals would not absorb.
        {1234.5678901234567, 1234.5678901234, true},
        {0.1 + 0.2, 0.3, true},
        {1e15 + 1, 1e15, true},
        {1e-13, 0, true},
        // Beyond the noise.
        {1234.56789012, 1234.567890123, true},
        {1234.56789012, 1234.56789013, false},
        {1e-11, 0.0, true},
        {1, 1 + 1e-9, true},
        {1.000001, 1.000002, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.report << " against " << c.cube);
        EXPECT_EQ(figuresAgree(c.report, c.cube), c.agree);
        EXPECT_EQ(figuresAgree(c.cube, c.report), c.agree) << "either way round";
    }
}

TEST(FigureAgreement, DecimalsAreThoseOfTheShortestText)
{
    EXPECT_EQ(shownDecimals(12.456), 3);
    EXPECT_EQ(shownDecimals(10), 0);
    EXPECT_EQ(shownDecimals(0.1 + 0.2), 1) << "15 significant digits at most";
    EXPECT_EQ(shownDecimals(1.5e-20), 5) << "the length of 5e-20";
    EXPECT_EQ(roundHalfEven(2.5, 0), 2);
    EXPECT_EQ(roundHalfEven(3.5, 0), 4);
    EXPECT_EQ(roundHalfEven(-0.125, 2), -0.12);
}

} // namespace
} // namespace quorlin

/*
 * Tests the small rules that settings pass through: rotation wraps, inclination is clamped, whole
 * numbers are parsed strictly and formulas are cut to fit. The tables lean on the extremes of int
 * and long long, where careless arithmetic would overflow.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "settings/PlotLimits.h"
#include "settings/PlotSettings.h"
#include "settings/WholeNumber.h"

// The live angles go round a full turn: ..., 358, 359, 0, 1, ...
TEST(PlotLimits, RotationWrapsByWholeTurns)
{
    // The remainder in C++ takes the sign of the dividend, so negative angles need a turn added:
    // LLONG_MIN % 360 is -8, which wraps to 352. Exact negative turns such as -360 must give 0,
    // not 360.
    const struct
    {
        long long degrees;
        int wrapped;
    } cases[] = {
        {0, 0}, {359, 359}, {360, 0}, {361, 1}, {-1, 359}, {-360, 0}, {-361, 359}, {725, 5},
        {INT_MAX, INT_MAX % 360}, {INT_MIN, 360 + INT_MIN % 360}, {LLONG_MIN, 352}, {LLONG_MAX, 7},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WrapRotation(c.degrees), c.wrapped) << c.degrees;
        EXPECT_TRUE(kRotationRange.Holds(WrapRotation(c.degrees))) << c.degrees;
    }
}

TEST(PlotLimits, InclinationIsHeldToItsRange)
{
    EXPECT_EQ(ClampInclination(-1), 0);
    EXPECT_EQ(ClampInclination(0), 0);
    EXPECT_EQ(ClampInclination(45), 45);
    EXPECT_EQ(ClampInclination(90), 90);
    EXPECT_EQ(ClampInclination(91), 90);
    EXPECT_EQ(ClampInclination(LLONG_MIN), 0);
    EXPECT_FALSE(kInclinationRange.Holds(-20));
    EXPECT_FALSE(kInclinationRange.Holds(91));
    EXPECT_TRUE(kRotationRange.Holds(359));
    EXPECT_FALSE(kRotationRange.Holds(360));
}

// One rule for whole numbers wherever the user writes them: a sign and digits, nothing around them.
TEST(WholeNumber, OneRule)
{
    const struct
    {
        std::string text;
        bool read;
        int value;
    } cases[] = {
        {"0", true, 0}, {"+8", true, 8}, {"-20", true, -20}, {"2147483647", true, INT_MAX},
        {"-2147483648", true, INT_MIN}, {"2147483648", false, 0}, {"", false, 0}, {"+", false, 0},
        {"-", false, 0}, {" 7", false, 0}, {"7 ", false, 0}, {"7\n", false, 0}, {"+-3", false, 0},
        {"1.5", false, 0}, {"4a", false, 0}, {"0x10", false, 0},
    };
    for (const auto& c : cases) {
        // A value that no row expects, so the check below shows that a refused text leaves the
        // caller's variable as it was.
        int value = 12345;
        EXPECT_EQ(ParseWholeNumber(c.text, value), c.read) << '"' << c.text << '"';
        EXPECT_EQ(value, c.read ? c.value : 12345) << '"' << c.text << '"';
    }
}

TEST(PlotSettings, FormulaIsCutAtTheLimitOrItsEnd)
{
    PlotSettings settings;
    SetFormula(settings, std::string(kMaxFormulaChars + 5, 'x'));
    EXPECT_EQ(std::string(settings.formula), std::string(kMaxFormulaChars, 'x'));
    // The explicit length of 5 keeps the zero and the z inside the string; without it the literal
    // would already end at x*y and the cut would go untested.
    SetFormula(settings, std::string("x*y\0z", 5));
    EXPECT_STREQ(settings.formula, "x*y");
}

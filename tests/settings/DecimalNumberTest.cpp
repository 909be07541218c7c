/*
 * Feeds ReadDecimalNumber a table of texts and compares both its verdict and the exact bits it
 * leaves in the caller's variable. That variable starts at 7.0 in each case, which tells a value
 * written from one left alone. A number is written even when it overflows to infinity or sinks to
 * zero, while a refused text writes nothing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "settings/DecimalNumber.h"

// One rule for decimal numbers wherever the user writes them: a sign, digits with one point, an
// exponent, nothing around them; the size of one beyond a double's range tells too large from too fine.
TEST(DecimalNumber, OneRule)
{
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    // What counts is the size of the number, not of its exponent: 0.001e312 is 1e309, beyond the
    // largest double of about 1.8e308, while 0.001e311 is 1e308 and fits. With only zeros as
    // digits, 0e99999 is plain zero.
    const struct
    {
        std::string text;
        DecimalReading reading;
        double value;
    } cases[] = {
        {"0", DecimalReading::Number, 0.0},
        {"-3", DecimalReading::Number, -3.0},
        {"+2.5", DecimalReading::Number, 2.5},
        {"10.625", DecimalReading::Number, 10.625},
        {".5", DecimalReading::Number, 0.5},
        {"5.", DecimalReading::Number, 5.0},
        {"-9.411765098571777", DecimalReading::Number, -9.411765098571777},
        {"1e-05", DecimalReading::Number, 1e-05},
        {"2E6", DecimalReading::Number, 2e6},
        {"-1.5e+3", DecimalReading::Number, -1500.0},
        {"0.30000000000000004", DecimalReading::Number, 0.30000000000000004},
        {"1e400", DecimalReading::TooLarge, kInfinity},
        {"-1e400", DecimalReading::TooLarge, -kInfinity},
        {"0.001e312", DecimalReading::TooLarge, kInfinity},
        {"0.001e311", DecimalReading::Number, 1e308},
        {"1" + std::string(400, '0'), DecimalReading::TooLarge, kInfinity},
        {"1e-400", DecimalReading::Number, 0.0},
        {"-1e-400", DecimalReading::Number, -0.0},
        {"100e-330", DecimalReading::Number, 0.0},
        {"0e99999", DecimalReading::Number, 0.0},
        {"", DecimalReading::NoNumber, 7.0},
        {".", DecimalReading::NoNumber, 7.0},
        {"-", DecimalReading::NoNumber, 7.0},
        {"+-3", DecimalReading::NoNumber, 7.0},
        {"1e", DecimalReading::NoNumber, 7.0},
        {"1e+", DecimalReading::NoNumber, 7.0},
        {"e5", DecimalReading::NoNumber, 7.0},
        {" 3", DecimalReading::NoNumber, 7.0},
        {"3 ", DecimalReading::NoNumber, 7.0},
        {"2,5", DecimalReading::NoNumber, 7.0},
        {"1.000.5", DecimalReading::NoNumber, 7.0},
        {"inf", DecimalReading::NoNumber, 7.0},
        {"-infinity", DecimalReading::NoNumber, 7.0},
        {"nan", DecimalReading::NoNumber, 7.0},
        {"0x10", DecimalReading::NoNumber, 7.0},
        {"3a", DecimalReading::NoNumber, 7.0},
    };
    for (const auto& c : cases) {
        double value = 7.0;
        EXPECT_EQ(ReadDecimalNumber(c.text, value), c.reading) << '"' << c.text << '"';
        // Compared as bytes because == takes -0.0 and 0.0 for equal, and -1e-400 has to keep its
        // sign when it sinks to zero.
        EXPECT_EQ(std::memcmp(&value, &c.value, sizeof value), 0) << '"' << c.text << "\" read " << value;
    }
}

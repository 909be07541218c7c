// Filling in the numbered places of a text.

#include <gtest/gtest.h>

#include "res/TextFormat.h"

// Inserted text is not searched for places again, so the %2 inside a value comes out as it stands.
// A place with no value stays as written, and %%1 is no escape: it gives %x.
TEST(TextFormat, FillsEachPlaceOnceWithItsValue)
{
    const struct
    {
        const char* pattern;
        // One case holds a null byte, so its texts are built with a length of 3; a bare literal
        // would end at the a.
        std::initializer_list<std::string_view> values;
        std::string_view expected;
    } cases[] = {
        {"no se puede abrir %1: %2", {"a.ecu", "No such file"}, "no se puede abrir a.ecu: No such file"},
        {"%2 antes que %1", {"uno", "dos"}, "dos antes que uno"},
        {"%1 y %1", {"x"}, "x y x"},
        {"«%1»", {"tiene %2 dentro"}, "«tiene %2 dentro»"},
        {"sin %2 que poner", {"uno"}, "sin %2 que poner"},
        {"100% y %", {"x"}, "100% y %"},
        {"%%1", {"x"}, "%x"},
        {"%1", {std::string_view("a\0b", 3)}, std::string_view("a\0b", 3)},
        {"", {"x"}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatText(c.pattern, c.values), c.expected) << c.pattern;
}

TEST(TextFormat, KeepsTheBytesOfAValueThatIsNotUtf8)
{
    EXPECT_EQ(FormatText("archivo %1.", {"a\xe9.png"}), "archivo a\xe9.png.");
}

// Only zeros that lead the exponent go, and one digit stays: e+00 becomes e0, e-300 is untouched.
TEST(ShortExponent, DropsThePlusSignAndTheExponentsLeadingZeros)
{
    EXPECT_EQ(ShortExponent("2.5e-07"), "2.5e-7");
    EXPECT_EQ(ShortExponent("1e+12"), "1e12");
    EXPECT_EQ(ShortExponent("-1.235e+06"), "-1.235e6");
    EXPECT_EQ(ShortExponent("3e+00"), "3e0");
    EXPECT_EQ(ShortExponent("1e-300"), "1e-300");
    EXPECT_EQ(ShortExponent("10.62"), "10.62");
    EXPECT_EQ(ShortExponent("0"), "0");
}

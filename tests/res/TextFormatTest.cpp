// Filling in the numbered places of a text.

#include <gtest/gtest.h>

#include "res/TextFormat.h"

TEST(TextFormat, FillsEachPlaceOnceWithItsValue)
{
    const struct
    {
        const char* pattern;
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

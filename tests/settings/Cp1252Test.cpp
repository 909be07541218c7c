// Command-line text in UTF-8 brought to the 8 bits of formulas.

#include <gtest/gtest.h>

#include <string>

#include "settings/Cp1252.h"

TEST(Cp1252, Utf8BecomesOneByteACharacter)
{
    const struct
    {
        const char* name;
        std::string utf8;
        std::string expected;
    } cases[] = {
        {"ASCII", "sin(x)+cos(y)/60", "sin(x)+cos(y)/60"},
        {"Latin-1 letters", "se\xc3\xb1o \xc3\xa1rea", "se\xf1o \xe1rea"},
        {"euro sign, from the 0x80 row", "\xe2\x82\xac", "\x80"},
        {"curly quote and dagger", "\xe2\x80\x99\xe2\x80\xa0", "\x92\x86"},
        {"no 8-bit form", "x+\xe4\xb8\xad", "x+?"},
        {"beyond the BMP", "x\xf0\x9f\x98\x80y", "x?y"},
        {"C1 control", "\xc2\x81", "?"},
        {"Latin-1 byte, not UTF-8", "a\xe9.png", "a?.png"},
        {"stray continuation bytes", "\x80\xbf", "??"},
        {"cut short at the end", "x\xe2\x82", "x?"},
        {"cut short by ASCII", "\xe2\x82x", "?x"},
        {"overlong slash", "\xc0\xaf", "??"},
        {"overlong three bytes", "\xe0\x80\xaf", "???"},
        {"surrogate", "\xed\xa0\x80", "???"},
        {"beyond U+10FFFF", "\xf4\x90\x80\x80", "????"},
        {"bytes never in UTF-8", "\xfe\xff", "??"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utf8ToCp1252(c.utf8), c.expected) << c.name;
}

TEST(Cp1252, EveryCharacterComesBackFromItsUtf8Form)
{
    for (int byte = 0x01; byte <= 0xFF; ++byte) {
        const char32_t codePoint = Cp1252ToUnicode(static_cast<unsigned char>(byte));
        if (codePoint >= 0x80 && codePoint < 0xA0)
            continue; // undefined in Windows-1252
        std::string utf8;
        if (codePoint < 0x80) {
            utf8 += static_cast<char>(codePoint);
        } else if (codePoint < 0x800) {
            utf8 += static_cast<char>(0xC0 | (codePoint >> 6));
            utf8 += static_cast<char>(0x80 | (codePoint & 0x3F));
        } else {
            utf8 += static_cast<char>(0xE0 | (codePoint >> 12));
            utf8 += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (codePoint & 0x3F));
        }
        EXPECT_EQ(Utf8ToCp1252(utf8), std::string(1, static_cast<char>(byte))) << byte;
    }
}

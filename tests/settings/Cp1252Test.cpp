// Command-line text in UTF-8 brought to the 8 bits of formulas, and the 8-bit characters as Unicode.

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
        {"C1 control", "\xc2\x80", "?"},
        {"code point of an undefined byte", "x\xc2\x81\xc2\x9d", "x\x81\x9d"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utf8ToCp1252(c.utf8), c.expected) << c.name;
}

// Bytes that are not UTF-8 are taken as the 8-bit text an equation file holds, all of them as they
// are, so that the same bytes are the same formula on the command line and in a file.
TEST(Cp1252, TextNotUtf8ThroughoutIsKeptByteForByte)
{
    for (const std::string& text : {
             std::string("a\xe9.png"),           // a Latin-1 byte
             std::string("\x80\xbf"),            // stray continuation bytes
             std::string("x\xe2\x82"),           // cut short at the end
             std::string("\xe2\x82x"),           // cut short by ASCII
             std::string("\xc0\xaf"),            // overlong slash
             std::string("\xe0\x80\xaf"),        // overlong, three bytes
             std::string("\xed\xa0\x80"),        // a surrogate
             std::string("\xf4\x90\x80\x80"),    // beyond U+10FFFF
             std::string("\xff\xfex"),           // bytes never in UTF-8
             std::string("\xc3\xa9\xe4\xb8\xad\xff"), // well-formed characters, then one byte that is not
         })
        EXPECT_EQ(Utf8ToCp1252(text), text) << testing::PrintToString(text);
}

TEST(Cp1252, EveryCharacterComesBackFromItsUtf8Form)
{
    for (int byte = 0x01; byte <= 0xFF; ++byte) {
        const char32_t codePoint = Cp1252ToUnicode(static_cast<unsigned char>(byte));
        EXPECT_EQ(UnicodeToCp1252(codePoint), byte) << byte;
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

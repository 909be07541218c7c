#include "settings/Cp1252.h"

namespace {

// 0x80..0x9F; the rest of the upper half matches Latin-1. Zero marks an undefined byte.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// The code point of the well-formed UTF-8 sequence at text[i], moving i past it; false, with i
// unmoved, for a stray or missing continuation byte, an overlong form, a surrogate or a code point
// beyond U+10FFFF.
bool ReadUtf8(std::string_view text, std::size_t& i, char32_t& codePoint)
{
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead < 0x80) {
        codePoint = lead;
        ++i;
        return true;
    }
    // The second byte's range rules out overlong forms, surrogates and code points beyond U+10FFFF.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0Fu;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07u;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return false;
    }
    if (text.size() - i < length)
        return false;
    for (std::size_t taken = 1; taken < length; ++taken) {
        const unsigned char next = static_cast<unsigned char>(text[i + taken]);
        if (next < low || next > high)
            return false;
        codePoint = codePoint << 6 | (next & 0x3Fu);
        low = 0x80;
        high = 0xBF;
    }
    i += length;
    return true;
}

} // namespace

char32_t Cp1252ToUnicode(unsigned char c)
{
    if (c >= 0x80 && c <= 0x9F && kHighControls[c - 0x80] != 0)
        return kHighControls[c - 0x80];
    return c;
}

unsigned char UnicodeToCp1252(char32_t codePoint)
{
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF))
        return static_cast<unsigned char>(codePoint);
    // An undefined byte stands for itself both ways.
    if (codePoint >= 0x80 && codePoint <= 0x9F && kHighControls[codePoint - 0x80] == 0)
        return static_cast<unsigned char>(codePoint);
    for (int i = 0; i < 32; ++i) {
        if (kHighControls[i] != 0 && kHighControls[i] == codePoint)
            return static_cast<unsigned char>(0x80 + i);
    }
    return '?';
}

std::string Utf8ToCp1252(std::string_view text)
{
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        char32_t codePoint = 0;
        if (!ReadUtf8(text, i, codePoint))
            return std::string(text);
        result += static_cast<char>(UnicodeToCp1252(codePoint));
    }
    return result;
}

#pragma once
// Windows-1252, the 8-bit text of formulas and equation files.

#include <string>
#include <string_view>

// The Unicode code point of an 8-bit character (undefined bytes map to themselves).
char32_t Cp1252ToUnicode(unsigned char c);

// The 8-bit form of a code point, or '?' when it has none; the syntax check refuses '?'. Each
// character Cp1252ToUnicode gives comes back as its byte, the undefined ones too.
unsigned char UnicodeToCp1252(char32_t codePoint);

// UTF-8 text, such as a command-line argument, in 8 bits: one character for each character of
// text, and '?' for a character without an 8-bit form. Text that is not UTF-8 throughout (a stray
// or missing continuation byte, an overlong form, a surrogate) is 8-bit text already, and is kept
// byte for byte, as an equation file holds it.
std::string Utf8ToCp1252(std::string_view text);

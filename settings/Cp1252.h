#pragma once
// Windows-1252, the 8-bit text of formulas and equation files.

// The Unicode code point of an 8-bit character (undefined bytes map to themselves).
char32_t Cp1252ToUnicode(unsigned char c);

// The 8-bit form of a code point, or '?' when it has none; the syntax check refuses '?'.
unsigned char UnicodeToCp1252(char32_t codePoint);

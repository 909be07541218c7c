#pragma once
// Whole numbers as the command line writes them.

#include <string_view>

// true when text is exactly an optional sign and decimal digits whose value fits in an int: no
// blanks, no other characters before or after.
bool ParseWholeNumber(std::string_view text, int& value);

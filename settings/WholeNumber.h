#pragma once
// Whole numbers as the user writes them, in the dialog's fields and on the command line alike.

#include <string_view>

// true when text is exactly an optional sign and decimal digits whose value fits in an int: no
// blanks and no other characters before or after.
bool ParseWholeNumber(std::string_view text, int& value);

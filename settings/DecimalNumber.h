#pragma once
// Decimal numbers as the user writes them, in the dialog's fields and on the command line alike.

#include <string_view>

enum class DecimalReading
{
    Number,
    NoNumber,
    // A number written right whose size no double holds; value becomes the infinity of its sign.
    TooLarge,
};

// Number when text is exactly an optional sign, digits with at most one point among them, and an
// optional exponent ("e" or "E", a sign, digits): no blanks, no thousands separators, no "inf" or
// "nan". A number too fine for a double reads as a zero of its sign. The point is always '.': a caller
// that takes the locale's comma puts a point in its place first.
DecimalReading ReadDecimalNumber(std::string_view text, double& value);

#pragma once
// Filling in the %1, %2... of the texts here without Qt.

#include <initializer_list>
#include <string>
#include <string_view>

// pattern with each %n (n from 1 to 9) replaced by the n-th value, in one pass: a value that holds
// "%2" itself stays as it is. A % not followed by the number of a value given is kept.
std::string FormatText(std::string_view pattern, std::initializer_list<std::string_view> values);

// A number written with an exponent ("2.5e-07", "1e+12") in its short form: no plus sign and no
// leading zeros in the exponent ("2.5e-7", "1e12"). Any other text stays as it is.
std::string ShortExponent(std::string number);

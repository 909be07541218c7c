/*
 * Fills numbered places in a pattern while scanning it once, and separately trims the exponent of
 * a number already written as text.
 */
#include "res/TextFormat.h"

std::string FormatText(std::string_view pattern, std::initializer_list<std::string_view> values)
{
    std::string text;
    text.reserve(pattern.size() + 64);
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
            const std::size_t n = static_cast<std::size_t>(pattern[i + 1] - '1');
            if (n < values.size()) {
                // An appended value is not scanned again. With one value given, "%2" misses this
                // branch and is copied literally.
                text += values.begin()[n];
                ++i;
                continue;
            }
        }
        text += c;
    }
    return text;
}

std::string ShortExponent(std::string number)
{
    const std::size_t e = number.find('e');
    if (e == std::string::npos || e + 1 >= number.size())
        return number;
    std::size_t digits = e + 1;
    if (number[digits] == '+')
        number.erase(digits, 1);
    else if (number[digits] == '-')
        ++digits;
    std::size_t zeros = digits;
    // Stops before the last digit, so an exponent of zeros keeps one: "1e+00" becomes "1e0".
    while (zeros + 1 < number.size() && number[zeros] == '0')
        ++zeros;
    number.erase(digits, zeros - digits);
    return number;
}

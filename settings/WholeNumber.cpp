/*
 * Checks the sign and first character by hand, leaves the digits to from_chars, and sets value
 * only on success.
 */
#include "settings/WholeNumber.h"

#include <charconv>

bool ParseWholeNumber(std::string_view text, int& value)
{
    // from_chars takes a '-' but not a '+'.
    const bool plus = !text.empty() && text[0] == '+';
    if (plus)
        text.remove_prefix(1);
    // Refuses "+-5", which from_chars would take as -5 once the plus is gone.
    if (text.empty() || !((text[0] == '-' && !plus) || (text[0] >= '0' && text[0] <= '9')))
        return false;
    int parsed = 0;
    const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    // Overflow sets fault; "12a" stops short of the end.
    if (fault != std::errc() || end != text.data() + text.size())
        return false;
    value = parsed;
    return true;
}

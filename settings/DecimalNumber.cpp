#include "settings/DecimalNumber.h"

#include <charconv>
#include <limits>
#include <system_error>

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The written form: sign, digits and one point with at least one digit, then an optional exponent.
// Also says whether the number's size is at least one, from the place of its first digit other than
// zero and the exponent, which tells a number too large for a double from one too fine.
bool IsDecimal(std::string_view text, bool& atLeastOne)
{
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    long long integerDigits = 0;    // from the first other than zero
    long long zerosAfterPoint = 0;  // before the first other than zero
    bool anyDigit = false, nonZero = false, point = false;
    for (; i < text.size() && (IsDigit(text[i]) || (text[i] == '.' && !point)); ++i) {
        if (text[i] == '.') {
            point = true;
            continue;
        }
        anyDigit = true;
        nonZero = nonZero || text[i] != '0';
        if (!point && nonZero)
            ++integerDigits;
        else if (point && !nonZero)
            ++zerosAfterPoint;
    }
    if (!anyDigit)
        return false;
    long long exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        const bool negative = i < text.size() && text[i] == '-';
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        if (i == text.size())
            return false;
        for (; i < text.size() && IsDigit(text[i]); ++i)
            if (exponent < 1'000'000'000)
                exponent = exponent * 10 + (text[i] - '0');
        if (negative)
            exponent = -exponent;
    }
    // The power of ten of the first digit other than zero.
    const long long place = integerDigits > 0 ? integerDigits - 1 : -(zerosAfterPoint + 1);
    atLeastOne = nonZero && place + exponent >= 0;
    return i == text.size();
}

} // namespace

DecimalReading ReadDecimalNumber(std::string_view text, double& value)
{
    bool atLeastOne = false;
    if (!IsDecimal(text, atLeastOne))
        return DecimalReading::NoNumber;
    const bool negative = text[0] == '-';
    // from_chars takes a '-' but not a '+'.
    if (text[0] == '+')
        text.remove_prefix(1);
    double read = 0;
    const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), read);
    if (fault == std::errc::result_out_of_range) {
        if (atLeastOne) {
            value = negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
            return DecimalReading::TooLarge;
        }
        value = negative ? -0.0 : 0.0;
        return DecimalReading::Number;
    }
    if (fault != std::errc() || end != text.data() + text.size())
        return DecimalReading::NoNumber;
    value = read;
    return DecimalReading::Number;
}

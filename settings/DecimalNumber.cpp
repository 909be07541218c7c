#include "settings/DecimalNumber.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <system_error>

namespace {

// Whether a number that from_chars found beyond a double's range is too large rather than too fine:
// the power of ten of its first digit other than zero, with its exponent added, is not negative.
bool AtLeastOne(std::string_view number)
{
    const std::size_t e = std::min(number.find_first_of("eE"), number.size());
    const std::string_view digits = number.substr(0, e);
    const std::size_t point = std::min(digits.find('.'), digits.size());
    const std::size_t first = digits.find_first_not_of("0.");
    if (first == std::string_view::npos)
        return false;
    const long long place = first < point ? static_cast<long long>(point - first) - 1
                                          : -static_cast<long long>(first - point);
    std::string_view exponentText = number.substr(std::min(e + 1, number.size()));
    if (!exponentText.empty() && exponentText[0] == '+')
        exponentText.remove_prefix(1);
    long long exponent = 0;
    const char* const last = exponentText.data() + exponentText.size();
    if (std::from_chars(exponentText.data(), last, exponent).ec == std::errc::result_out_of_range)
        return exponentText[0] != '-';
    return place + exponent >= 0;
}

} // namespace

DecimalReading ReadDecimalNumber(std::string_view text, double& value)
{
    const bool negative = !text.empty() && text[0] == '-';
    if (!text.empty() && (text[0] == '+' || text[0] == '-'))
        text.remove_prefix(1);
    // What follows the sign starts with a digit or the point: from_chars would also read "inf", "nan"
    // and a second sign.
    if (text.empty() || !((text[0] >= '0' && text[0] <= '9') || text[0] == '.'))
        return DecimalReading::NoNumber;
    double read = 0;
    const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), read);
    if (end != text.data() + text.size() || (fault != std::errc() && fault != std::errc::result_out_of_range))
        return DecimalReading::NoNumber;
    if (fault == std::errc::result_out_of_range) {
        if (AtLeastOne(text)) {
            value = negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
            return DecimalReading::TooLarge;
        }
        read = 0.0;
    }
    value = negative ? -read : read;
    return DecimalReading::Number;
}

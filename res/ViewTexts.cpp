/*
 * Turns numbers into status-bar texts by writing each one out and letting FormatText place it in a
 * pattern.
 */
#include "res/ViewTexts.h"

#include <charconv>
#include <cmath>

#include "res/TextFormat.h"

namespace ViewTexts {

std::string AnglesChanging(int rotation, int inclination)
{
    // The temporary strings live until the whole expression ends, so the views FormatText receives
    // stay valid.
    return FormatText(kAnglesChanging, {std::to_string(rotation), std::to_string(inclination)});
}

} // namespace ViewTexts

namespace {

std::string Significant(double value, int digits)
{
    if (value == 0)
        return "0"; // -0 included
    // With 4 digits, 1234567 is written as "1.235e+06" and then shortened to "1.235e6".
    char text[64];
    const std::to_chars_result written =
        std::to_chars(text, text + sizeof text, value, std::chars_format::general, digits);
    return ShortExponent(std::string(text, written.ptr));
}

} // namespace

namespace ViewTexts {

std::string SurfaceReadout(double x, double y, double z)
{
    return FormatText(kSurfaceReadout, {Significant(x, kReadoutDigits), Significant(y, kReadoutDigits),
                                        Significant(z, kReadoutDigits)});
}

} // namespace ViewTexts

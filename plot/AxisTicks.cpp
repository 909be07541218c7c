#include "plot/AxisTicks.h"

#include <algorithm>
#include <cmath>
#include <charconv>
#include <limits>

#include "res/TextFormat.h"

namespace {

constexpr int kMaxTicks = 10;
constexpr int kFewestTicks = 4;
constexpr int kFullDigits = 6;
constexpr int kLeastFullPower = -4;

struct Step
{
    double size;
    int exponent; // size = mantissa * 10^exponent
    bool quarter; // mantissa 2.5, which needs one decimal more
};

long long FirstMultiple(double from, double step)
{
    return static_cast<long long>(std::ceil(from / step - 1e-6));
}

long long LastMultiple(double to, double step)
{
    return static_cast<long long>(std::floor(to / step + 1e-6));
}

long long CountOf(double from, double to, double step)
{
    return LastMultiple(to, step) - FirstMultiple(from, step) + 1;
}

// With a point whatever the C locale, which the window's toolkit sets from the user's language: the
// window and quelt-render draw the same numbers.
std::string Formatted(std::chars_format format, int precision, double value)
{
    char text[400];
    const std::to_chars_result written = std::to_chars(text, text + sizeof text, value, format, precision);
    return std::string(text, written.ptr);
}

// "1.50" as "1.5" and "2.0e-7" as "2e-7": the decimals the step needs, less those that are zero.
std::string WithoutTrailingZeros(std::string text)
{
    const std::size_t point = text.find('.');
    if (point == std::string::npos)
        return text;
    std::size_t end = text.find('e');
    if (end == std::string::npos)
        end = text.size();
    std::size_t last = end;
    while (last > point + 1 && text[last - 1] == '0')
        --last;
    if (last == point + 1)
        last = point;
    return text.erase(last, end - last);
}

// The digits of a number written in full, from its first that is not zero to its last: "4000" has
// four, "0.0025" two.
int SignificantDigits(const std::string& text)
{
    int digits = 0;
    bool started = false;
    for (const char c : text) {
        if (c < '0' || c > '9')
            continue;
        if (c != '0')
            started = true;
        if (!started)
            continue;
        ++digits;
    }
    return digits;
}

// Fixed decimals while every text has at most kFullDigits significant digits and none lies below
// 10^kLeastFullPower (as printf's %g puts it), a power of ten beyond.
std::vector<AxisTick> Texts(long long first, long long last, const Step& step)
{
    std::vector<AxisTick> ticks;
    const int decimals = std::max(0, -step.exponent + (step.quarter ? 1 : 0));
    int fixedDigits = 0;
    int leastPower = 0;
    std::vector<std::string> fixed, power;
    for (long long k = first; k <= last; ++k) {
        const double value = static_cast<double>(k) * step.size;
        if (k == 0) {
            fixed.push_back("0");
            power.push_back("0");
        } else {
            fixed.push_back(WithoutTrailingZeros(Formatted(std::chars_format::fixed, decimals, value)));
            const int magnitude = static_cast<int>(std::floor(std::log10(std::fabs(value)) + 1e-9));
            leastPower = std::min(leastPower, magnitude);
            const int digits = std::max(0, magnitude - step.exponent + (step.quarter ? 1 : 0));
            power.push_back(WithoutTrailingZeros(ShortExponent(Formatted(std::chars_format::scientific, digits, value))));
        }
        fixedDigits = std::max(fixedDigits, SignificantDigits(fixed.back()));
        ticks.push_back(AxisTick{k == 0 ? 0.0 : value, std::string()});
    }
    const std::vector<std::string>& chosen = fixedDigits > kFullDigits || leastPower < kLeastFullPower ? power : fixed;
    for (std::size_t i = 0; i < ticks.size(); ++i)
        ticks[i].text = chosen[i];
    return ticks;
}

// From a step that gives well over ten ticks upwards, ascending.
std::vector<Step> Candidates(double span)
{
    const int startExponent = static_cast<int>(std::floor(std::log10(span / kMaxTicks))) - 1;
    static const double kMantissas[] = {1, 2, 2.5, 5};
    std::vector<Step> candidates;
    for (int exponent = startExponent; exponent <= startExponent + 4; ++exponent)
        for (const double mantissa : kMantissas)
            candidates.push_back(Step{mantissa * std::pow(10.0, exponent), exponent, mantissa == 2.5});
    return candidates;
}

// The one value of a range without width, with up to six significant digits.
std::vector<AxisTick> SingleTick(double value)
{
    std::string text = Formatted(std::chars_format::general, 6, value);
    if (text == "-0")
        text = "0";
    return {AxisTick{value == 0 ? 0.0 : value, text}};
}

} // namespace

std::vector<AxisTick> ChooseAxisTicks(double from, double to, double room, double spacing)
{
    if (!std::isfinite(from) || !std::isfinite(to))
        return {};
    if (from > to)
        std::swap(from, to);
    const double span = to - from;
    if (span == 0 || !std::isfinite(span))
        return span == 0 ? SingleTick(from) : std::vector<AxisTick>{};
    const double pixelsPerUnit = room > 0 ? room / span : 0;

    // The first step that fits wins, and 2.5 only where the 1, 2, 5 step that fits has too few ticks.
    const std::vector<Step> candidates = Candidates(span);
    auto fits = [&](const Step& step) {
        // So many steps from zero that a multiple's index would not fit: no such step.
        if (std::fabs(from) / step.size > 1e15 || std::fabs(to) / step.size > 1e15)
            return false;
        const long long count = CountOf(from, to, step.size);
        return count >= 1 && count <= kMaxTicks && (count == 1 || step.size * pixelsPerUnit >= spacing);
    };
    const Step* chosen = nullptr;
    const Step* quarter = nullptr;
    for (const Step& step : candidates) {
        if (!fits(step))
            continue;
        if (step.quarter) {
            if (quarter == nullptr)
                quarter = &step;
            continue;
        }
        chosen = &step;
        break;
    }
    if (chosen != nullptr && quarter != nullptr && quarter->size < chosen->size
        && CountOf(from, to, chosen->size) < kFewestTicks)
        chosen = quarter;
    if (chosen == nullptr)
        chosen = quarter;
    if (chosen == nullptr) {
        // Not even one tick of the largest step has room: the end nearer zero alone.
        return SingleTick(std::fabs(from) < std::fabs(to) ? from : to);
    }
    return Texts(FirstMultiple(from, chosen->size), LastMultiple(to, chosen->size), *chosen);
}

std::vector<std::vector<AxisTick>> EveryAxisTickChoice(double from, double to)
{
    if (!std::isfinite(from) || !std::isfinite(to))
        return {};
    const double span = std::fabs(to - from);
    if (span == 0 || !std::isfinite(span))
        return {ChooseAxisTicks(from, to, 0, 0)};
    // With room equal to the span a step is as many pixels as its size, so the choice changes only
    // where the spacing passes a candidate's size; past the largest, only a single tick fits.
    std::vector<std::vector<AxisTick>> choices{ChooseAxisTicks(from, to, span, 0)};
    for (const Step& step : Candidates(span))
        choices.push_back(ChooseAxisTicks(from, to, span, step.size));
    choices.push_back(ChooseAxisTicks(from, to, span, std::numeric_limits<double>::infinity()));
    return choices;
}

/*
 * Reads parameter values and sweep ranges from text and applies them to a plot's parameters. A
 * range is turned into whole numbers of a common decimal unit, so the frame count and the steps
 * come from integer arithmetic without accumulated rounding. ParseParameterSweepRange establishes
 * what Values relies on: a nonzero step that points from FROM towards TO. Both ways of setting a
 * parameter go through Declare, which finds a letter or adds it.
 */
#include "tools/ParameterSweep.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "settings/DecimalNumber.h"
#include "settings/PlotDomain.h"

namespace {

bool ReadBound(std::string_view text, double& value)
{
    return ReadDecimalNumber(text, value) == DecimalReading::Number && DomainBoundInRange(value);
}

// A decimal number without exponent as whole units of 10^-decimals; false when it is none.
bool ReadUnits(std::string_view text, long long& units, int& decimals)
{
    double value = 0;
    if (text.find_first_of("eE") != std::string_view::npos || !ReadBound(text, value))
        return false;
    const std::size_t point = text.find('.');
    decimals = point == std::string_view::npos ? 0 : static_cast<int>(text.size() - point - 1);
    if (decimals > kMaxSweepDecimals)
        return false;
    // Rounded, not truncated: 0.29 * 100 comes out just below 29 in doubles. "1.50" gives 150
    // units with 2 decimals.
    units = std::llround(value * std::pow(10.0, decimals));
    return true;
}

// Index of the letter among the declared parameters, or -1.
int Declared(const PlotParameters& parameters, char letter)
{
    for (int i = 0; i < parameters.count && i < kMaxParameters; ++i)
        if (parameters.entries[i].letter == letter)
            return i;
    return -1;
}

// Gives the index of the letter's entry, adding one at the end with value 0 and the default bounds
// when it is new. A full table gives -1 and stays unchanged.
int Declare(PlotParameters& parameters, char letter)
{
    int i = Declared(parameters, letter);
    if (i >= 0)
        return i;
    if (parameters.count < 0 || parameters.count >= kMaxParameters)
        return -1;
    i = parameters.count++;
    parameters.entries[i] = {letter, 0, kParameterLeast, kParameterGreatest};
    return i;
}

} // namespace

bool ParseParameterGiven(const std::string& text, ParameterGiven& given)
{
    if (text.size() < 3 || !ParameterLetterAllowed(text[0]) || text[1] != '=')
        return false;
    const std::string_view rest = std::string_view(text).substr(2);
    const std::size_t first = rest.find(':');
    ParameterGiven read;
    read.letter = text[0];
    if (!ReadBound(rest.substr(0, first), read.value))
        return false;
    if (first != std::string_view::npos) {
        const std::size_t second = rest.find(':', first + 1);
        double min = 0, max = 0;
        // For "1.5:-2:2" the colons are at 3 and 6, giving "-2" and "2"; a lone colon is refused.
        if (second == std::string_view::npos || !ReadBound(rest.substr(first + 1, second - first - 1), min)
            || !ReadBound(rest.substr(second + 1), max))
            return false;
        read.min = min;
        read.max = max;
    }
    given = read;
    return true;
}

std::vector<double> ParameterSweep::Values() const
{
    std::vector<double> values;
    const double scale = std::pow(10.0, decimals);
    // From 0 to 10 by 3 this is 10 / 3 + 1 = 4 values: 0, 3, 6 and 9. A falling sweep divides two
    // negative numbers, so the count is positive there too.
    const long long count = (to - from) / step + 1;
    values.reserve(static_cast<std::size_t>(count));
    // Whole numbers of units and a power of ten are exact doubles, so each quotient is the nearest
    // double to the decimal value.
    for (long long k = 0; k < count; ++k)
        values.push_back(static_cast<double>(from + k * step) / scale);
    return values;
}

SweepFault ParseParameterSweepRange(const std::string& text, ParameterSweep& sweep, long long& frames)
{
    const std::size_t first = text.find(':');
    const std::size_t second = first == std::string::npos ? first : text.find(':', first + 1);
    if (second == std::string::npos)
        return SweepFault::Malformed;
    const std::string_view all(text);
    long long units[3] = {};
    int decimals[3] = {};
    const std::string_view parts[3] = {all.substr(0, first), all.substr(first + 1, second - first - 1),
                                       all.substr(second + 1)};
    for (int i = 0; i < 3; ++i)
        if (!ReadUnits(parts[i], units[i], decimals[i]))
            return SweepFault::Malformed;
    // All three go to the finest unit: "0:1:0.25" reads as 0, 1 and 25 with 0, 0 and 2 decimals,
    // and becomes 0, 100 and 25, which makes 5 frames.
    const int most = std::max({decimals[0], decimals[1], decimals[2]});
    for (int i = 0; i < 3; ++i)
        for (int d = decimals[i]; d < most; ++d)
            units[i] *= 10;
    const long long from = units[0], to = units[1], step = units[2];
    if (step == 0)
        return SweepFault::ZeroStep;
    // FROM equal to TO passes with either sign and gives one frame.
    if ((to > from && step < 0) || (to < from && step > 0))
        return SweepFault::WrongDirection;
    frames = (to - from) / step + 1;
    if (frames > kMaxSweepFrames)
        return SweepFault::TooManyFrames;
    sweep.from = from;
    sweep.to = to;
    sweep.step = step;
    sweep.decimals = most;
    return SweepFault::None;
}

bool ApplyParametersGiven(const std::vector<ParameterGiven>& given, PlotParameters& parameters, char& refused)
{
    for (const ParameterGiven& g : given) {
        // Entries are applied in order, so a refusal leaves the earlier ones in place, and a
        // letter given twice keeps its last value.
        const int i = Declare(parameters, g.letter);
        if (i < 0) {
            refused = g.letter;
            return false;
        }
        PlotParameter& p = parameters.entries[i];
        p.value = g.value;
        if (g.min && g.max) {
            p.min = *g.min;
            p.max = *g.max;
        } else {
            // A new letter given 7 goes from -5..5 to -5..7.
            p.min = std::min(p.min, g.value);
            p.max = std::max(p.max, g.value);
        }
    }
    return true;
}

bool SetSweptParameter(char letter, double value, PlotParameters& parameters)
{
    const int i = Declare(parameters, letter);
    if (i < 0)
        return false;
    PlotParameter& p = parameters.entries[i];
    p.value = value;
    // Bounds only grow here, so frames that must not affect each other need their own copy of the
    // parameters.
    p.min = std::min(p.min, value);
    p.max = std::max(p.max, value);
    return true;
}

#include "plot/CurveLevels.h"

#include <algorithm>
#include <cmath>

#include "plot/AxisTicks.h"
#include "plot/LevelCurves.h"

namespace {

// A multiple within a millionth of a step of an end counts as on it, as the axes count theirs.
constexpr double kOnEnd = 1e-6;
// So many steps from zero that a multiple would not stay a millionth of a step clear of an end: no
// such step. Heights in single precision tell apart no finer steps anyway.
constexpr double kFarthestMultiple = 1e9;

struct RoundStep
{
    double mantissa;
    int exponent;

    double Size() const { return mantissa * std::pow(10.0, exponent); }
    // k steps, divided by a power of ten rather than multiplied by its inverse, so that 3 tenths is
    // the double nearest 0.3.
    double Multiple(long long k) const
    {
        const double units = static_cast<double>(k) * mantissa;
        return exponent < 0 ? units / std::pow(10.0, -exponent) : units * std::pow(10.0, exponent);
    }
};

struct Multiples
{
    long long first = 0;
    long long count = 0;
};

Multiples InsideOf(double from, double to, const RoundStep& step)
{
    const double size = step.Size();
    if (!(size > 0) || std::fabs(from) / size > kFarthestMultiple || std::fabs(to) / size > kFarthestMultiple)
        return {};
    const long long first = static_cast<long long>(std::ceil(from / size + kOnEnd));
    const long long last = static_cast<long long>(std::floor(to / size - kOnEnd));
    return {first, std::max(0LL, last - first + 1)};
}

} // namespace

std::vector<double> TickLevels(double from, double to, double room, double spacing)
{
    std::vector<double> levels;
    for (const AxisTick& tick : ChooseAxisTicks(from, to, room, spacing))
        levels.push_back(tick.value);
    return levels;
}

std::vector<double> RoundLevels(double from, double to, int count)
{
    if (count < 1 || !std::isfinite(from) || !std::isfinite(to))
        return {};
    if (from > to)
        std::swap(from, to);
    const double span = to - from;
    if (!(span > 0) || !std::isfinite(span))
        return {};

    // From a step that gives ten to a hundred times count upwards, past one that gives none.
    const long long wanted = std::min<long long>(count, static_cast<long long>(LevelCurves::kMostLevels));
    const int startExponent = static_cast<int>(std::floor(std::log10(span / static_cast<double>(wanted)))) - 2;
    static const double kMantissas[] = {1, 2, 2.5, 5};
    RoundStep best{0, 0};
    Multiples bestMultiples;
    long long bestMiss = -1;
    for (int exponent = startExponent; exponent <= startExponent + 4; ++exponent)
        for (const double mantissa : kMantissas) {
            const RoundStep step{mantissa, exponent};
            const Multiples multiples = InsideOf(from, to, step);
            if (multiples.count == 0 || multiples.count > static_cast<long long>(LevelCurves::kMostLevels))
                continue;
            const long long miss = std::llabs(multiples.count - wanted);
            if (bestMiss < 0 || miss < bestMiss) {
                best = step;
                bestMultiples = multiples;
                bestMiss = miss;
            }
        }

    std::vector<double> levels;
    for (long long k = 0; k < bestMultiples.count; ++k) {
        const double level = best.Multiple(bestMultiples.first + k);
        levels.push_back(level == 0 ? 0.0 : level);
    }
    return levels;
}

#include "plot/TrimmedZRange.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "plot/AxisTicks.h"

namespace {

// Each end takes at most a hundredth of the heights.
constexpr double kLeftOutEachEnd = 0.01;

// The step of the finest round ticks ChooseAxisTicks gives the range: at most ten ticks, with no
// room or spacing to thin them.
double RoundStep(double from, double to)
{
    const std::vector<AxisTick> ticks = ChooseAxisTicks(from, to, 1e9, 0);
    if (ticks.size() < 2)
        return 0;
    return ticks[1].value - ticks[0].value;
}

} // namespace

std::optional<HeightSlab> TrimmedZRange(const MeshGrid<float>& heights, int rows, int cols, double scale)
{
    std::vector<float> finite;
    finite.reserve(static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols));
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= cols; ++c)
            if (std::isfinite(heights[r][c]))
                finite.push_back(heights[r][c]);
    if (finite.empty())
        return std::nullopt;
    const std::size_t last = finite.size() - 1;
    const auto lowAt = static_cast<std::size_t>(std::floor(kLeftOutEachEnd * static_cast<double>(last)));
    const std::size_t highAt = last - lowAt;
    const auto lowIt = finite.begin() + static_cast<std::ptrdiff_t>(lowAt);
    std::nth_element(finite.begin(), lowIt, finite.end());
    const double low = *lowIt;
    // What lies past the low one is no lower: the high one is among it.
    std::nth_element(lowIt, finite.begin() + static_cast<std::ptrdiff_t>(highAt), finite.end());
    const double high = finite[highAt];
    if (!(low < high))
        return std::nullopt;
    const double from = low / scale;
    const double to = high / scale;
    const double step = RoundStep(from, to);
    if (!(step > 0))
        return HeightSlab{low, high};
    return HeightSlab{std::floor(from / step) * step * scale, std::ceil(to / step) * step * scale};
}

// Level curves, their levels and the light on any heights: a mesh of any floats (not numbers,
// infinities and extremes among them) at levels that are often the heights themselves, so that
// corners fall exactly on levels. Every segment lies in a cell with finite corners, ends on edges
// that the level crosses, at fractions from 0 to 1, and is more than a point; no cell has more than
// two a level, and one that a level crosses, no corner on it (to single precision), has one. The
// counted levels are ascending, evenly spaced, strictly inside their range and never too many; a lit
// colour comes from any corners and any view without a fault.

#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "plot/CellLight.h"
#include "plot/CurveLevels.h"
#include "plot/LevelCurves.h"

namespace {

float Height(FuzzedDataProvider& provider)
{
    switch (provider.ConsumeIntegralInRange(0, 15)) {
    case 0: return std::numeric_limits<float>::quiet_NaN();
    case 1: return std::numeric_limits<float>::infinity();
    case 2: return -std::numeric_limits<float>::infinity();
    case 3: return provider.ConsumeFloatingPoint<float>();
    default: return static_cast<float>(provider.ConsumeIntegralInRange(-8, 8)) * 0.5f;
    }
}

void CheckCurves(FuzzedDataProvider& provider)
{
    const int rows = provider.ConsumeIntegralInRange(2, 24);
    const int cols = provider.ConsumeIntegralInRange(2, 24);
    const int stride = cols + provider.ConsumeIntegralInRange(0, 3);
    std::vector<float> heights(static_cast<std::size_t>(rows) * stride);
    for (float& h : heights)
        h = Height(provider);
    std::vector<double> levels;
    const int count = provider.ConsumeIntegralInRange(0, 12);
    for (int i = 0; i < count; ++i) {
        const std::size_t point = provider.ConsumeIntegralInRange<std::size_t>(0, heights.size() - 1);
        levels.push_back(provider.ConsumeBool() ? static_cast<double>(heights[point])
                                                : provider.ConsumeFloatingPoint<double>());
    }

    LevelCurves curves;
    curves.Find(heights.data(), stride, rows, cols, levels);
    const std::vector<double>& found = curves.Levels();
    for (std::size_t i = 0; i < found.size(); ++i) {
        Require(std::isfinite(found[i]), "levels are finite");
        Require(i == 0 || found[i - 1] < found[i], "levels ascend, each once");
    }
    auto at = [&](int r, int c) { return static_cast<double>(heights[static_cast<std::size_t>(r) * stride + c]); };
    for (int r = 0; r + 1 < rows; ++r)
        for (int c = 0; c + 1 < cols; ++c) {
            const double corners[4] = {at(r, c), at(r, c + 1), at(r + 1, c + 1), at(r + 1, c)};
            const bool finite = std::isfinite(corners[0]) && std::isfinite(corners[1]) && std::isfinite(corners[2]) &&
                                std::isfinite(corners[3]);
            std::vector<int> perLevel(found.size(), 0);
            curves.ForEachInCell(r, c, [&](const LevelSegment& s) {
                Require(finite, "a cell with a corner not finite has no curve");
                Require(s.level < found.size(), "a segment's level is one of the levels");
                Require(++perLevel[s.level] <= 2, "at most two segments a level in a cell");
                const double level = found[s.level];
                static const int kEdgeCorners[4][2] = {{0, 1}, {1, 2}, {3, 2}, {0, 3}};
                for (const CurvePoint& p : {s.From(), s.To()}) {
                    Require(static_cast<int>(p.edge) >= 0 && static_cast<int>(p.edge) < 4, "an edge of the cell");
                    Require(p.along >= 0 && p.along <= 1, "a point on its edge");
                    const int* ends = kEdgeCorners[static_cast<int>(p.edge)];
                    Require((corners[ends[0]] >= level) != (corners[ends[1]] >= level), "the level crosses the edge");
                }
                const CellOffset from = s.From().Offset();
                const CellOffset to = s.To().Offset();
                Require(from.row != to.row || from.column != to.column, "a segment is more than a point");
            });
            if (!finite)
                continue;
            // A level within single precision's reach of a corner may come to a point there.
            const double spread = std::fmax(std::fmax(corners[0], corners[1]), std::fmax(corners[2], corners[3])) -
                                  std::fmin(std::fmin(corners[0], corners[1]), std::fmin(corners[2], corners[3]));
            for (std::size_t level = 0; level < found.size(); ++level) {
                int above = 0;
                bool onCorner = false;
                for (const double corner : corners) {
                    above += corner >= found[level] ? 1 : 0;
                    onCorner = onCorner || std::fabs(corner - found[level]) <= 1e-6 * spread;
                }
                Require(onCorner || above == 0 || above == 4 || perLevel[level] > 0,
                        "a level that crosses a cell has a curve in it");
            }
        }
}

void CheckLevels(FuzzedDataProvider& provider)
{
    const double from = provider.ConsumeFloatingPoint<double>();
    const double to = provider.ConsumeBool() ? from + provider.ConsumeFloatingPointInRange<double>(-10, 10)
                                             : provider.ConsumeFloatingPoint<double>();
    const int count = provider.ConsumeIntegral<int>();
    const std::vector<double> levels = RoundLevels(from, to, count);
    Require(levels.size() <= LevelCurves::kMostLevels, "never too many levels");
    const double least = std::fmin(from, to), greatest = std::fmax(from, to);
    for (std::size_t i = 0; i < levels.size(); ++i) {
        Require(levels[i] > least && levels[i] < greatest, "levels lie strictly inside the range");
        Require(i == 0 || levels[i] > levels[i - 1], "levels ascend");
        if (i >= 2) {
            const double step = levels[1] - levels[0];
            Require(std::fabs((levels[i] - levels[i - 1]) - step) <= 1e-9 * step + 1e-12 * std::fabs(levels[i]),
                    "levels are evenly spaced");
        }
    }
    TickLevels(from, to, provider.ConsumeFloatingPoint<double>(), provider.ConsumeFloatingPoint<double>());
}

void CheckLight(FuzzedDataProvider& provider)
{
    auto point = [&] {
        return BoxPoint{provider.ConsumeFloatingPoint<double>(), provider.ConsumeFloatingPoint<double>(),
                        provider.ConsumeFloatingPoint<double>()};
    };
    const CellLight light = CellLight::ForView(point(), point());
    const BoxPoint l = light.ToLight();
    Require(std::fabs(l.x * l.x + l.y * l.y + l.z * l.z - 1) < 1e-9, "the light's direction is a unit vector");
    const BoxPoint corners[4] = {point(), point(), point(), point()};
    light.Lit(provider.ConsumeIntegral<std::uint32_t>() & 0xFFFFFFu, corners);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider provider(data, size);
    switch (provider.ConsumeIntegralInRange(0, 2)) {
    case 0: CheckCurves(provider); break;
    case 1: CheckLevels(provider); break;
    default: CheckLight(provider); break;
    }
    return 0;
}

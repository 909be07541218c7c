// Reading the point under the pointer from a 3840x2160 picture with hidden lines, or filled, as a
// plot window does for each pointer move: the pointer crosses the picture's middle row, a few pixels
// a move.

#include <benchmark/benchmark.h>

#include <string>

#include "device/RasterDC.h"
#include "plot/CSurfacePlot.h"
#include "plot/PlotPicture.h"
#include "plot/SurfaceReadout.h"
#include "settings/PlotSettings.h"

namespace {

constexpr int kWidth = 3840;
constexpr int kHeight = 2160;

void ReadoutMove(benchmark::State& state, int points, bool fill)
{
    RasterDC dc(kWidth, kHeight);
    PlotSettings settings;
    settings.hidden = 1;
    settings.fill = fill;
    settings.domain = PlotDomain{-10, 10, -10, 10, points, points};
    const PlotRequest request{settings, PlotFrame{LabelCorner::BottomRight, CSize{kWidth, kHeight}}};
    CSurfacePlot workspace;
    DrawPlotPicture(dc, request, workspace);
    int x = 0;
    int found = 0;
    for (auto _ : state) {
        found += ReadSurfaceAt(request, workspace, x, kHeight / 2).has_value();
        x = (x + 7) % kWidth;
    }
    state.counters["found"] = found;
}

const bool g_registered = [] {
    for (const bool fill : {false, true})
        for (const int points : {34, 200, 1000})
            benchmark::RegisterBenchmark(
                ("ReadoutMove/3840x2160/mesh" + std::to_string(points) + (fill ? "/filled" : "/hidden")).c_str(),
                ReadoutMove, points, fill)
                ->Unit(benchmark::kMicrosecond);
    return true;
}();

} // namespace

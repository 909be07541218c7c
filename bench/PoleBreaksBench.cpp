// What the breaks at poles cost: tan(x*y) over -3..3 at 1000 x 1000, whose samples jump across six
// branches of poles. PoleBreaks/find notes the breaks of the sampled surface alone (SurfaceBreaks.h);
// PoleBreaks/step is a whole new picture of that formula at 3840x2160 with hidden lines (sampling, the
// breaks, the projection and the drawing), the step a window takes when its formula changes: the
// text alternates with a blank, so that each step samples again. Compare the two within one run.

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>

#include "device/RasterDC.h"
#include "plot/CSurfacePlot.h"
#include "plot/PlotPicture.h"
#include "plot/SurfaceBreaks.h"
#include "settings/PlotSettings.h"

namespace {

const char* const kFormula = "tan(x*y)";
const PlotDomain kDomain{-3, 3, -3, 3, 1000, 1000};

// least and greatest: the range shown, in formula units; 0 and 0 for the heights' own.
void PoleBreaksFind(benchmark::State& state, const char* formula, double least, double greatest)
{
    auto workspace = std::make_unique<CSurfacePlot>();
    std::string text = formula;
    workspace->Sample(text.data(), kDomain);
    const SampledSurface& surface = workspace->Surface();
    for (auto _ : state) {
        SurfaceBreaks breaks;
        if (least < greatest)
            breaks.Find(surface, text.c_str(), PlotParameters{}, least * SampledSurface::kScale, greatest * SampledSurface::kScale);
        else
            breaks.Find(surface, text.c_str(), PlotParameters{}, surface.Least(), surface.Greatest());
        benchmark::DoNotOptimize(breaks.BrokenSegments());
        state.counters["segments"] = breaks.BrokenSegments();
        state.counters["cells"] = breaks.BrokenCells();
    }
}

void PoleBreaksStep(benchmark::State& state)
{
    constexpr int kWidth = 3840, kHeight = 2160;
    RasterDC dc(kWidth, kHeight);
    PlotSettings settings;
    settings.hidden = 1;
    settings.domain = kDomain;
    std::strcpy(settings.formula, kFormula);
    PlotRequest request{settings, PlotFrame{LabelCorner::BottomRight, CSize{kWidth, kHeight}}};
    auto workspace = std::make_unique<CSurfacePlot>();
    bool blank = false;
    for (auto _ : state) {
        std::strcpy(request.settings.formula, kFormula);
        if ((blank = !blank))
            std::strcat(request.settings.formula, " ");
        DrawPlotPicture(dc, request, *workspace);
        benchmark::ClobberMemory();
    }
}

} // namespace

BENCHMARK_CAPTURE(PoleBreaksFind, heights, kFormula, 0.0, 0.0)
    ->Name("PoleBreaks/tan(x*y)/1000x1000/find")
    ->Unit(benchmark::kMillisecond);
// As a range of -10 to 10 shown would break them: many more segments pass the end test.
BENCHMARK_CAPTURE(PoleBreaksFind, shown, kFormula, -10.0, 10.0)
    ->Name("PoleBreaks/tan(x*y)/1000x1000/find/shown-10:10")
    ->Unit(benchmark::kMillisecond);
// A formula without poles pays for the end test alone: compare with GridBench's SurfaceSample/default,
// which samples the same formula over a grid of the same size and notes its breaks.
BENCHMARK_CAPTURE(PoleBreaksFind, poleFree, "(sin(x)+cos(y))/60", 0.0, 0.0)
    ->Name("PoleBreaks/(sin(x)+cos(y))/60/1000x1000/find")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(PoleBreaksStep)->Name("PoleBreaks/tan(x*y)/1000x1000/step/3840x2160/hidden")->Unit(benchmark::kMillisecond);

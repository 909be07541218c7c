// One angle step of a 3840x2160 picture of a dense mesh with hidden lines removed, or filled with
// the lines over it: what a plot
// window's paint draws after the arrow key that turns the surface by a degree, through the
// workspace the window holds across its paints, without the window itself (no event loop, no
// backing store). The formula was sampled once, before the steps; each step fills the background,
// projects, draws the mesh and the label. The rotation turns a degree a step, all the way round, so
// every side is drawn. Each step is timed on its own (StepTimes.h); /threads:N draws on N threads,
// and /axes draws the box and axes too.

#include <benchmark/benchmark.h>

#include <string>

#include "PoolThreads.h"
#include "StepTimes.h"
#include "plot/CSurfacePlot.h"
#include "plot/PlotPicture.h"
#include "device/RasterDC.h"
#include "settings/PlotSettings.h"

namespace {

constexpr int kWidth = 3840;
constexpr int kHeight = 2160;

// threads 0 draws with the pool as the machine sizes it.
void MeshAngleStep(benchmark::State& state, int points, int threads, bool axes, bool fill)
{
    const PoolThreads pool(threads);
    RasterDC dc(kWidth, kHeight);
    PlotSettings settings;
    settings.hidden = 1;
    settings.fill = fill;
    settings.rotation = 0;
    settings.domain = PlotDomain{-10, 10, -10, 10, points, points};
    settings.axes = axes;
    PlotRequest request{settings, PlotFrame{LabelCorner::BottomRight, CSize{kWidth, kHeight}}};
    CSurfacePlot workspace;
    DrawPlotPicture(dc, request, workspace);

    StepTimes times;
    for (auto _ : state) {
        request.settings.rotation = (request.settings.rotation + 1) % 360;
        times.Start();
        DrawPlotPicture(dc, request, workspace);
        benchmark::ClobberMemory();
        state.SetIterationTime(times.Stop());
    }
    times.Report(state);
}

const bool g_registered = [] {
    const struct
    {
        int points;
        int steps;
    } meshes[] = {{200, 1000}, {1000, 360}};
    // At 200 points each count of threads also with the axes, beside it in the same run.
    for (const auto& mesh : meshes)
        for (const int threads : {0, 1, 2})
            for (const bool axes : {false, true}) {
                if (axes && mesh.points != 200)
                    continue;
                const std::string name = "ViewAngleStep/3840x2160/mesh" + std::to_string(mesh.points) + "/hidden" +
                                         (threads == 0 ? "" : "/threads:" + std::to_string(threads)) +
                                         (axes ? "/axes" : "");
                benchmark::RegisterBenchmark(name.c_str(), MeshAngleStep, mesh.points, threads, axes, false)
                    ->UseManualTime()
                    ->Iterations(mesh.steps)
                    ->Unit(benchmark::kMillisecond);
            }
    // Filled, with the lines over the fill, beside the hidden wire step of the same mesh.
    for (const auto& mesh : meshes)
        benchmark::RegisterBenchmark(("ViewAngleStep/3840x2160/mesh" + std::to_string(mesh.points) + "/fill").c_str(),
                                     MeshAngleStep, mesh.points, 0, false, true)
            ->UseManualTime()
            ->Iterations(mesh.steps)
            ->Unit(benchmark::kMillisecond);
    return true;
}();

} // namespace

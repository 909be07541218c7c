// One slider step of a picture with a parameter: the formula sampled again with the new value, then
// projected and drawn, through the workspace a plot window holds across its paints. The formula is
// compiled once, before the steps; each step only samples, projects and draws. The value runs from
// -2 to 2 and back in steps of 0.01. Beside it in the same run, the angle step of the same picture
// (a degree a step), which samples nothing. Each step is timed on its own (StepTimes.h).

#include <benchmark/benchmark.h>

#include <string>

#include "PoolThreads.h"
#include "StepTimes.h"
#include "device/RasterDC.h"
#include "plot/CSurfacePlot.h"
#include "plot/PlotPicture.h"
#include "settings/PlotSettings.h"

namespace {

// threads 0 draws with the pool as the machine sizes it.
void Step(benchmark::State& state, int width, int height, int points, int threads, bool fill, bool parameter)
{
    const PoolThreads pool(threads);
    RasterDC dc(width, height);
    PlotSettings settings;
    SetFormula(settings, "a*exponencial(-(x*x+y*y)/20)*seno(x*y)+sin(x+a)");
    settings.parameters.count = 1;
    settings.parameters.entries[0] = {'a', 1, -2, 2};
    settings.hidden = 1;
    settings.fill = fill;
    settings.domain = PlotDomain{-10, 10, -10, 10, points, points};
    PlotRequest request{settings, PlotFrame{LabelCorner::BottomRight, CSize{width, height}}};
    CSurfacePlot workspace;
    DrawPlotPicture(dc, request, workspace);

    StepTimes times;
    int direction = 1;
    int hundredths = 100;
    for (auto _ : state) {
        if (parameter) {
            if (hundredths + direction > 200 || hundredths + direction < -200)
                direction = -direction;
            hundredths += direction;
            request.settings.parameters.entries[0].value = hundredths / 100.0;
        } else {
            request.settings.rotation = (request.settings.rotation + 1) % 360;
        }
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
        const char* name;
        int width, height, points, threads, steps;
        bool fill;
    } cases[] = {
        {"1920x1080/mesh200/hidden/threads:2", 1920, 1080, 200, 2, 800, false},
        {"3840x2160/mesh1000/fill", 3840, 2160, 1000, 0, 200, true},
    };
    for (const auto& c : cases)
        for (const bool parameter : {true, false})
            benchmark::RegisterBenchmark(
                (std::string(parameter ? "ParameterStep/" : "ParameterStep/angle/") + c.name).c_str(), Step, c.width,
                c.height, c.points, c.threads, c.fill, parameter)
                ->UseManualTime()
                ->Iterations(c.steps)
                ->Unit(benchmark::kMillisecond);
    return true;
}();

} // namespace

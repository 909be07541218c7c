// quelt-render's sweep: 3840 x 2160 frames of the program's default surface drawn and encoded as
// PNG files, handed to nothing, on one thread, two, and every processor the program may use (0).
// Frames a second are the items; the pictures the sweep draws into at once are a counter.

#include <benchmark/benchmark.h>

#include <numeric>
#include <string>
#include <vector>

#include "PoolThreads.h"
#include "plot/PlotRequest.h"
#include "pool/WorkerPool.h"
#include "tools/SweepFrames.h"

namespace {

constexpr int kWidth = 3840;
constexpr int kHeight = 2160;
constexpr int kFrames = 60;

void Sweep(benchmark::State& state)
{
    const PoolThreads pool(static_cast<int>(state.range(0)));
    PlotRequest request;
    std::string refused;
    if (!AcceptPlotSettings(PlotSettings{}, PlotFrame{LabelCorner::BottomRight, CSize{kWidth, kHeight}}, request,
                            refused)) {
        state.SkipWithError(refused.c_str());
        return;
    }
    std::vector<int> angles(kFrames);
    std::iota(angles.begin(), angles.end(), 0);
    std::size_t bytes = 0;
    for (auto _ : state) {
        const SweepEnd end = DrawSweep(request, SweptAngle::Rotation, angles, [&](std::size_t, const std::string& png) {
            bytes += png.size();
            return true;
        });
        if (end != SweepEnd::Done)
            state.SkipWithError("the sweep did not end");
    }
    state.SetItemsProcessed(state.iterations() * kFrames);
    state.counters["png_bytes_per_frame"] =
        static_cast<double>(bytes) / static_cast<double>(state.iterations() * kFrames);
    state.counters["pictures"] = SweepPictures(kWidth, kHeight, WorkerPool::Threads());
}

} // namespace

BENCHMARK(Sweep)
    ->Name("Sweep/3840x2160")
    ->ArgName("threads")
    ->Arg(1)
    ->Arg(2)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The solid for 3D printing of a 1000 × 1000 mesh, the densest there is: its triangles made and
// encoded as STL with nothing written, then the whole export (sampling, the solid, the file through
// the write routine, synced to disk) on one thread and on two. The goal is a second at most; the
// memory, which the pieces keep to the heights and a few hundred kilobytes, is what
// /usr/bin/time -v quelt-render --stl shows.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>

#include "io/FileWrite.h"
#include "plot/CSurfacePlot.h"
#include "PoolThreads.h"
#include "solid/SampledSolid.h"
#include "solid/StlFile.h"

namespace {

PlotSettings DenseSaddle()
{
    PlotSettings settings;
    SetFormula(settings, "exponencial(-(x*x+y*y)/8)*cos(x*y)");
    settings.domain = PlotDomain{-5, 5, -5, 5, 1000, 1000};
    return settings;
}

// The solid's triangles as STL bytes, each piece taken and dropped.
void Encode(benchmark::State& state)
{
    auto workspace = std::make_unique<CSurfacePlot>();
    const SolidSurface surface = SampleSolidSurface(DenseSaddle(), *workspace);
    std::size_t bytes = 0;
    for (auto _ : state) {
        const SurfaceSolid solid(surface, SolidSize{});
        bytes = 0;
        StlPieces(solid, StlHeaderText("bench"))([&bytes](std::string_view piece) {
            bytes += piece.size();
            benchmark::DoNotOptimize(piece.data());
            return true;
        });
    }
    state.counters["file_MB"] = static_cast<double>(bytes) / 1e6;
}

// What quelt-render --stl does, into a file in TMPDIR (or /tmp).
void Export(benchmark::State& state, int threads)
{
    const PoolThreads pool(threads);
    const char* tmp = std::getenv("TMPDIR");
    const std::string path = std::string(tmp && *tmp ? tmp : "/tmp") + "/quelt-bench-" + std::to_string(::getpid())
                             + ".stl";
    const PlotSettings settings = DenseSaddle();
    for (auto _ : state) {
        auto workspace = std::make_unique<CSurfacePlot>();
        const SurfaceSolid solid(SampleSolidSurface(settings, *workspace), SolidSize{});
        WriteError error;
        if (!WriteFileInPieces(path, StlPieces(solid, StlHeaderText(settings.formula)), error)) {
            state.SkipWithError(WriteErrorReason(error).c_str());
            break;
        }
    }
    ::unlink(path.c_str());
}

const bool g_registered = [] {
    benchmark::RegisterBenchmark("Stl/1000x1000/encode", Encode)->Unit(benchmark::kMillisecond);
    for (const int threads : {1, 2})
        benchmark::RegisterBenchmark(("Stl/1000x1000/export/threads:" + std::to_string(threads)).c_str(), Export,
                                     threads)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    return true;
}();

} // namespace

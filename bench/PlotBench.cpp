// One whole plot (fill, sample, project, mesh, label) against the background fill alone, at the
// program's default settings, drawn into the raster device the window and the renderer use.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "device/RasterDC.h"
#include "PictureSizes.h"
#include "plot/PlotPicture.h"
#include "settings/PlotSettings.h"

namespace {

// Counts operator new, to show that a plot allocates nothing.
std::atomic<long long> g_allocations{0};

void Fill(benchmark::State& state, int width, int height)
{
    RasterDC dc(width, height);
    for (auto _ : state) {
        dc.FillSolidRect(0, 0, width, height, RGB(0, 0, 0));
        // The barrier makes the compiler treat the pixels as read, so the fill cannot be optimised
        // away.
        benchmark::ClobberMemory();
    }
    // iterations() is 64-bit and comes first, so the whole product is: 2000 fills of 1920x1080
    // make 4,147,200,000 pixels, more than a 32-bit int holds.
    state.SetItemsProcessed(state.iterations() * width * height);
}

void Plot(benchmark::State& state, int width, int height, int hidden)
{
    RasterDC dc(width, height);
    PlotSettings settings;
    settings.hidden = static_cast<std::uint8_t>(hidden);
    long long allocations = 0;
    for (auto _ : state) {
        // Read right before and after the call, so what the device and settings allocate above is
        // left out. Each pass overwrites the figure, so the counter reports the last plot alone.
        const long long before = g_allocations.load(std::memory_order_relaxed);
        DrawPlotPicture(dc, PlotRequest{settings, PlotFrame{LabelCorner::BottomRight, CSize{width, height}}});
        allocations = g_allocations.load(std::memory_order_relaxed) - before;
        benchmark::ClobberMemory();
    }
    state.counters["allocations_per_plot"] = static_cast<double>(allocations);
}

// The initialiser runs at start-up for its side effect: it registers the fills first, then a plain
// and a hidden plot for each size.
const bool g_registered = [] {
    for (const PictureSize& size : kPictureSizes)
        benchmark::RegisterBenchmark((std::string("Fill/") + size.name).c_str(), Fill, size.width, size.height)
            ->Unit(benchmark::kMicrosecond);
    for (const PictureSize& size : kPictureSizes) {
        benchmark::RegisterBenchmark((std::string("Plot/") + size.name + "/plain").c_str(), Plot, size.width,
                                     size.height, 0)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((std::string("Plot/") + size.name + "/hidden").c_str(), Plot, size.width,
                                     size.height, 1)
            ->Unit(benchmark::kMicrosecond);
    }
    return true;
}();

} // namespace

void* operator new(std::size_t size)
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would throw here as if memory had run out, so a zero size
    // asks for one byte.
    if (void* memory = std::malloc(size != 0 ? size : 1))
        return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept
{
    std::free(memory);
}

// The size is not needed, as free alone takes back what malloc gave.
void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}

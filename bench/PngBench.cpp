// Encoding a plot picture to PNG, as quelt-render and "Exportar imagen" do, against the plot that
// draws it: the hidden-line picture at the program's default settings.

#include <benchmark/benchmark.h>

#include <string>

#include "device/RasterDC.h"
#include "image/PngEncoder.h"
#include "PictureSizes.h"
#include "plot/PlotPicture.h"
#include "settings/PlotSettings.h"

namespace {

void EncodePlot(benchmark::State& state, int width, int height)
{
    RasterDC dc(width, height);
    PlotSettings settings;
    settings.hidden = 1;
    DrawPlotPicture(dc, PlotRequest{settings, PlotFrame{LabelCorner::BottomRight, CSize{width, height}}});
    std::string png;
    for (auto _ : state) {
        EncodePng(dc.Buffer(), png);
        benchmark::DoNotOptimize(png.data());
    }
    state.counters["png_bytes"] = static_cast<double>(png.size());
    state.SetItemsProcessed(state.iterations() * width * height);
}

const bool g_registered = [] {
    for (const PictureSize& size : kPictureSizes)
        benchmark::RegisterBenchmark((std::string("Png/") + size.name + "/hidden").c_str(), EncodePlot, size.width,
                                     size.height)
            ->Unit(benchmark::kMicrosecond);
    return true;
}();

} // namespace

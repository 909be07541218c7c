// Encoding a sweep as one animated GIF, against encoding the same frames as PNG files as an angle
// sweep writes them, and against drawing them: the 91 frames of a quarter turn (rotation 0 to 90)
// at 800x600 of a 200 x 200 mesh, drawn once before the timing. /hidden is the wire mesh with hidden
// lines removed; /fill the surface filled by level with the lines and the axes; /viridis filled on
// the continuous scale, its whole table in use. /census first counts the colours of the first 15
// frames, as many as a sweep draws at once on this machine, for the table.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "PictureSizes.h"
#include "device/RasterDC.h"
#include "image/ColourCensus.h"
#include "image/GifWriter.h"
#include "image/PngEncoder.h"
#include "plot/CSurfacePlot.h"
#include "plot/PlotPicture.h"
#include "settings/PlotSettings.h"

namespace {

constexpr int kFrames = 91;
constexpr int kCensusFrames = 15;
const PictureSize kSize = kPictureSizes[0];

enum class Look
{
    Hidden,
    Fill,
    Viridis,
};

PlotRequest SweepRequest(Look look)
{
    PlotSettings settings;
    settings.hidden = 1;
    settings.domain = PlotDomain{-10.625, 10.625, -9.41176, 9.41176, 200, 200};
    settings.fill = look != Look::Hidden;
    settings.axes = look != Look::Hidden;
    settings.lines = look != Look::Viridis;
    settings.colourScale = look == Look::Viridis ? ColourScale::Viridis : ColourScale::Levels;
    return PlotRequest{settings, PlotFrame{LabelCorner::BottomRight, CSize{kSize.width, kSize.height}}};
}

std::vector<PixelBuffer> DrawSweep(Look look)
{
    PlotRequest request = SweepRequest(look);
    CSurfacePlot workspace;
    std::vector<PixelBuffer> frames;
    for (int k = 0; k < kFrames; ++k) {
        frames.emplace_back(kSize.width, kSize.height);
        RasterDC dc(frames.back());
        request.settings.rotation = k;
        DrawPlotPicture(dc, request, workspace);
    }
    return frames;
}

void EncodeGif(benchmark::State& state, Look look, bool census)
{
    const std::vector<PixelBuffer> frames = DrawSweep(look);
    std::string gif;
    for (auto _ : state) {
        GifPalette palette;
        if (census) {
            ColourCensus counted;
            for (int k = 0; k < kCensusFrames; ++k)
                counted.Add(frames[k]);
            palette = GifPalette(counted.Palette());
        }
        GifWriter writer(kSize.width, kSize.height, GifFrameDelay(25), std::move(palette));
        for (const PixelBuffer& frame : frames)
            writer.AddFrame(frame);
        if (!writer.Finish(gif))
            state.SkipWithError("the GIF was not written");
        benchmark::DoNotOptimize(gif.data());
    }
    state.counters["gif_bytes"] = static_cast<double>(gif.size());
    state.SetItemsProcessed(state.iterations() * kFrames);
}

void EncodePngs(benchmark::State& state, Look look)
{
    const std::vector<PixelBuffer> frames = DrawSweep(look);
    std::size_t bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        std::string png;
        for (const PixelBuffer& frame : frames) {
            EncodePng(frame, png);
            bytes += png.size();
            benchmark::DoNotOptimize(png.data());
        }
    }
    state.counters["png_bytes"] = static_cast<double>(bytes);
    state.SetItemsProcessed(state.iterations() * kFrames);
}

void Draw(benchmark::State& state, Look look)
{
    PlotRequest request = SweepRequest(look);
    CSurfacePlot workspace;
    RasterDC dc(kSize.width, kSize.height);
    for (auto _ : state) {
        for (int k = 0; k < kFrames; ++k) {
            request.settings.rotation = k;
            DrawPlotPicture(dc, request, workspace);
            benchmark::ClobberMemory();
        }
    }
    state.SetItemsProcessed(state.iterations() * kFrames);
}

const bool g_registered = [] {
    const struct
    {
        const char* name;
        Look look;
    } looks[] = {{"hidden", Look::Hidden}, {"fill", Look::Fill}, {"viridis", Look::Viridis}};
    const std::string prefix = std::string("/") + kSize.name + "/mesh200/91frames/";
    for (const auto& look : looks) {
        benchmark::RegisterBenchmark(("GifSweep" + prefix + look.name).c_str(), EncodeGif, look.look, false)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("GifSweep" + prefix + look.name + "/census").c_str(), EncodeGif, look.look,
                                     true)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("PngSweep" + prefix + look.name).c_str(), EncodePngs, look.look)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("DrawSweep" + prefix + look.name).c_str(), Draw, look.look)
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

} // namespace

/*
 * Draws a sweep's frames in parallel and encodes them one after another on the calling thread.
 * Each pass of the loop fills one painter per frame of the batch, checks for failed allocations,
 * then hands the pictures to the writer in index order, so the writer needs no lock. The writer is
 * made after the first batch, since its palette is counted from those finished pictures.
 */
#include "tools/GifSweep.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <vector>

#include "device/RasterDC.h"
#include "image/ColourCensus.h"
#include "image/GifWriter.h"
#include "plot/CSurfacePlot.h"
#include "plot/PlotPicture.h"
#include "pool/WorkerPool.h"

namespace {

// A thread's picture and workspace, kept across its frames so that each frame is only drawn.
struct GifPainter
{
    PixelBuffer picture;
    std::unique_ptr<RasterDC> dc;
    std::unique_ptr<CSurfacePlot> workspace;
};

} // namespace

GifSweepEnd DrawGifSweep(const PlotRequest& request, std::size_t frames, const SetSweepFrame& setFrame, int delay,
                         const std::function<void(std::size_t done)>& progress, std::string& gif)
{
    const int width = static_cast<int>(request.frame.size.cx);
    const int height = static_cast<int>(request.frame.size.cy);
    const std::size_t threads = static_cast<std::size_t>(WorkerPool::Threads());
    // With 10 frames and 4 threads the batches are frames 0-3, 4-7 and 8-9. The floor of 1 keeps
    // the loop advancing should the thread count be 0.
    const std::size_t batch = std::max<std::size_t>(1, std::min(frames, threads));
    std::vector<GifPainter> painters(batch);
    std::atomic<bool> noMemory{false};
    std::unique_ptr<GifWriter> writer;

    for (std::size_t start = 0; start < frames; start += batch) {
        const std::size_t count = std::min(batch, frames - start);
        auto draw = [&](int piece, int) {
            GifPainter& painter = painters[static_cast<std::size_t>(piece)];
            if (!painter.dc) {
                painter.picture = PixelBuffer(width, height);
                if (painter.picture.Empty()) {
                    noMemory = true;
                    return;
                }
                painter.dc = std::make_unique<RasterDC>(painter.picture);
                painter.workspace = std::make_unique<CSurfacePlot>();
            }
            // setFrame changes the settings, so each piece works on its own copy of the shared
            // request; setFrame itself may run on several threads at once.
            PlotRequest frame = request;
            setFrame(start + static_cast<std::size_t>(piece), frame.settings);
            DrawPlotPicture(*painter.dc, frame, *painter.workspace);
        };
        if (count == 1)
            draw(0, 0);
        else
            WorkerPool::Run(static_cast<int>(count), draw);
        // Checked before the pictures are read, as a piece that failed leaves an empty one.
        if (noMemory)
            return GifSweepEnd::NoMemory;
        if (!writer) {
            ColourCensus census;
            for (std::size_t k = 0; k < count; ++k)
                census.Add(painters[k].picture);
            writer = std::make_unique<GifWriter>(width, height, delay, GifPalette(census.Palette()));
        }
        for (std::size_t k = 0; k < count; ++k)
            if (!writer->AddFrame(painters[k].picture))
                return GifSweepEnd::NoMemory;
        progress(start + count);
    }
    // With no frames there is no writer, and that ends as NoMemory too.
    if (!writer || !writer->Finish(gif))
        return GifSweepEnd::NoMemory;
    return GifSweepEnd::Done;
}

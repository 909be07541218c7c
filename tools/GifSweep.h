#pragma once
// A sweep written as one animated GIF: its frames drawn a batch at a time on the worker threads, one
// frame a thread, and added to the GIF in order. The colour table starts with the colours of the
// first batch (a ColourCensus of them), so that it is exact whenever the whole sweep has at most 256
// colours, and a sweep with more keeps the colours its first frames use most.

#include <cstddef>
#include <functional>
#include <string>

#include "plot/PlotRequest.h"

// Sets frame's settings for the sweep's frame with this index.
using SetSweepFrame = std::function<void(std::size_t frame, PlotSettings& settings)>;

enum class GifSweepEnd
{
    Done,
    NoMemory, // a picture found no memory, or giflib failed
};

// The GIF of frames pictures of request's frame size, each shown for delay hundredths of a second,
// into gif. progress is told how many frames are done after each batch.
GifSweepEnd DrawGifSweep(const PlotRequest& request, std::size_t frames, const SetSweepFrame& setFrame, int delay,
                         const std::function<void(std::size_t done)>& progress, std::string& gif);

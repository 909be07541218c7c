#pragma once
// The frames of a sweep drawn on the worker threads as PNG files and handed over in order, in
// memory that does not grow with the threads or the frames: the threads share a few pictures, each
// held only while a frame is drawn into it and its rows are taken for encoding, and a frame is begun
// only while few frames drawn before it wait to be handed over.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "plot/PlotRequest.h"
#include "tools/AngleSweep.h"

enum class SweepEnd
{
    Done,     // every frame handed over
    Stopped,  // the hand-over asked to stop
    NoMemory, // a frame found no memory to be drawn or encoded in
};

// Hands over a frame, by its place in the sweep, as the bytes of its PNG file; false stops the sweep.
using TakeFrame = std::function<bool(std::size_t frame, const std::string& png)>;

// The pictures a sweep of pictures of this size draws into at once on this many threads: as many as
// fit in kSweepPictureBytes, one at least and one a thread at most.
int SweepPictures(int width, int height, int threads);

// Seven pictures of 3840 x 2160: enough that the threads seldom wait for one, since a frame spends
// more than half its time being encoded from its rows.
constexpr long long kSweepPictureBytes = 224LL << 20;

// The settings of frame `frame` of a sweep: the request's, changed where the frame differs.
using FrameSettings = std::function<void(std::size_t frame, PlotSettings& settings)>;

// Draws `frames` frames of the request, each with its settings as settingsOf makes them, and hands
// each to take in order on the calling thread, as below.
SweepEnd DrawSweep(const PlotRequest& request, std::size_t frames, const FrameSettings& settingsOf,
                   const TakeFrame& take);

// Draws the request at each angle, as its rotation or its inclination, and hands each frame to take
// in the angles' order on the calling thread, the one that writes and takes the ending signals,
// between the frames it draws itself. One frame alone is drawn with all the threads. After a stop or
// a want of memory no other frame is handed over. What a drawing throws is thrown here once the
// threads have stopped.
SweepEnd DrawSweep(const PlotRequest& request, SweptAngle angle, const std::vector<int>& angles, const TakeFrame& take);

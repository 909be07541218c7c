// A sweep's frames drawn on the worker threads: handed over in order on the calling thread, each the
// PNG file of its angle's picture drawn alone, whatever the threads and however few pictures they
// share.

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "device/RasterDC.h"
#include "image/PngEncoder.h"
#include "plot/PlotPicture.h"
#include "pool/WorkerPool.h"
#include "tools/SweepFrames.h"

namespace {

struct ThreadsFor
{
    explicit ThreadsFor(int threads) { WorkerPool::SetThreads(threads); }
    ~ThreadsFor() { WorkerPool::SetThreads(0); }
};

PlotRequest Request(int width, int height, bool hidden)
{
    PlotSettings settings;
    settings.hidden = hidden ? 1 : 0;
    PlotRequest request;
    std::string refused;
    EXPECT_TRUE(AcceptPlotSettings(settings, PlotFrame{LabelCorner::TopLeft, CSize{width, height}}, request, refused));
    return request;
}

// The file of the request at one angle, drawn alone in a fresh workspace.
std::string FileAt(PlotRequest request, SweptAngle angle, int degrees)
{
    (angle == SweptAngle::Rotation ? request.settings.rotation : request.settings.inclination) = degrees;
    RasterDC dc(request.frame.size.cx, request.frame.size.cy);
    DrawPlotPicture(dc, request);
    std::string png;
    EXPECT_TRUE(EncodePng(dc.Buffer(), png));
    return png;
}

} // namespace

TEST(SweepFrames, EachFrameIsItsAnglesPictureInOrderOnTheCallingThread)
{
    const struct
    {
        const char* name;
        int threads;
        int width;
        int height;
        bool hidden;
        SweptAngle angle;
        std::vector<int> angles;
    } cases[] = {
        {"one thread", 1, 320, 240, false, SweptAngle::Rotation, {0, 1, 2, 3, 4, 5}},
        {"one frame on three threads", 3, 320, 240, true, SweptAngle::Inclination, {30}},
        {"three threads", 3, 320, 240, true, SweptAngle::Inclination, {90, 80, 70, 60, 50, 40, 30, 20, 10, 0}},
        // Seven pictures of this size at once: the nine threads share them.
        {"nine threads, fewer pictures", 9, 3840, 2160, false, SweptAngle::Rotation,
         {0, 7, 14, 21, 28, 35, 42, 49, 56, 63, 70, 77, 84, 91, 98, 105}},
        // Three threads a picture draw: four wait until the frames are all taken.
        {"more threads than draw", 25, 3840, 2160, true, SweptAngle::Inclination,
         {5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 60, 65, 70, 75, 80, 85, 90, 85, 80, 75, 70, 65, 60}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ThreadsFor pool(c.threads);
        const PlotRequest request = Request(c.width, c.height, c.hidden);
        const std::thread::id caller = std::this_thread::get_id();
        std::vector<std::size_t> order;
        std::vector<std::string> files;
        int elsewhere = 0;
        const SweepEnd end = DrawSweep(request, c.angle, c.angles, [&](std::size_t frame, const std::string& png) {
            elsewhere += std::this_thread::get_id() != caller;
            order.push_back(frame);
            files.push_back(png);
            return true;
        });
        EXPECT_EQ(end, SweepEnd::Done);
        EXPECT_EQ(elsewhere, 0);
        ASSERT_EQ(files.size(), c.angles.size());
        for (std::size_t i = 0; i < c.angles.size(); ++i) {
            EXPECT_EQ(order[i], i);
            EXPECT_TRUE(files[i] == FileAt(request, c.angle, c.angles[i])) << "frame " << i;
        }
    }
}

TEST(SweepFrames, AStopHandsOverNoFrameAfterIt)
{
    for (const int threads : {1, 4}) {
        SCOPED_TRACE(std::to_string(threads) + " threads");
        const ThreadsFor pool(threads);
        const std::vector<int> angles{0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110};
        std::vector<std::size_t> handed;
        const SweepEnd end = DrawSweep(Request(200, 150, false), SweptAngle::Rotation, angles,
                                       [&](std::size_t frame, const std::string&) {
                                           handed.push_back(frame);
                                           return frame < 3;
                                       });
        EXPECT_EQ(end, SweepEnd::Stopped);
        EXPECT_EQ(handed, (std::vector<std::size_t>{0, 1, 2, 3}));
    }
}

// The pictures held at once bound a sweep's memory: 235 MB of them at most, whatever the threads.
TEST(SweepFrames, ThePicturesDrawnIntoAtOnceFitInTheirBytes)
{
    const struct
    {
        int width;
        int height;
        int threads;
        int pictures;
    } cases[] = {
        {3840, 2160, 15, 7}, {3840, 2160, 64, 7}, {3840, 2160, 2, 2}, {3840, 2160, 1, 1},
        {7680, 4320, 15, 1}, {1920, 1080, 64, 28}, {800, 600, 15, 15},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SweepPictures(c.width, c.height, c.threads), c.pictures)
            << c.width << "x" << c.height << " on " << c.threads << " threads";
}

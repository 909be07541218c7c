#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "device/PixelBuffer.h"
#include "device/RasterDC.h"
#include "plot/Horizons.h"
#include "plot/LevelColour.h"
#include "tests/support/BufferPixels.h"
#include "tests/support/PlainSegmentWalk.h"
#include "tests/support/RecordingDC.h"
#include "tests/support/SurfaceLines.h"

namespace {

using Pixel = RecordingDC::Pixel;

const COLORREF kPen = RGB(10, 20, 30);

void ResetColumns(Horizons& horizons)
{
    horizons.Reset(0, Horizons::kColumns);
}

std::vector<Pixel> At(std::initializer_list<std::pair<int, int>> points)
{
    std::vector<Pixel> pixels;
    for (const auto& p : points)
        pixels.push_back(Pixel{p.first, p.second, kPen});
    return pixels;
}

struct Segment
{
    int x1, y1, x2, y2;
};

// The walk exactly as written: n + 2 visits, error sums passing n.
std::vector<std::pair<int, int>> ReferenceVisits(Segment s)
{
    std::vector<std::pair<int, int>> visits;
    PlainSegmentWalk(s.x1, s.y1, s.x2, s.y2, [&visits](std::int64_t x, std::int64_t y) {
        visits.emplace_back(static_cast<int>(x), static_cast<int>(y));
    });
    return visits;
}

bool Inside(CRect clip, int x, int y)
{
    return x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom;
}

// Segments about a device of 100 x 80 pixels, many running far outside it.
const Segment kSegments[] = {
    {-300, 40, 400, 41},  {50, -900, 51, 900},  {-1000, -1000, 1000, 1000}, {99, 79, 100, 80},
    {120, 10, -20, 60},   {30, 200, 31, -200},  {-5, -5, -5, -5},           {0, 0, 99, 0},
    {10, 79, 90, -700},   {-40, 90, 140, 85},   {25, -3000, 25, -1},        {70, 2000, 60, 3},
    {-2000, 31, 2000, 30}, {20, 30, 20, 30},    {1999, 7, -1999, 9},        {3, 500, 97, -500},
};

constexpr std::uint32_t kUntouched = 0x12345678u;

} // namespace

TEST(SurfacePlotLine, VisitsStartTwiceAndEndOnTheEndPoint)
{
    const struct
    {
        Segment segment;
        std::vector<Pixel> visits;
    } cases[] = {
        {{0, 0, 5, 2}, At({{0, 0}, {0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}, {5, 2}})},
        {{0, 0, 2, 5}, At({{0, 0}, {0, 0}, {0, 1}, {1, 2}, {1, 3}, {1, 4}, {2, 5}})},
        {{3, 3, 0, 1}, At({{3, 3}, {3, 3}, {2, 2}, {1, 2}, {0, 1}})},
        {{7, 9, 7, 9}, At({{7, 9}, {7, 9}})},
    };
    for (const auto& c : cases) {
        auto plot = std::make_unique<Horizons>();
        RecordingDC dc;
        DrawLine(&dc, c.segment.x1, c.segment.y1, c.segment.x2, c.segment.y2, 0, 3, kPen);
        EXPECT_EQ(dc.Pixels(), c.visits) << c.segment.x1 << "," << c.segment.y1 << " to " << c.segment.x2 << ","
                                         << c.segment.y2;

        // A column fresh from a reset shows every first visit, so the hidden drawer sets the same pixels.
        RecordingDC hiddenDC;
        ResetColumns(*plot);
        DrawLineHidden(*plot, &hiddenDC, c.segment.x1, c.segment.y1, c.segment.x2, c.segment.y2, 0, 3, kPen);
        EXPECT_EQ(hiddenDC.Pixels(), c.visits);
    }
}

TEST(SurfacePlotLine, LevelColourTable)
{
    const COLORREF expected[] = {0xC8C8, 0xFF, 0xFF00, 0xFF0000, 0xFFFFFF, 0xFF00FF, 0xFFFF00, 0xFFFF, 0, 0xC8C8};
    for (int level = 0; level <= 9; ++level) {
        auto plot = std::make_unique<Horizons>();
        RecordingDC byLevel;
        DrawLine(&byLevel, 0, 0, 3, 0, 1, level, kPen);
        RecordingDC byColour;
        DrawLine(&byColour, 0, 0, 3, 0, 0, level, kPen);
        for (const Pixel& p : byLevel.Pixels())
            EXPECT_EQ(p.colour, expected[level]) << "level " << level;
        for (const Pixel& p : byColour.Pixels())
            EXPECT_EQ(p.colour, kPen) << "level " << level;
    }
    EXPECT_EQ(LevelColour(-1), 0xC8C8u);
}

// Column 10 with its horizons at rows 100 and 200.
TEST(SurfacePlotLine, HiddenVisitsShowOnOrOutsideTheHorizons)
{
    const struct
    {
        Segment segment;
        std::vector<Pixel> shown;
        int top, bottom; // the horizons after the segment
    } cases[] = {
        // After its first visit the upper horizon is 50, and rows 51..60 lie inside the band.
        {{10, 50, 10, 60}, At({{10, 50}, {10, 50}}), 50, 200},
        // Upwards, each visit lowers the upper horizon by one row.
        {{10, 60, 10, 50},
         At({{10, 60}, {10, 60}, {10, 59}, {10, 58}, {10, 57}, {10, 56}, {10, 55}, {10, 54}, {10, 53}, {10, 52},
             {10, 51}, {10, 50}}),
         50, 200},
        {{10, 100, 10, 100}, At({{10, 100}, {10, 100}}), 100, 200},
        {{10, 200, 10, 200}, At({{10, 200}, {10, 200}}), 100, 200},
        {{10, 150, 10, 150}, {}, 100, 200},
        {{10, 190, 10, 210}, At({{10, 200}, {10, 201}, {10, 202}, {10, 203}, {10, 204}, {10, 205}, {10, 206},
                                 {10, 207}, {10, 208}, {10, 209}, {10, 210}}),
         100, 210},
    };
    for (const auto& c : cases) {
        auto plot = std::make_unique<Horizons>();
        ResetColumns(*plot);
        plot->m_nHorizonTop[10] = 100;
        plot->m_nHorizonBottom[10] = 200;
        RecordingDC dc;
        DrawLineHidden(*plot, &dc, c.segment.x1, c.segment.y1, c.segment.x2, c.segment.y2, 0, 0, kPen);
        EXPECT_EQ(dc.Pixels(), c.shown) << c.segment.y1 << " to " << c.segment.y2;
        EXPECT_EQ(plot->m_nHorizonTop[10], c.top);
        EXPECT_EQ(plot->m_nHorizonBottom[10], c.bottom);
    }
}

// Skipping what the device cannot show must leave every shown pixel, its order and colour as the
// full walk gives them, for both drawers, with segments running far outside the device.
TEST(SurfacePlotLine, ClippedWalksMatchTheFullWalk)
{
    const CRect clips[] = {{0, 0, 100, 80}, {20, 30, 21, 31}, {-50, -40, 50, 40}, {0, 0, 0, 0}, {5, 5, 3, 3}};
    for (const CRect& clip : clips) {
        auto plot = std::make_unique<Horizons>();
        ResetColumns(*plot);
        RecordingDC plainDC(clip);
        RecordingDC hiddenDC(clip);
        std::vector<Pixel> plainExpected;
        std::vector<Pixel> hiddenExpected;
        std::map<int, std::pair<int, int>> horizons; // column -> (top, bottom)
        int level = 0;
        for (const Segment& s : kSegments) {
            ++level;
            const COLORREF pen = LevelColour(level);
            DrawLine(&plainDC, s.x1, s.y1, s.x2, s.y2, 1, level, kPen);
            DrawLineHidden(*plot, &hiddenDC, s.x1, s.y1, s.x2, s.y2, 1, level, kPen);
            for (const auto& v : ReferenceVisits(s)) {
                if (Inside(clip, v.first, v.second))
                    plainExpected.push_back(Pixel{v.first, v.second, pen});
                auto it = horizons.emplace(v.first, std::make_pair(Horizons::kFreshTop, Horizons::kFreshBottom)).first;
                int& top = it->second.first;
                int& bottom = it->second.second;
                top = std::min(top, v.second);
                bottom = std::max(bottom, v.second);
                // Columns beyond the horizons' storage are skipped: no client reaches them.
                const bool held = v.first >= 0 && v.first < Horizons::kColumns;
                if ((v.second <= top || v.second >= bottom) && held && Inside(clip, v.first, v.second))
                    hiddenExpected.push_back(Pixel{v.first, v.second, pen});
            }
        }
        EXPECT_EQ(plainDC.Pixels(), plainExpected) << "clip " << clip.left << "," << clip.top;
        EXPECT_EQ(hiddenDC.Pixels(), hiddenExpected) << "clip " << clip.left << "," << clip.top;
    }
}

// Segments between ends anywhere in the int range cost only the pixels the device shows.
TEST(SurfacePlotLine, SegmentsAcrossTheWholeIntRange)
{
    const CRect clip{0, 0, 800, 600};
    auto plot = std::make_unique<Horizons>();
    ResetColumns(*plot);

    RecordingDC diagonal(clip);
    DrawLine(&diagonal, INT_MIN, INT_MIN, INT_MAX, INT_MAX, 0, 0, kPen);
    const std::vector<Pixel> pixels = diagonal.Pixels();
    ASSERT_EQ(pixels.size(), 600u);
    for (int k = 0; k < 600; ++k)
        EXPECT_EQ(pixels[k], (Pixel{k, k, kPen}));

    // A vertical line from far above to far below: in the device it shows from row 0 down, as the
    // band it left above the device hides nothing below row 0 of a fresh column.
    RecordingDC vertical(clip);
    DrawLineHidden(*plot, &vertical, 400, INT_MIN, 400, INT_MAX, 0, 0, kPen);
    ASSERT_EQ(vertical.Pixels().size(), 600u);
    EXPECT_EQ(plot->m_nHorizonTop[400], INT_MIN);
    EXPECT_EQ(plot->m_nHorizonBottom[400], INT_MAX);

    // The band now covers every row of column 400, so the same line again shows nothing.
    RecordingDC again(clip);
    DrawLineHidden(*plot, &again, 400, 5, 400, 500, 0, 0, kPen);
    EXPECT_TRUE(again.Pixels().empty());

    RecordingDC across(clip);
    DrawLineHidden(*plot, &across, INT_MAX, 300, INT_MIN, 301, 0, 0, kPen);
    EXPECT_EQ(across.Pixels().size(), 799u) << "every column but the covered one";
}

// A raster device offers its pixel buffer, and the drawers store into it instead of calling
// SetPixel. After every segment the buffer must hold what the calls would have set, in their order,
// and the horizons must stand where the calls left them.
TEST(SurfacePlotLine, StoresIntoABufferAsTheCallsWouldSet)
{
    const std::pair<int, int> sizes[] = {{100, 80}, {1, 1}, {0, 0}, {7, 300}, {300, 2}};
    for (const auto& size : sizes) {
        for (const bool hidden : {false, true}) {
            auto direct = std::make_unique<Horizons>();
            auto called = std::make_unique<Horizons>();
            ResetColumns(*direct);
            ResetColumns(*called);
            RasterDC buffer(size.first, size.second);
            buffer.FillSolidRect(0, 0, size.first, size.second, kUntouched);
            RasterDC painted(size.first, size.second);
            painted.FillSolidRect(0, 0, size.first, size.second, kUntouched);
            RecordingDC calls(CRect{0, 0, size.first, size.second});
            ASSERT_EQ(buffer.DirectPixels(), &buffer.Buffer());

            int level = 0;
            std::size_t replayed = 0;
            for (const Segment& s : kSegments) {
                ++level;
                if (hidden) {
                    DrawLineHidden(*direct, &buffer, s.x1, s.y1, s.x2, s.y2, 1, level, kPen);
                    DrawLineHidden(*called, &calls, s.x1, s.y1, s.x2, s.y2, 1, level, kPen);
                } else {
                    DrawLine(&buffer, s.x1, s.y1, s.x2, s.y2, 1, level, kPen);
                    DrawLine(&calls, s.x1, s.y1, s.x2, s.y2, 1, level, kPen);
                }
                const std::vector<Pixel> pixels = calls.Pixels();
                for (; replayed < pixels.size(); ++replayed)
                    painted.SetPixel(pixels[replayed].x, pixels[replayed].y, pixels[replayed].colour);
                ASSERT_EQ(PixelsOf(buffer.Buffer()), PixelsOf(painted.Buffer()))
                    << size.first << "x" << size.second << (hidden ? " hidden" : " plain") << ", segment " << level;
                ASSERT_TRUE(std::equal(std::begin(direct->m_nHorizonTop), std::end(direct->m_nHorizonTop),
                                       std::begin(called->m_nHorizonTop)));
                ASSERT_TRUE(std::equal(std::begin(direct->m_nHorizonBottom), std::end(direct->m_nHorizonBottom),
                                       std::begin(called->m_nHorizonBottom)));
            }
            if (size.first >= 100 && size.second >= 80) {
                EXPECT_GT(replayed, 200u) << "the segments cross the device";
            }
        }
    }
}

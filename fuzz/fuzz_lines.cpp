// The two line drawers against the plain walk they shortcut: n + 2 visits from the start point, an
// error sum per axis, every visit set (or, against the floating horizons, set when on or outside them).
// The drawers skip what the device's clip box leaves out and leap over runs of rows off the device;
// on the device they must set exactly the pixels of the plain walk, in its order, and leave the
// horizons of every column they may touch as the plain walk would. When the device is a pixel buffer
// they store into it instead of calling SetPixel, and it must end as those calls would leave it.

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>
#include <vector>

#include "device/PixelBuffer.h"
#include "device/RasterDC.h"
#include "fuzz/FuzzCheck.h"
#include "plot/Horizons.h"
#include "plot/LevelColour.h"
#include "tests/support/PlainSegmentWalk.h"
#include "tests/support/RecordingDC.h"
#include "tests/support/SurfaceLines.h"

namespace {

// Longest segment walked plainly; longer ones are only checked to stay inside the clip box.
constexpr std::int64_t kLongestPlainWalk = 1 << 17;

std::int32_t ClampToInt(std::int64_t value)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

struct Segment
{
    std::int32_t x1, y1, x2, y2;
};

// Mostly near the clip box, so that segments cross its edges; sometimes anywhere in the int range.
std::int32_t Coordinate(FuzzedDataProvider& provider, std::int64_t near)
{
    if (provider.ConsumeIntegralInRange(0, 7) == 0)
        return provider.ConsumeIntegral<std::int32_t>();
    return ClampToInt(near + provider.ConsumeIntegralInRange(-70000, 70000));
}

// Largest side of a device that is a pixel buffer.
constexpr int kLargestBuffer = 1024;

struct Device
{
    CRect clip;
    bool buffer; // a pixel buffer at the origin, as large as the clip box
};

// Mostly a device of ordinary size about the horizons' columns; sometimes anywhere in the int range, even
// empty or inside out; sometimes a pixel buffer. Never wider or higher than a plain walk, which bounds the
// pixels any segment sets.
Device ChooseDevice(FuzzedDataProvider& provider)
{
    const int kind = provider.ConsumeIntegralInRange(0, 15);
    const bool anywhere = kind == 0;
    const bool buffer = kind >= 1 && kind <= 4;
    const int left = anywhere ? provider.ConsumeIntegral<int>() : provider.ConsumeIntegralInRange(-2000, 9000);
    const int top = anywhere ? provider.ConsumeIntegral<int>() : provider.ConsumeIntegralInRange(-2000, 6000);
    const int largest = anywhere ? static_cast<int>(kLongestPlainWalk) : 2000;
    const int width = provider.ConsumeIntegralInRange(anywhere ? -8 : 0, largest);
    const int height = provider.ConsumeIntegralInRange(anywhere ? -8 : 0, largest);
    if (buffer)
        return Device{CRect{0, 0, std::min(width, kLargestBuffer), std::min(height, kLargestBuffer)}, true};
    return Device{CRect{left, top, ClampToInt(std::int64_t{left} + width), ClampToInt(std::int64_t{top} + height)},
                  false};
}

constexpr std::uint32_t kUntouched = 0x12345678u;

bool Inside(const CRect& clip, std::int64_t x, std::int64_t y)
{
    return x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider provider(data, size);
    const Device device = ChooseDevice(provider);
    const CRect& clip = device.clip;
    const bool hidden = provider.ConsumeBool();
    const int levelColour = provider.ConsumeIntegralInRange(-1, 1);
    const int level = provider.ConsumeIntegralInRange(-1, 9);
    const COLORREF colour = provider.ConsumeIntegral<COLORREF>();
    Segment s{};
    s.x1 = Coordinate(provider, clip.left);
    s.y1 = Coordinate(provider, clip.top);
    s.x2 = Coordinate(provider, s.x1);
    s.y2 = Coordinate(provider, s.y1);

    // The horizons as earlier segments of a pass might have left them: reset, or a band per column.
    static const std::unique_ptr<Horizons> horizons(new Horizons);
    const int bandFrom = provider.ConsumeIntegralInRange(-1000, 9000);
    const std::uint32_t bandSeed = provider.ConsumeIntegral<std::uint32_t>();
    for (int x = 0; x < Horizons::kColumns; ++x) {
        horizons->m_nHorizonTop[x] = Horizons::kFreshTop;
        horizons->m_nHorizonBottom[x] = Horizons::kFreshBottom;
        if (x >= bandFrom && x < bandFrom + 2048 && bandSeed != 0) {
            const std::uint32_t mix = (static_cast<std::uint32_t>(x) * 2654435761u) ^ bandSeed;
            const std::int32_t top = static_cast<std::int32_t>(mix % 6000) - 1000;
            horizons->m_nHorizonTop[x] = top;
            horizons->m_nHorizonBottom[x] = top + static_cast<std::int32_t>((mix >> 13) % 3000);
        }
    }
    const std::vector<std::int32_t> topBefore(horizons->m_nHorizonTop, horizons->m_nHorizonTop + Horizons::kColumns);
    const std::vector<std::int32_t> bottomBefore(horizons->m_nHorizonBottom,
                                                 horizons->m_nHorizonBottom + Horizons::kColumns);

    RecordingDC dc(clip);
    if (hidden)
        DrawLineHidden(*horizons, &dc, s.x1, s.y1, s.x2, s.y2, levelColour, level, colour);
    else
        DrawLine(&dc, s.x1, s.y1, s.x2, s.y2, levelColour, level, colour);
    const std::vector<RecordingDC::Pixel> drawn = dc.Pixels();
    const COLORREF pen = levelColour != 0 ? LevelColour(level) : colour;
    for (const RecordingDC::Pixel& pixel : drawn)
        Require(Inside(clip, pixel.x, pixel.y) && pixel.colour == pen, "pixels in the clip box, in the segment's colour");

    if (device.buffer) {
        const int width = clip.right;
        const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(clip.bottom);
        static std::vector<std::uint32_t> stored;
        static std::vector<std::uint32_t> expected;
        stored.assign(pixels, kUntouched);
        expected.assign(pixels, kUntouched);
        for (const RecordingDC::Pixel& pixel : drawn) {
            const std::size_t at = static_cast<std::size_t>(pixel.y) * static_cast<std::size_t>(width);
            expected[at + static_cast<std::size_t>(pixel.x)] = PixelOf(pixel.colour);
        }

        static const std::unique_ptr<Horizons> storing(new Horizons);
        std::copy(topBefore.begin(), topBefore.end(), storing->m_nHorizonTop);
        std::copy(bottomBefore.begin(), bottomBefore.end(), storing->m_nHorizonBottom);
        PixelBuffer buffer(stored.data(), width, clip.bottom, width);
        RasterDC raster(buffer);
        if (hidden)
            DrawLineHidden(*storing, &raster, s.x1, s.y1, s.x2, s.y2, levelColour, level, colour);
        else
            DrawLine(&raster, s.x1, s.y1, s.x2, s.y2, levelColour, level, colour);
        Require(stored == expected, "a pixel buffer as the SetPixel calls leave it");
        Require(std::equal(horizons->m_nHorizonTop, horizons->m_nHorizonTop + Horizons::kColumns,
                           storing->m_nHorizonTop) &&
                    std::equal(horizons->m_nHorizonBottom, horizons->m_nHorizonBottom + Horizons::kColumns,
                               storing->m_nHorizonBottom),
                "the horizons as the SetPixel calls leave them");
    }

    const std::int64_t n = std::max(std::abs(std::int64_t{s.x2} - s.x1), std::abs(std::int64_t{s.y2} - s.y1));
    if (n > kLongestPlainWalk)
        return 0;

    std::vector<RecordingDC::Pixel> expected;
    std::vector<std::int32_t> top = topBefore, bottom = bottomBefore;
    const std::int64_t firstColumn = std::max<std::int64_t>(clip.left, 0);
    // A device with no rows shows nothing, so no horizon matters to it.
    const std::int64_t lastColumn = clip.top >= clip.bottom
                                        ? firstColumn - 1
                                        : std::min<std::int64_t>(std::int64_t{clip.right} - 1,
                                                                 Horizons::kColumns - 1);
    PlainSegmentWalk(s.x1, s.y1, s.x2, s.y2, [&](std::int64_t x, std::int64_t y) {
        const RecordingDC::Pixel pixel{static_cast<int>(x), static_cast<int>(y), pen};
        if (!hidden) {
            if (Inside(clip, x, y))
                expected.push_back(pixel);
            return;
        }
        if (x < firstColumn || x > lastColumn)
            return;
        const auto column = static_cast<std::size_t>(x);
        top[column] = std::min<std::int32_t>(top[column], static_cast<std::int32_t>(y));
        bottom[column] = std::max<std::int32_t>(bottom[column], static_cast<std::int32_t>(y));
        if ((y <= top[column] || y >= bottom[column]) && Inside(clip, x, y))
            expected.push_back(pixel);
    });
    Require(drawn == expected, "on the device, the pixels of the plain walk in its order");
    if (hidden)
        Require(std::equal(top.begin(), top.end(), horizons->m_nHorizonTop) &&
                    std::equal(bottom.begin(), bottom.end(), horizons->m_nHorizonBottom),
                "the horizons of the plain walk");
    return 0;
}

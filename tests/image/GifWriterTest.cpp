// Animated GIF files of frames: read back with giflib's own decoder, and by ImageMagick's identify.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "device/RasterDC.h"
#include "image/ColourCensus.h"
#include "image/GifWriter.h"
#include "io/FileWrite.h"
#include "plot/PlotPicture.h"
#include "tests/support/GifFrames.h"
#include "tests/support/RunProgram.h"
#include "tests/support/ScratchFolder.h"

namespace {

// Draws small animations, encodes them in memory and checks what a GIF decoder shows after each
// frame against the pictures that went in. MakeFrames builds the pictures through a FrameMaker,
// Encode passes them in order to one GifWriter and finishes it, and DecodeGif turns the bytes back
// into screens, which Mismatch or the two distance helpers compare with the pictures. Colours are
// compared on their low 24 bits. Noise is a generator with its state held by the caller, so a
// fixed seed gives the same picture on each run. The later tests cover an outside reader, refused
// input and the conversion of frame rates.
std::uint32_t Noise(std::uint32_t& state)
{
    state = state * 1664525u + 1013904223u;
    return state >> 8;
}

// Frame k of an animation, drawn into picture.
using FrameMaker = std::function<void(PixelBuffer& picture, int k)>;

// The maker draws straight into the element just added, and the reference it gets is good only for
// that call, since the vector may move its elements as it grows. A maker that leaves pixels alone
// keeps what a new PixelBuffer holds there.
std::vector<PixelBuffer> MakeFrames(int width, int height, int count, const FrameMaker& make)
{
    std::vector<PixelBuffer> frames;
    for (int k = 0; k < count; ++k) {
        frames.emplace_back(width, height);
        make(frames.back(), k);
    }
    return frames;
}

// Needs at least one frame, because the first one gives the writer its size. The checks are EXPECT
// and not ASSERT, since googletest's fatal checks work only in functions that return void; a
// refused frame is therefore reported and the encoding goes on.
std::string Encode(const std::vector<PixelBuffer>& frames, int delay, GifPalette palette = GifPalette())
{
    GifWriter writer(frames.front().Width(), frames.front().Height(), delay, std::move(palette));
    for (const PixelBuffer& frame : frames)
        EXPECT_TRUE(writer.AddFrame(frame));
    std::string gif;
    EXPECT_TRUE(writer.Finish(gif));
    return gif;
}

// Empty when the screen shown after a frame is the picture, else where it first is not.
std::string Mismatch(const PixelBuffer& picture, const GifFrames& decoded, std::size_t k)
{
    // The sizes must agree before any pixel is read: the index into the shown screen is worked out
    // from the picture's width, so another size would compare the wrong pixels or run past the
    // end.
    if (decoded.width != picture.Width() || decoded.height != picture.Height())
        return "a screen of " + std::to_string(decoded.width) + "x" + std::to_string(decoded.height);
    if (k >= decoded.frames.size())
        return "no frame " + std::to_string(k);
    const std::vector<std::uint32_t>& shown = decoded.frames[k].shown;
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            const std::uint32_t got = shown[static_cast<std::size_t>(y) * picture.Width() + x];
            // Only the picture's side is masked, so a decoded colour with anything in its top byte
            // counts as a mismatch.
            if (got != (picture.Pixel(x, y) & 0x00FFFFFFu)) {
                std::ostringstream out;
                out << "frame " << k << " pixel (" << x << ", " << y << ") is " << std::hex << got << ", not "
                    << (picture.Pixel(x, y) & 0x00FFFFFFu);
                return out.str();
            }
        }
    }
    return std::string();
}

// Squares keep the order of true distances without a root. For 0x102030 and 0x112233 the channels
// differ by 1, 2 and 3, which gives 1 + 4 + 9 = 14. The largest sum, black against white, is 3 *
// 255 * 255 = 195075, well within an int.
int SquaredDistance(std::uint32_t a, std::uint32_t b)
{
    int sum = 0;
    for (const int shift : {16, 8, 0}) {
        const int d = static_cast<int>((a >> shift) & 0xFFu) - static_cast<int>((b >> shift) & 0xFFu);
        sum += d * d;
    }
    return sum;
}

// The largest gap in any one channel, where SquaredDistance adds all three up: 0x102030 and
// 0x112233 give 3. The bounds in the tests are stated per channel, so they are checked with this
// one.
int ChannelDifference(std::uint32_t a, std::uint32_t b)
{
    int most = 0;
    for (const int shift : {16, 8, 0}) {
        const int d = static_cast<int>((a >> shift) & 0xFFu) - static_cast<int>((b >> shift) & 0xFFu);
        most = std::max(most, d < 0 ? -d : d);
    }
    return most;
}

// Counts after the top byte is masked off, so two pixels that differ only there are one colour.
std::size_t DistinctColours(const PixelBuffer& picture)
{
    std::set<std::uint32_t> colours;
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            colours.insert(picture.Pixel(x, y) & 0x00FFFFFFu);
    return colours.size();
}

// The plot draws on a device of its own, so the picture is drawn in a RasterDC of the same size
// and copied over pixel by pixel. The whole picture is overwritten.
void DrawSurface(PixelBuffer& picture, PlotSettings settings)
{
    RasterDC dc(picture.Width(), picture.Height());
    DrawPlotPicture(dc, PlotRequest{settings, PlotFrame{LabelCorner::BottomRight,
                                                        CSize{picture.Width(), picture.Height()}}});
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            picture.Row(y)[x] = dc.Buffer().Pixel(x, y);
}

} // namespace

TEST(GifWriter, DecodesToEveryFrameWhereTheyHoldAtMost256Colours)
{
    PlotSettings wire;
    wire.hidden = 1;
    PlotSettings filled = wire;
    filled.fill = true;
    filled.axes = true;
    // All 256 entries of the scale, with the ground and the lines: a full table.
    PlotSettings viridis = filled;
    viridis.lines = false;
    viridis.colourScale = ColourScale::Viridis;
    viridis.domain = PlotDomain{-10, 10, -10, 10, 200, 200};
    const struct Case
    {
        const char* name;
        int width;
        int height;
        int frames;
        FrameMaker make;
    } cases[] = {
        {"one pixel", 1, 1, 1, [](PixelBuffer& p, int) { p.Row(0)[0] = 0xFF123456u; }},
        {"frames alike", 40, 30, 3,
         [](PixelBuffer& p, int) {
             // The seed starts afresh for each frame, which is what makes the three frames equal.
             // The factor's channels times 15 are 225, 165 and 105, so none carries into the next.
             std::uint32_t state = 5;
             for (int y = 0; y < p.Height(); ++y)
                 for (int x = 0; x < p.Width(); ++x)
                     p.Row(y)[x] = 0xFF000000u | (Noise(state) % 16) * 0x0F0B07u;
         }},
        {"a square moves over a still line", 64, 48, 10,
         [](PixelBuffer& p, int k) {
             for (int x = 0; x < p.Width(); ++x)
                 p.Row(40)[x] = 0xFFFFFFFFu;
             // In the last frame, k = 9, the square covers columns 45 to 51 and rows 27 to 31:
             // inside the 64x48 picture and clear of the line at row 40.
             for (int y = 0; y < 5; ++y)
                 for (int x = 0; x < 7; ++x)
                     p.Row(k * 3 + y)[k * 5 + x] = 0xFF20C040u;
         }},
        // The table is filled as the colours come: the last quarter of them only in the last frame.
        {"256 colours, the last ones late", 32, 32, 4,
         [](PixelBuffer& p, int k) {
             // Frame k cycles through 64 * (k + 1) numbers, so 64, 128, 192 and then 256 colours.
             // The factor is odd, so distinct numbers stay distinct in the low 24 bits.
             for (int i = 0; i < 32 * 32; ++i)
                 p.Row(i / 32)[i % 32] = static_cast<std::uint32_t>(i % (64 * (k + 1))) * 0x9E3779u & 0x00FFFFFFu;
         }},
        {"every frame its own runs", 53, 21, 5,
         [](PixelBuffer& p, int k) {
             // Another seed for each frame gives each its own runs, while the colours still come
             // from the same 200, so that all five frames together fit one table.
             std::uint32_t state = 11 + static_cast<std::uint32_t>(k);
             std::uint32_t colour = 0;
             int run = 0;
             for (int y = 0; y < p.Height(); ++y)
                 for (int x = 0; x < p.Width(); ++x) {
                     // A drawn length r gives r + 1 pixels, because the pixel that starts the run
                     // is not counted: 1 to 12 pixels. The count lives outside both loops, so a
                     // run may go on into the next row.
                     if (run-- <= 0) {
                         colour = (Noise(state) % 200) * 0x010305u;
                         run = static_cast<int>(Noise(state) % 12);
                     }
                     p.Row(y)[x] = colour;
                 }
         }},
        {"the top byte is no part of the colour", 9, 4, 2,
         [](PixelBuffer& p, int k) {
             // The top byte alternates from pixel to pixel and swaps from frame to frame, while
             // the colour stays 0xABCDEF throughout.
             for (int i = 0; i < 36; ++i)
                 p.Row(i / 9)[i % 9] = ((i + k) % 2 ? 0xFF000000u : 0x3C000000u) | 0x00ABCDEFu;
         }},
        {"a turn of the surface", 160, 120, 6,
         [wire](PixelBuffer& p, int k) {
             PlotSettings settings = wire;
             settings.rotation = 10 * k;
             DrawSurface(p, settings);
         }},
        {"a turn of the filled surface with its axes", 160, 120, 4,
         [filled](PixelBuffer& p, int k) {
             PlotSettings settings = filled;
             settings.rotation = 30 + 15 * k;
             DrawSurface(p, settings);
         }},
        {"a turn of the surface filled on the continuous scale", 640, 480, 3,
         [viridis](PixelBuffer& p, int k) {
             PlotSettings settings = viridis;
             settings.rotation = 40 + 20 * k;
             DrawSurface(p, settings);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<PixelBuffer> frames = MakeFrames(c.width, c.height, c.frames, c.make);
        const GifFrames decoded = DecodeGif(Encode(frames, 4));
        ASSERT_EQ(decoded.error, "");
        // Fatal, because the loop below pairs the frames by index.
        ASSERT_EQ(decoded.frames.size(), frames.size());
        for (std::size_t k = 0; k < frames.size(); ++k) {
            const std::string mismatch = Mismatch(frames[k], decoded, k);
            EXPECT_EQ(mismatch, "");
        }
    }
}

TEST(GifWriter, TheAnimationRepeatsWithoutEndAndEveryFrameHasTheDelay)
{
    const std::vector<PixelBuffer> frames = MakeFrames(12, 8, 3, [](PixelBuffer& p, int k) {
        // One white pixel further down the diagonal in each frame, so that no frame equals the one
        // before.
        p.Row(k)[k] = 0xFFFFFFFFu;
    });
    // 0 and 65535 are the ends of the 16-bit field in which a GIF keeps a delay.
    for (const int delay : {0, 4, 7, 65535}) {
        SCOPED_TRACE(delay);
        const GifFrames decoded = DecodeGif(Encode(frames, delay));
        ASSERT_EQ(decoded.error, "");
        // A repeat count of 0 means without end in a GIF's looping extension.
        EXPECT_EQ(decoded.repeats, 0);
        EXPECT_EQ(decoded.table.size(), 256u);
        ASSERT_EQ(decoded.frames.size(), 3u);
        for (const GifFrame& frame : decoded.frames) {
            EXPECT_EQ(frame.delay, delay);
            // Each frame must be left standing, since the next may store just a rectangle and
            // relies on the rest of the screen.
            EXPECT_EQ(frame.disposal, DISPOSE_DO_NOT);
            EXPECT_EQ(frame.transparent, NO_TRANSPARENT_COLOR);
        }
    }
}

TEST(GifWriter, AFrameStoresOnlyTheRectangleThatChanged)
{
    std::vector<PixelBuffer> frames = MakeFrames(20, 16, 4, [](PixelBuffer& p, int) {
        // The same seed for each frame makes all four equal until the edits below. The noise is
        // black or a shade of pure red up to 0xCC0000, so the white, blue and green written later
        // are sure to be changes.
        std::uint32_t state = 3;
        for (int y = 0; y < p.Height(); ++y)
            for (int x = 0; x < p.Width(); ++x)
                p.Row(y)[x] = (Noise(state) % 5) * 0x330000u;
    });
    frames[1].Row(7)[5] = 0x00FFFFFFu;
    // Frames 2 and 3 keep frame 1's white pixel; without this it would change back and count as a
    // change of its own.
    for (int k = 2; k < 4; ++k)
        frames[k].Row(7)[5] = 0x00FFFFFFu;
    for (int k = 2; k < 4; ++k) {
        frames[k].Row(3)[2] = 0x000000FFu;
        frames[k].Row(12)[17] = 0x0000FF00u;
    }
    const GifFrames decoded = DecodeGif(Encode(frames, 4));
    ASSERT_EQ(decoded.error, "");
    ASSERT_EQ(decoded.frames.size(), 4u);
    const struct
    {
        // Frame 2 changes at (2, 3) and (17, 12), so the rectangle around both is 17 - 2 + 1 = 16
        // wide and 12 - 3 + 1 = 10 high. Frame 3 equals frame 2 and is still stored, as a single
        // pixel in the corner, which keeps its place and its delay.
        int left, top, width, height;
    } expected[] = {{0, 0, 20, 16}, {5, 7, 1, 1}, {2, 3, 16, 10}, {0, 0, 1, 1}};
    for (std::size_t k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(decoded.frames[k].left, expected[k].left);
        EXPECT_EQ(decoded.frames[k].top, expected[k].top);
        EXPECT_EQ(decoded.frames[k].width, expected[k].width);
        EXPECT_EQ(decoded.frames[k].height, expected[k].height);
        EXPECT_EQ(Mismatch(frames[k], decoded, k), "");
    }
}

// A lit ball with a grid of lines over it on a black ground: a few thousand colours that change
// smoothly, and two that are few pixels (the lines) or far from the rest.
void DrawLitBall(PixelBuffer& p, int)
{
    for (int y = 0; y < p.Height(); ++y) {
        for (int x = 0; x < p.Width(); ++x) {
            const int dx = x - p.Width() / 2;
            const int dy = y - p.Height() / 2;
            // The squared distance from the centre, in units of a radius of 110 pixels: below 1 is
            // on the ball, and from there on the ground stays black.
            const double r2 = (dx * dx + dy * dy) / (110.0 * 110.0);
            std::uint32_t colour = 0;
            if (x % 16 == 0 || y % 16 == 0) {
                colour = 0x00FFFFFFu;
            } else if (r2 < 1) {
                // The root is the height of a unit ball above the point, so the shade falls from 1
                // at the centre to near 0.3 at the rim. At (161, 121), just off the centre, it is
                // about 0.99994, and the channels 160, 161 and 160 are cut to 159, 160 and 159.
                const double shade = 0.3 + 0.7 * std::sqrt(1 - r2);
                colour = static_cast<std::uint32_t>(shade * (80 + x / 2)) << 16 |
                         static_cast<std::uint32_t>(shade * (40 + y)) << 8 |
                         static_cast<std::uint32_t>(shade * (200 - x / 4));
            }
            p.Row(y)[x] = colour;
        }
    }
}

// Beyond 256 colours every pixel shows the table's entry nearest to it, and a table chosen from the
// frames by the census keeps that near. A gradient over two channels, evenly spread, is cut into
// 256 boxes 16 values wide each way, so no channel is more than 8 off. On the lit ball, no channel
// is more than 12 off, and the lines and the ground keep their colours exactly.
TEST(GifWriter, AFrameOfMoreThan256ColoursShowsTheNearestEntries)
{
    const struct Case
    {
        const char* name;
        int width;
        int height;
        FrameMaker make;
        bool census;
        int bound; // the most a channel may be off; -1: nearest entry only
    } cases[] = {
        {"a gradient, colours chosen from it", 256, 256,
         [](PixelBuffer& p, int) {
             for (int y = 0; y < 256; ++y)
                 for (int x = 0; x < 256; ++x)
                     p.Row(y)[x] = static_cast<std::uint32_t>(x << 16 | y << 8 | 0x80);
         },
         true, 8},
        {"a lit ball, colours chosen from it", 320, 240, DrawLitBall, true, 12},
        {"a gradient, the table filled as colours come", 256, 256,
         [](PixelBuffer& p, int) {
             // The first row alone has 256 colours, all without red, while red rises to 255
             // further down. A table filled in order of arrival can be far off there, so this case
             // has no bound.
             for (int y = 0; y < 256; ++y)
                 for (int x = 0; x < 256; ++x)
                     p.Row(y)[x] = static_cast<std::uint32_t>(y << 16 | x << 8 | (x ^ y));
         },
         false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<PixelBuffer> frames = MakeFrames(c.width, c.height, 1, c.make);
        // Guards the test itself: with 256 colours or fewer the table could hold them all and
        // nothing would need a nearest entry.
        ASSERT_GT(DistinctColours(frames[0]), 256u);
        // Left as it is, the palette starts without chosen colours; with a census it is built from
        // the very frame to be encoded, before the writer exists.
        GifPalette palette;
        if (c.census) {
            ColourCensus census;
            census.Add(frames[0]);
            palette = GifPalette(census.Palette());
        }
        const GifFrames decoded = DecodeGif(Encode(frames, 4, std::move(palette)));
        ASSERT_EQ(decoded.error, "");
        ASSERT_EQ(decoded.frames.size(), 1u);
        ASSERT_EQ(decoded.table.size(), 256u);
        int worst = 0;
        int farther = 0;
        int blackOrWhiteChanged = 0;
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                const std::uint32_t wanted = frames[0].Pixel(x, y) & 0x00FFFFFFu;
                const std::uint32_t shown = decoded.frames[0].shown[static_cast<std::size_t>(y) * c.width + x];
                worst = std::max(worst, ChannelDifference(wanted, shown));
                // Adds one for each pair of a pixel and a nearer entry, so one badly matched pixel
                // can count many times. The comparison is strict, which lets the writer pick
                // either of two entries equally near.
                for (const std::uint32_t entry : decoded.table)
                    farther += SquaredDistance(wanted, entry) < SquaredDistance(wanted, shown);
                blackOrWhiteChanged += (wanted == 0 || wanted == 0x00FFFFFFu) && shown != wanted;
            }
        }
        EXPECT_EQ(farther, 0) << "pixels shown in a colour farther than an entry of the table";
        if (c.bound >= 0) {
            EXPECT_LE(worst, c.bound);
            EXPECT_EQ(blackOrWhiteChanged, 0);
        }
    }
}

TEST(GifWriter, IdentifyCountsTheFramesAtTheirSize)
{
    const std::vector<PixelBuffer> frames = MakeFrames(80, 60, 7, [](PixelBuffer& p, int k) {
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x)
                p.Row(20 + y)[k * 9 + x] = 0xFFE0A010u;
    });
    ScratchFolder folder;
    ASSERT_TRUE(folder.Valid());
    const std::string path = folder.Path("sweep.gif");
    WriteError error;
    ASSERT_TRUE(WriteFileContents(path, Encode(frames, 6), error)) << WriteErrorReason(error);
    // %W and %H are the size of the whole canvas, not of the rectangle a frame stores, and %T is
    // the delay in hundredths. The doubled backslash hands identify a literal \n, which it turns
    // into a line end after each frame.
    const ProgramRun run = RunProgram(QUELT_IDENTIFY, {"-format", "%W %H %T\\n", path});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::string expected;
    for (int k = 0; k < 7; ++k)
        expected += "80 60 6\n";
    EXPECT_EQ(run.out, expected);
}

TEST(GifWriter, AWriterThatCannotWriteSaysSoAndMakesNoFile)
{
    const PixelBuffer frame(10, 10);
    const PixelBuffer other(10, 11);
    const struct Case
    {
        const char* name;
        int width;
        int height;
        int delay;
        // Pointers to the two buffers above, which must outlive the table. In the last case a
        // frame of the right size follows the wrong one, to show that the writer does not recover.
        std::vector<const PixelBuffer*> frames;
    } cases[] = {
        {"no frame", 10, 10, 4, {}},
        {"no width", 0, 10, 4, {&frame}},
        {"a height beyond a GIF's", 10, 65536, 4, {&frame}},
        {"a delay below nothing", 10, 10, -1, {&frame}},
        {"a delay beyond a GIF's", 10, 10, 65536, {&frame}},
        {"a frame of another size", 10, 10, 4, {&frame, &other, &frame}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GifWriter writer(c.width, c.height, c.delay);
        bool allAdded = true;
        // AddFrame stands on the left of && so that it is called for each frame, even after one
        // was refused.
        for (const PixelBuffer* f : c.frames)
            allAdded = writer.AddFrame(*f) && allAdded;
        // Without frames nothing can be refused early, so that case shows its failure in Finish
        // alone.
        EXPECT_TRUE(c.frames.empty() || !allAdded);
        // Filled beforehand, to show that a failed Finish empties the string.
        std::string gif = "left over";
        EXPECT_FALSE(writer.Finish(gif));
        EXPECT_EQ(gif, "");
    }
}

TEST(GifWriter, AFinishedWriterTakesNoMoreFrames)
{
    const PixelBuffer frame(3, 2);
    GifWriter writer(3, 2, 4);
    ASSERT_TRUE(writer.AddFrame(frame));
    std::string gif;
    ASSERT_TRUE(writer.Finish(gif));
    EXPECT_FALSE(writer.AddFrame(frame));
    std::string again = "left over";
    EXPECT_FALSE(writer.Finish(again));
    EXPECT_EQ(again, "");
    // Read from the string of the first Finish: the calls refused after it leave the finished file
    // with its one frame.
    EXPECT_EQ(DecodeGif(gif).frames.size(), 1u);
}

TEST(GifWriter, FramesPerSecondBecomeADelayInHundredths)
{
    const struct
    {
        int framesPerSecond;
        int delay;
    } cases[] = {{25, 4}, {24, 4}, {30, 3}, {40, 3}, {41, 2}, {8, 13}, {7, 14}, {3, 33},
                 {2, 50}, {1, 100}, {0, 100}, {-3, 100}, {50, 2}, {60, 2}, {1000, 2}};
    for (const auto& c : cases)
        EXPECT_EQ(GifFrameDelay(c.framesPerSecond), c.delay) << c.framesPerSecond;
}

// The colours of pictures, counted, and the table chosen from them.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "image/ColourCensus.h"

namespace {

PixelBuffer Picture(int width, int height, const std::vector<std::uint32_t>& colours)
{
    PixelBuffer picture(width, height);
    for (int i = 0; i < width * height; ++i)
        picture.Row(i / width)[i % width] = colours[static_cast<std::size_t>(i) % colours.size()];
    return picture;
}

int ChannelDifference(std::uint32_t a, std::uint32_t b)
{
    int most = 0;
    for (const int shift : {16, 8, 0}) {
        const int d = static_cast<int>((a >> shift) & 0xFFu) - static_cast<int>((b >> shift) & 0xFFu);
        most = std::max(most, d < 0 ? -d : d);
    }
    return most;
}

} // namespace

TEST(ColourCensus, AFewColoursAreKeptExactly)
{
    ColourCensus census;
    census.Add(Picture(7, 3, {0xFF102030u, 0xFF000000u, 0x00FFFFFFu}));
    census.Add(Picture(2, 2, {0xFF000000u, 0xFF0000FFu}));
    EXPECT_EQ(census.Palette(), (std::vector<std::uint32_t>{0x000000u, 0x0000FFu, 0x102030u, 0xFFFFFFu}));
    EXPECT_EQ(ColourCensus().Palette(), std::vector<std::uint32_t>());
}

TEST(ColourCensus, ColoursOfManyPicturesTogetherAreCut)
{
    // Two pictures of 200 greys each, 100 of them shared: 300 in all, more than a table holds.
    std::vector<std::uint32_t> low;
    std::vector<std::uint32_t> high;
    for (std::uint32_t g = 0; g < 200; ++g) {
        low.push_back(g);
        high.push_back(100 + g);
    }
    ColourCensus census;
    census.Add(Picture(20, 10, low));
    EXPECT_EQ(census.Palette().size(), 200u);
    census.Add(Picture(20, 10, high));
    const std::vector<std::uint32_t> palette = census.Palette();
    EXPECT_EQ(palette.size(), 256u);
    for (std::uint32_t g = 0; g < 300; ++g) {
        int nearest = 255;
        for (const std::uint32_t entry : palette)
            nearest = std::min(nearest, ChannelDifference(g, entry));
        EXPECT_LE(nearest, 1) << g;
    }
}

// More colours than the census counts one by one: it counts nearby colours together, and the
// table is still chosen from their means. 256 x 256 reds and greens, 4 blues a few apart: the
// table cuts red and green into boxes 16 wide, so no channel is more than 8 off.
TEST(ColourCensus, MoreColoursThanItCountsOneByOneStillGiveANearTable)
{
    PixelBuffer picture(512, 512);
    for (int y = 0; y < 512; ++y)
        for (int x = 0; x < 512; ++x)
            picture.Row(y)[x] = static_cast<std::uint32_t>((x / 2) << 16 | (y / 2) << 8 | (x % 2 + 2 * (y % 2)) * 4);
    ColourCensus census;
    census.Add(picture);
    const std::vector<std::uint32_t> palette = census.Palette();
    ASSERT_EQ(palette.size(), 256u);
    int worst = 0;
    for (int y = 0; y < 512; ++y) {
        for (int x = 0; x < 512; ++x) {
            int nearest = 255;
            for (const std::uint32_t entry : palette)
                nearest = std::min(nearest, ChannelDifference(picture.Pixel(x, y), entry));
            worst = std::max(worst, nearest);
        }
    }
    EXPECT_LE(worst, 8);
}

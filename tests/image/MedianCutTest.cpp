// Median cut: the colours it keeps for hand-made tallies.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "image/MedianCut.h"

namespace {

ColourTally Tally(std::uint32_t colour, std::uint64_t pixels)
{
    ColourTally tally;
    tally.colour = colour;
    tally.pixels = pixels;
    tally.red = pixels * (colour >> 16 & 0xFFu);
    tally.green = pixels * (colour >> 8 & 0xFFu);
    tally.blue = pixels * (colour & 0xFFu);
    return tally;
}

std::vector<std::uint32_t> Sorted(std::vector<std::uint32_t> colours)
{
    std::sort(colours.begin(), colours.end());
    return colours;
}

} // namespace

TEST(MedianCut, KeepsTheColoursTheTalliesCallFor)
{
    const struct Case
    {
        const char* name;
        std::vector<ColourTally> tallies;
        std::size_t maxColours;
        std::vector<std::uint32_t> expected; // in increasing order
    } cases[] = {
        {"fewer colours than wanted", {Tally(0x102030, 5), Tally(0xFFFFFF, 1), Tally(0x000000, 9)}, 4,
         {0x000000, 0x102030, 0xFFFFFF}},
        // The box is cut where half the pixels lie on each side: the ground alone, the two whites
        // together, at their mean weighted by pixels ((255 * 10 + 250 * 30) / 40 = 251.25).
        {"the ground against two whites",
         {Tally(0x000000, 1000), Tally(0xFFFFFF, 10), Tally(0xFAFAFA, 30)}, 2, {0x000000, 0xFBFBFB}},
        // The widest box is cut first: the one blue pixel keeps its colour, the two reds share one.
        {"a colour of one pixel far from the rest",
         {Tally(0xC80000, 500), Tally(0xCC0000, 500), Tally(0x0000FF, 1)}, 2, {0x0000FF, 0xCA0000}},
        // Green spans most: cut across it between the two pairs.
        {"two pairs", {Tally(0x000000, 1), Tally(0x0A0000, 1), Tally(0x00C800, 1), Tally(0x00D200, 1)}, 2,
         {0x00CD00, 0x050000}},
        {"tallies of one colour make one", {Tally(0x123456, 2), Tally(0x123456, 3)}, 2, {0x123456}},
        {"no pixels, no colour", {Tally(0x123456, 0), Tally(0x654321, 4)}, 2, {0x654321}},
        {"no tallies", {}, 256, {}},
        {"no colour wanted", {Tally(0x123456, 2)}, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Sorted(MedianCut(c.tallies, c.maxColours)), c.expected);
    }
}

TEST(MedianCut, AnEvenRampIsCutIntoEqualSteps)
{
    // 64 greys of 10 pixels each, into 4: 16 greys a box, each the mean of its greys.
    std::vector<ColourTally> tallies;
    for (std::uint32_t g = 0; g < 64; ++g)
        tallies.push_back(Tally(g * 4 * 0x010101u, 10));
    // Means of 0..60, 64..124, 128..188, 192..252 in steps of 4: 30, 94, 158, 222.
    EXPECT_EQ(Sorted(MedianCut(tallies, 4)),
              (std::vector<std::uint32_t>{30 * 0x010101u, 94 * 0x010101u, 158 * 0x010101u, 222 * 0x010101u}));
}

// The colour scales of a filled surface at their ends, their middle and the band edges.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "plot/HeightColours.h"

namespace {

struct ScaleCase
{
    ColourScale scale;
    double fraction;
    COLORREF colour;
};

} // namespace

// Published entries of viridis: the first, the middle and the last, and two on the way.
TEST(HeightColours, ViridisEntries)
{
    const struct
    {
        int index;
        COLORREF colour;
    } cases[] = {
        {0, RGB(0x44, 0x01, 0x54)},   {1, RGB(0x44, 0x02, 0x56)},   {64, RGB(0x3b, 0x52, 0x8b)},
        {128, RGB(0x21, 0x91, 0x8c)}, {192, RGB(0x5e, 0xc9, 0x62)}, {255, RGB(0xfd, 0xe7, 0x25)},
        {-1, RGB(0x44, 0x01, 0x54)},  {256, RGB(0xfd, 0xe7, 0x25)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ViridisColour(c.index), c.colour) << c.index;
}

TEST(HeightColours, FractionsOnTheScales)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const ScaleCase cases[] = {
        // Eight bands of the level colours, olive lowest, yellow highest; never the ninth, black.
        {ColourScale::Levels, 0.0, RGB(200, 200, 0)},
        {ColourScale::Levels, 0.124, RGB(200, 200, 0)},
        {ColourScale::Levels, 0.125, RGB(255, 0, 0)},
        {ColourScale::Levels, 0.3, RGB(0, 255, 0)},
        {ColourScale::Levels, 0.4, RGB(0, 0, 255)},
        {ColourScale::Levels, 0.5, RGB(255, 255, 255)},
        {ColourScale::Levels, 0.7, RGB(255, 0, 255)},
        {ColourScale::Levels, 0.8, RGB(0, 255, 255)},
        {ColourScale::Levels, 0.99, RGB(255, 255, 0)},
        {ColourScale::Levels, 1.0, RGB(255, 255, 0)},
        {ColourScale::Levels, 7.0, RGB(255, 255, 0)},
        {ColourScale::Levels, -2.0, RGB(200, 200, 0)},
        {ColourScale::Levels, nan, RGB(200, 200, 0)},
        // 256 entries: the middle of the heights is entry 128.
        {ColourScale::Viridis, 0.0, RGB(0x44, 0x01, 0x54)},
        {ColourScale::Viridis, 0.5, RGB(0x21, 0x91, 0x8c)},
        {ColourScale::Viridis, 0.499, RGB(0x21, 0x90, 0x8d)},
        {ColourScale::Viridis, 1.0, RGB(0xfd, 0xe7, 0x25)},
        {ColourScale::Viridis, 1.5, RGB(0xfd, 0xe7, 0x25)},
        {ColourScale::Viridis, -0.1, RGB(0x44, 0x01, 0x54)},
        {ColourScale::Viridis, nan, RGB(0x44, 0x01, 0x54)},
    };
    for (const ScaleCase& c : cases)
        EXPECT_EQ(HeightColour(c.scale, c.fraction), c.colour)
            << (c.scale == ColourScale::Levels ? "levels " : "viridis ") << c.fraction;
}

#pragma once
// Few colours for many: median cut, after Heckbert ("Color image quantization for frame buffer
// display", SIGGRAPH 1982). The colours are boxes in red, green and blue; the box whose widest
// channel spans most is cut across that channel where half its pixels lie on either side, until
// there are as many boxes as colours wanted, and each box gives the mean of its pixels. Cutting the
// widest box first leaves the closest colours to share an entry in the end, so a colour of few
// pixels far from the rest (a plot's lines, its labels) keeps one of its own.

#include <cstddef>
#include <cstdint>
#include <vector>

// Pixels counted under one colour, or under one cell of nearby colours.
struct ColourTally
{
    std::uint32_t colour = 0; // 0x00RRGGBB: the mean of the pixels, where the box cuts place it
    std::uint64_t pixels = 0;
    std::uint64_t red = 0; // the sums of the pixels' channels
    std::uint64_t green = 0;
    std::uint64_t blue = 0;
};

// At most maxColours colours (0x00RRGGBB) for the tallies, one a box, in the order the cuts leave
// the boxes: each distinct colour of the tallies when there are no more than that. Tallies of no
// pixels are left out.
std::vector<std::uint32_t> MedianCut(std::vector<ColourTally> tallies, std::size_t maxColours);

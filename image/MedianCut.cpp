#include "image/MedianCut.h"

#include <algorithm>
#include <array>

namespace {

int Channel(std::uint32_t colour, int channel)
{
    return static_cast<int>((colour >> (16 - 8 * channel)) & 0xFFu);
}

struct Box
{
    std::size_t begin = 0;
    std::size_t end = 0;
    std::uint64_t pixels = 0;
    int widest = 0; // the channel that spans most: 0 red, 1 green, 2 blue
    int span = 0;   // greatest less least value on it
};

Box MakeBox(const std::vector<ColourTally>& tallies, std::size_t begin, std::size_t end)
{
    Box box;
    box.begin = begin;
    box.end = end;
    std::array<int, 3> least = {255, 255, 255};
    std::array<int, 3> most = {0, 0, 0};
    for (std::size_t i = begin; i < end; ++i) {
        box.pixels += tallies[i].pixels;
        for (int c = 0; c < 3; ++c) {
            least[c] = std::min(least[c], Channel(tallies[i].colour, c));
            most[c] = std::max(most[c], Channel(tallies[i].colour, c));
        }
    }
    for (int c = 0; c < 3; ++c) {
        if (most[c] - least[c] > box.span) {
            box.span = most[c] - least[c];
            box.widest = c;
        }
    }
    return box;
}

// The box to cut next: the widest, the one of more pixels among equals; none when no box spans
// more than one value.
std::size_t BoxToCut(const std::vector<Box>& boxes)
{
    std::size_t chosen = boxes.size();
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        if (boxes[i].span == 0)
            continue;
        if (chosen == boxes.size() || boxes[i].span > boxes[chosen].span ||
            (boxes[i].span == boxes[chosen].span && boxes[i].pixels > boxes[chosen].pixels))
            chosen = i;
    }
    return chosen;
}

// Sorts the box's tallies along its widest channel and gives where its upper half begins: after the
// tally that brings the pixels counted to half the box's, leaving at least one tally on each side.
std::size_t CutPoint(std::vector<ColourTally>& tallies, const Box& box)
{
    const int c = box.widest;
    std::sort(tallies.begin() + static_cast<std::ptrdiff_t>(box.begin),
              tallies.begin() + static_cast<std::ptrdiff_t>(box.end),
              [c](const ColourTally& a, const ColourTally& b) {
                  const int ka = Channel(a.colour, c);
                  const int kb = Channel(b.colour, c);
                  return ka != kb ? ka < kb : a.colour < b.colour;
              });
    std::uint64_t counted = 0;
    std::size_t cut = box.begin;
    while (cut < box.end - 1 && 2 * counted < box.pixels)
        counted += tallies[cut++].pixels;
    return cut;
}

std::uint32_t MeanColour(const std::vector<ColourTally>& tallies, const Box& box)
{
    std::uint64_t sums[3] = {};
    for (std::size_t i = box.begin; i < box.end; ++i) {
        sums[0] += tallies[i].red;
        sums[1] += tallies[i].green;
        sums[2] += tallies[i].blue;
    }
    std::uint32_t colour = 0;
    for (const std::uint64_t sum : sums) {
        const std::uint64_t mean = (sum + box.pixels / 2) / box.pixels;
        colour = colour << 8 | static_cast<std::uint32_t>(std::min<std::uint64_t>(mean, 255));
    }
    return colour;
}

} // namespace

std::vector<std::uint32_t> MedianCut(std::vector<ColourTally> tallies, std::size_t maxColours)
{
    tallies.erase(std::remove_if(tallies.begin(), tallies.end(), [](const ColourTally& t) { return t.pixels == 0; }),
                  tallies.end());
    std::vector<std::uint32_t> colours;
    if (tallies.empty() || maxColours == 0)
        return colours;
    std::vector<Box> boxes{MakeBox(tallies, 0, tallies.size())};
    while (boxes.size() < maxColours) {
        const std::size_t chosen = BoxToCut(boxes);
        if (chosen == boxes.size())
            break;
        const Box box = boxes[chosen];
        const std::size_t cut = CutPoint(tallies, box);
        boxes[chosen] = MakeBox(tallies, box.begin, cut);
        boxes.push_back(MakeBox(tallies, cut, box.end));
    }
    colours.reserve(boxes.size());
    for (const Box& box : boxes)
        colours.push_back(MeanColour(tallies, box));
    return colours;
}

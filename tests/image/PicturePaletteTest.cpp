// A row of a picture as runs of palette indices: spelt out again, the same bytes as the row packed
// whole, padding included, and the palette in the same order. The row packed whole counts its runs
// of one colour.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "image/PicturePalette.h"

namespace {

// A row from runs of "count:colour" pairs.
std::vector<std::uint32_t> RowOf(const std::vector<std::pair<int, std::uint32_t>>& runs)
{
    // The colours are given as 24 bits and get a top byte of 0xFF here. Neighbouring runs must
    // differ in colour, or they would merge and the run count checked below would be too high.
    std::vector<std::uint32_t> row;
    for (const auto& [count, colour] : runs)
        row.insert(row.end(), static_cast<std::size_t>(count), 0xFF000000u | colour);
    return row;
}

// Reads pairs of a count and a byte: 3, 0x11, 2, 0x20 become 11 11 11 20 20. A count of 0 would
// add nothing to the bytes, so it is reported by itself.
std::vector<unsigned char> SpeltOut(const std::vector<unsigned char>& runs)
{
    std::vector<unsigned char> bytes;
    for (std::size_t i = 0; i + 1 < runs.size(); i += 2) {
        EXPECT_GE(runs[i], 1);
        bytes.insert(bytes.end(), runs[i], runs[i + 1]);
    }
    return bytes;
}

} // namespace

TEST(PicturePalette, RunsSpellOutTheRowPackedWhole)
{
    // In the case that starts mid-byte, with black as index 0 and white as 1, 215 pixels pack into
    // 108 bytes: three of 00, one 01, three of 11, one 10 and a hundred of 00. The 1500 pixels of
    // the long case are 750 equal bytes, which need at least three counts of up to 255.
    const struct
    {
        const char* name;
        int bitDepth;
        std::vector<std::pair<int, std::uint32_t>> runs;
    } cases[] = {
        {"one colour, even width", 4, {{640, 0x102030}}},
        {"one colour, odd width: the last byte's right half is 0", 4, {{641, 0x102030}}},
        {"a run that starts in the middle of a byte", 4, {{7, 0x000000}, {8, 0xFFFFFF}, {200, 0x000000}}},
        {"one pixel between two runs, at odd and even places", 4,
         {{9, 0x000000}, {1, 0xFF0000}, {10, 0x000000}, {1, 0x00FF00}, {99, 0x000000}}},
        {"runs longer than a count holds", 4, {{1500, 0x000000}, {3, 0x0000FF}, {1201, 0x000000}}},
        {"eight bits", 8, {{300, 0x000000}, {1, 0x123456}, {600, 0x000000}, {17, 0x654321}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::uint32_t> row = RowOf(c.runs);
        const int width = static_cast<int>(row.size());
        PicturePalette whole;
        // The size is rounded up to whole bytes: 641 pixels of four bits are 2564 bits, so 321
        // bytes. The filling of 0xAA makes a byte or a padding half that PackRow leaves unwritten
        // show up in the comparison.
        std::vector<unsigned char> packed((static_cast<std::size_t>(width) * c.bitDepth + 7) / 8, 0xAA);
        std::size_t colourRuns = 0;
        ASSERT_TRUE(whole.PackRow(row.data(), width, c.bitDepth, packed.data(), &colourRuns));
        EXPECT_EQ(colourRuns, c.runs.size());
        // A second, empty palette, so that both ways of packing give out their indices from the
        // same start.
        PicturePalette asRuns;
        // Two bytes already in the vector, to show that the runs are appended after them.
        std::vector<unsigned char> runs{9, 9};
        ASSERT_EQ(asRuns.PackRowRuns(row.data(), width, c.bitDepth, runs), PicturePalette::Runs::Packed);
        ASSERT_GE(runs.size(), 2u);
        EXPECT_EQ(runs[0], 9);
        EXPECT_EQ(runs[1], 9);
        // Runs are worth having only when they are shorter than the packed row, not merely as
        // long.
        EXPECT_LT(runs.size() - 2, packed.size());
        EXPECT_EQ(SpeltOut(std::vector<unsigned char>(runs.begin() + 2, runs.end())), packed);
        EXPECT_EQ(asRuns.Colours(), whole.Colours());
    }
}

TEST(PicturePalette, ARowOfManyRunsOrColoursIsLeftToBePackedWhole)
{
    // Two pixels a colour: the runs would take as many bytes as the row.
    std::vector<std::pair<int, std::uint32_t>> alternating;
    // Fifty runs at two bytes each make 100 bytes, and so do the 100 pixels at eight bits.
    for (int i = 0; i < 50; ++i)
        alternating.push_back({2, i % 2 == 0 ? 0x000000u : 0xFFFFFFu});
    const std::vector<std::uint32_t> busy = RowOf(alternating);
    PicturePalette palette;
    std::vector<unsigned char> runs{7};
    EXPECT_EQ(palette.PackRowRuns(busy.data(), static_cast<int>(busy.size()), 8, runs),
              PicturePalette::Runs::TooMany);
    // A refusal leaves the caller's bytes as they were, so the row can be packed whole instead.
    EXPECT_EQ(runs, std::vector<unsigned char>{7});

    std::vector<std::pair<int, std::uint32_t>> seventeen;
    // Four bits index 16 colours, so the seventeenth has no place. The length is not what fails
    // here: 17 runs of 20 bytes each would take 34 bytes instead of 340.
    for (std::uint32_t i = 0; i < 17; ++i)
        seventeen.push_back({40, i * 0x0F0F0Fu});
    const std::vector<std::uint32_t> colourful = RowOf(seventeen);
    PicturePalette small;
    EXPECT_EQ(small.PackRowRuns(colourful.data(), static_cast<int>(colourful.size()), 4, runs),
              PicturePalette::Runs::TooManyColours);
    EXPECT_EQ(runs, std::vector<unsigned char>{7});
}

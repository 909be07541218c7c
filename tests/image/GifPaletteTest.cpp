// The entries of a GIF's one table: handed out as colours come, then the nearest.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "image/GifPalette.h"

namespace {

// 256 greys, 0x000000 to 0xFFFFFF: a full table.
GifPalette Greys()
{
    std::vector<std::uint32_t> greys;
    // Entry i holds grey level i, for example 0x0A0A0A at 10, so the expected entry numbers can be
    // read as grey levels.
    for (std::uint32_t i = 0; i < 256; ++i)
        greys.push_back(i * 0x010101u);
    return GifPalette(greys);
}

} // namespace

// The top byte of a colour is ignored and repeats take no entry. Asking for an unknown colour
// while there is room appends it, so EntryOf changes the table and the order of these calls
// matters.
TEST(GifPalette, ColoursTakeEntriesInTheOrderTheyCome)
{
    GifPalette palette({0x00102030u, 0xFF405060u, 0x00102030u});
    EXPECT_EQ(palette.Colours(), (std::vector<std::uint32_t>{0x102030u, 0x405060u}));
    EXPECT_EQ(palette.EntryOf(0x405060u), 1);
    EXPECT_EQ(palette.EntryOf(0x000000u), 2);
    EXPECT_EQ(palette.EntryOf(0xAB102030u), 0);
    EXPECT_EQ(palette.EntryOf(0x00FFFFFFu), 3);
    EXPECT_EQ(palette.EntryOf(0x000000u), 2);
    EXPECT_EQ(palette.Colours(), (std::vector<std::uint32_t>{0x102030u, 0x405060u, 0x000000u, 0xFFFFFFu}));
}

TEST(GifPalette, AFullTableGivesTheNearestEntry)
{
    const struct
    {
        std::uint32_t colour;
        int entry;
    } cases[] = {
        {0x0A0B09u, 10},
        // (255 - g)^2 + 2 g^2 is least at g = 85.
        {0xFF0000u, 85},
        {0x00FF00u, 85},
        {0xFFFFFEu, 255},
        {0x010000u, 0},
        // Halfway between greys 2 and 3: the first of the two.
        {0x030302u, 3},
        {0x020203u, 2},
    };
    // With the table full, distance is the sum of squared channel differences. For pure red, grey
    // 85 gives 28900+14450 = 43350, while 84 and 86 both give 43353.
    GifPalette palette = Greys();
    for (const auto& c : cases) {
        EXPECT_EQ(palette.EntryOf(c.colour), c.entry) << std::hex << c.colour;
        // Asked again, from the remembered answers.
        EXPECT_EQ(palette.EntryOf(c.colour), c.entry) << std::hex << c.colour;
    }
    // Lookups of missing colours must not have added entries.
    EXPECT_EQ(palette.Colours().size(), 256u);
}

TEST(GifPalette, ColoursPastTheTableAreLeftOut)
{
    std::vector<std::uint32_t> colours;
    for (std::uint32_t i = 0; i < 300; ++i)
        colours.push_back(i);
    const GifPalette palette(colours);
    // Of 300 distinct colours the first 256 stay, so the last entry is 255.
    ASSERT_EQ(palette.Colours().size(), 256u);
    EXPECT_EQ(palette.Colours().back(), 255u);
}

TEST(GifPalette, ARowBecomesItsEntries)
{
    const std::uint32_t row[] = {0xFF000000u, 0xFF000000u, 0xFF000000u, 0xFF000000u, 0xFF000000u, 0xFF112233u,
                                 0x00112233u, 0xFF000000u, 0xFF445566u, 0xFF445566u, 0xFF445566u};
    // Entry 0 is taken beforehand. The row then adds black as 1 and 0x112233 as 2, in the order
    // they appear, and the two spellings of 0x112233 share one entry.
    GifPalette palette({0x445566u});
    std::uint8_t out[11] = {};
    palette.MapRow(row, 11, out);
    const std::uint8_t expected[] = {1, 1, 1, 1, 1, 2, 2, 1, 0, 0, 0};
    EXPECT_EQ(std::vector<std::uint8_t>(out, out + 11), std::vector<std::uint8_t>(expected, expected + 11));
}

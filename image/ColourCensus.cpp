/*
 * Tallies pixels by colour in an open-addressed hash table and turns the tallies into a list of
 * colours. Add cuts rows into runs and hands them to Count, which makes room before it inserts:
 * Coarsen at the limit of cells, Grow when the table would be over half full. Both go through
 * Rebuild, which moves the cells, so a slot found earlier must be looked up again. Palette
 * averages the tallies and leaves the table as it is.
 */
#include "image/ColourCensus.h"

#include <algorithm>
#include <utility>

#include "image/ColourRuns.h"

namespace {

constexpr std::size_t kFirstSlots = 1024;

} // namespace

std::size_t ColourCensus::SlotOf(std::uint32_t cell) const
{
    // Fibonacci hashing over a power of two of slots, at most half of them in use.
    const std::size_t mask = m_cell.size() - 1;
    std::size_t slot = static_cast<std::size_t>((cell * 0x9E3779B1u) >> 8) & mask;
    while (m_cell[slot] != kNoCell && m_cell[slot] != cell)
        slot = (slot + 1) & mask;
    return slot;
}

// slots must be a power of two, as SlotOf masks with it. The stored cells are masked anew: that
// changes nothing after Grow, but after Coarsen it makes some cells coincide, and their tallies
// are added up.
void ColourCensus::Rebuild(std::size_t slots)
{
    std::vector<std::uint32_t> cells(slots, kNoCell);
    std::vector<ColourTally> tallies(slots);
    std::swap(cells, m_cell);
    std::swap(tallies, m_tally);
    m_cells = 0;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (cells[i] == kNoCell)
            continue;
        const std::uint32_t cell = cells[i] & m_cellMask;
        const std::size_t slot = SlotOf(cell);
        if (m_cell[slot] == kNoCell) {
            m_cell[slot] = cell;
            ++m_cells;
        }
        ColourTally& tally = m_tally[slot];
        tally.pixels += tallies[i].pixels;
        tally.red += tallies[i].red;
        tally.green += tallies[i].green;
        tally.blue += tallies[i].blue;
    }
}

void ColourCensus::Grow()
{
    Rebuild(m_cell.empty() ? kFirstSlots : 2 * m_cell.size());
}

void ColourCensus::Coarsen()
{
    const std::uint32_t channelMask = (m_cellMask & 0xFFu) << 1 & 0xFFu;
    m_cellMask = channelMask << 16 | channelMask << 8 | channelMask;
    Rebuild(m_cell.size());
}

void ColourCensus::Count(std::uint32_t colour, std::uint64_t pixels)
{
    if (m_cell.empty())
        Grow();
    std::size_t slot = SlotOf(colour & m_cellMask);
    // One pass may merge too little, so it repeats. Three passes leave 5 bits a channel, at most
    // 32768 cells, which is below kMaxCells, so the loop ends.
    while (m_cell[slot] == kNoCell && m_cells == kMaxCells) {
        Coarsen();
        slot = SlotOf(colour & m_cellMask);
    }
    if (m_cell[slot] == kNoCell) {
        // At 1024 slots the 513th cell doubles the table, since 2 * 513 exceeds 1024. SlotOf needs
        // empty slots to end its probe.
        if (2 * (m_cells + 1) > m_cell.size()) {
            Grow();
            slot = SlotOf(colour & m_cellMask);
        }
        m_cell[slot] = colour & m_cellMask;
        ++m_cells;
    }
    ColourTally& tally = m_tally[slot];
    tally.pixels += pixels;
    // The sums take the full colour, not the masked one, so the averages keep the bits that
    // coarsening drops.
    tally.red += pixels * ((colour >> 16) & 0xFFu);
    tally.green += pixels * ((colour >> 8) & 0xFFu);
    tally.blue += pixels * (colour & 0xFFu);
}

void ColourCensus::Add(const PixelBuffer& picture)
{
    for (int y = 0; y < picture.Height(); ++y) {
        const std::uint32_t* row = picture.Row(y);
        for (int x = 0; x < picture.Width();) {
            const std::uint32_t colour = row[x] & kPixelRgb;
            const int end = ColourRunEnd(row, x + 1, picture.Width(), colour);
            Count(colour, static_cast<std::uint64_t>(end - x));
            x = end;
        }
    }
}

std::vector<std::uint32_t> ColourCensus::Palette(std::size_t maxColours) const
{
    std::vector<ColourTally> tallies;
    tallies.reserve(m_cells);
    for (std::size_t i = 0; i < m_cell.size(); ++i) {
        if (m_cell[i] == kNoCell)
            continue;
        ColourTally tally = m_tally[i];
        // Adding half rounds to the nearest: reds 10 and 13, a pixel each, give (23 + 1) / 2 = 12.
        const std::uint64_t half = tally.pixels / 2;
        tally.colour = static_cast<std::uint32_t>((tally.red + half) / tally.pixels) << 16 |
                       static_cast<std::uint32_t>((tally.green + half) / tally.pixels) << 8 |
                       static_cast<std::uint32_t>((tally.blue + half) / tally.pixels);
        tallies.push_back(tally);
    }
    // With the full mask a cell is a single colour, and its average is that colour exactly.
    if (m_cellMask == kPixelRgb && tallies.size() <= maxColours) {
        std::vector<std::uint32_t> colours;
        for (const ColourTally& tally : tallies)
            colours.push_back(tally.colour);
        std::sort(colours.begin(), colours.end());
        return colours;
    }
    return MedianCut(std::move(tallies), maxColours);
}

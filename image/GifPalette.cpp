/*
 * Numbers colours through a hash table with linear probing and, once 256 entries are taken,
 * matches further colours to the nearest entry. MapRow asks EntryOf once for a run of equal
 * pixels, and EntryOf turns to NearestEntry when the table is full. Entries are never removed or
 * changed, so a number handed out keeps its colour.
 */
#include "image/GifPalette.h"

#include <cstring>

#include "image/ColourRuns.h"

namespace {

// Fibonacci hashing: the top bits of the product spread colours that differ in any channel.
std::uint32_t Spread(std::uint32_t colour)
{
    return colour * 0x9E3779B1u;
}

int Channel(std::uint32_t colour, int shift)
{
    return static_cast<int>((colour >> shift) & 0xFFu);
}

int SquaredDistance(std::uint32_t a, std::uint32_t b)
{
    const int red = Channel(a, 16) - Channel(b, 16);
    const int green = Channel(a, 8) - Channel(b, 8);
    const int blue = Channel(a, 0) - Channel(b, 0);
    return red * red + green * green + blue * blue;
}

} // namespace

GifPalette::GifPalette(const std::vector<std::uint32_t>& colours)
{
    for (const std::uint32_t colour : colours) {
        if (m_colours.size() == kMaxColours)
            break;
        EntryOf(colour);
    }
}

std::size_t GifPalette::SlotOf(std::uint32_t colour) const
{
    // The shift leaves 9 bits, 0 to 511, to match the 512 slots. At most 256 of them are used, so
    // the probe always meets an empty one.
    std::size_t slot = (Spread(colour) >> 23) % kSlots;
    while (m_slotUsed[slot] && m_slotColour[slot] != colour)
        slot = (slot + 1) % kSlots;
    return slot;
}

std::uint8_t GifPalette::EntryOf(std::uint32_t colour)
{
    colour &= kPixelRgb;
    const std::size_t slot = SlotOf(colour);
    if (m_slotUsed[slot])
        return m_slotEntry[slot];
    // Tested before the insertion, so a new number is at most 255 and fits its byte.
    if (m_colours.size() == kMaxColours)
        return NearestEntry(colour);
    m_slotUsed[slot] = true;
    m_slotColour[slot] = colour;
    m_slotEntry[slot] = static_cast<std::uint8_t>(m_colours.size());
    m_colours.push_back(colour);
    return m_slotEntry[slot];
}

// Called once the table is full, so an answer remembered here cannot go stale. A colour that lands
// on another's cache slot replaces it, which costs a new search but never a wrong entry.
std::uint8_t GifPalette::NearestEntry(std::uint32_t colour)
{
    if (m_nearestColour.empty()) {
        m_nearestColour.assign(kNearestSlots, kNoColour);
        m_nearestEntry.assign(kNearestSlots, 0);
    }
    const std::size_t slot = (Spread(colour) >> 18) % kNearestSlots;
    if (m_nearestColour[slot] == colour)
        return m_nearestEntry[slot];
    std::size_t nearest = 0;
    int least = SquaredDistance(colour, m_colours[0]);
    for (std::size_t i = 1; i < m_colours.size() && least > 0; ++i) {
        const int distance = SquaredDistance(colour, m_colours[i]);
        if (distance < least) {
            least = distance;
            nearest = i;
        }
    }
    m_nearestColour[slot] = colour;
    m_nearestEntry[slot] = static_cast<std::uint8_t>(nearest);
    return m_nearestEntry[slot];
}

void GifPalette::MapRow(const std::uint32_t* row, int width, std::uint8_t* out)
{
    for (int x = 0; x < width;) {
        const std::uint32_t colour = row[x] & kPixelRgb;
        const std::uint8_t entry = EntryOf(colour);
        // Pixel x is known to match, so end is at least x + 1 and the loop moves on.
        const int end = ColourRunEnd(row, x + 1, width, colour);
        std::memset(out + x, entry, static_cast<std::size_t>(end - x));
        x = end;
    }
}

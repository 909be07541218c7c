#pragma once
// The one colour table of an animated GIF, and the entry each colour of its frames takes. Entries
// are handed out as colours first come, so frames that hold at most 256 colours among them all keep
// every pixel exactly, whichever frame brings which colour. Once the table is full, a colour not in
// it takes the entry nearest to it; no dithering, which would sprinkle noise over the flat areas of
// a plot, change pixels from one frame to the next where the picture does not, and break up the
// runs that make the file small.

#include <cstddef>
#include <cstdint>
#include <vector>

class GifPalette
{
public:
    static constexpr std::size_t kMaxColours = 256;

    // An empty table: every colour takes the next free entry.
    GifPalette() = default;
    // colours (0x00RRGGBB; a top byte is ignored) take the first entries, in order. A colour given
    // again keeps its first entry; colours past the 256th are left out.
    explicit GifPalette(const std::vector<std::uint32_t>& colours);

    // The entry of colour (0x00RRGGBB): its own; else a new one while the table has room; else the
    // entry nearest to it, the least sum of the squared differences of red, green and blue (the
    // first of equals).
    std::uint8_t EntryOf(std::uint32_t colour);

    // A row of width pixels as entries, a byte a pixel (the pixels' top bytes are ignored).
    void MapRow(const std::uint32_t* row, int width, std::uint8_t* out);

    // The colours of the entries given out so far, in entry order.
    const std::vector<std::uint32_t>& Colours() const { return m_colours; }

private:
    // Open addressing over twice the entries, so that probes stay short.
    static constexpr std::size_t kSlots = 2 * kMaxColours;
    // The nearest entries of colours not in a full table, remembered in a direct-mapped cache: a
    // picture with more colours than the table mostly repeats a few of them.
    static constexpr std::size_t kNearestSlots = std::size_t(1) << 14;
    static constexpr std::uint32_t kNoColour = 0xFFFFFFFFu;

    // The slot that holds colour, or the empty one where it would go.
    std::size_t SlotOf(std::uint32_t colour) const;
    std::uint8_t NearestEntry(std::uint32_t colour);

    std::vector<std::uint32_t> m_colours;
    std::uint32_t m_slotColour[kSlots] = {};
    std::uint8_t m_slotEntry[kSlots] = {};
    bool m_slotUsed[kSlots] = {};
    std::vector<std::uint32_t> m_nearestColour; // kNoColour where a slot holds none
    std::vector<std::uint8_t> m_nearestEntry;
};

#include "image/PicturePalette.h"

#include <cstring>

#include "image/ColourRuns.h"

std::size_t PicturePalette::SlotOf(std::uint32_t colour)
{
    // Fibonacci hashing: the top bits of the product spread colours that differ in any channel.
    return static_cast<std::size_t>((colour * 0x9E3779B1u) >> 23) % kSlots;
}

int PicturePalette::IndexOf(std::uint32_t colour, std::size_t limit)
{
    std::size_t slot = SlotOf(colour);
    while (m_slotUsed[slot]) {
        if (m_slotColour[slot] == colour)
            return m_index[slot];
        slot = (slot + 1) % kSlots;
    }
    if (m_colours.size() >= limit)
        return -1;
    m_slotUsed[slot] = true;
    m_slotColour[slot] = colour;
    m_index[slot] = static_cast<std::uint8_t>(m_colours.size());
    m_colours.push_back(colour);
    return m_index[slot];
}

bool PicturePalette::PackRow(const std::uint32_t* row, int width, int bitDepth, unsigned char* out)
{
    const std::size_t limit = std::size_t(1) << bitDepth;
    if (bitDepth == 4)
        std::memset(out, 0, static_cast<std::size_t>(width + 1) / 2);
    for (int x = 0; x < width;) {
        const std::uint32_t colour = row[x] & kPixelRgb;
        const int found = IndexOf(colour, limit);
        if (found < 0)
            return false;
        const unsigned index = static_cast<unsigned>(found);
        const int end = ColourRunEnd(row, x + 1, width, colour);
        if (bitDepth == 8) {
            std::memset(out + x, static_cast<int>(index), static_cast<std::size_t>(end - x));
            x = end;
            continue;
        }
        // Two pixels a byte, the left one in the high bits: a run may start and end mid-byte.
        if (x % 2 != 0)
            out[x / 2] |= static_cast<unsigned char>(index);
        const int firstWhole = (x + 1) / 2;
        const int wholeEnd = end / 2;
        if (wholeEnd > firstWhole)
            std::memset(out + firstWhole, static_cast<int>(index << 4 | index),
                        static_cast<std::size_t>(wholeEnd - firstWhole));
        if (end % 2 != 0)
            out[end / 2] = static_cast<unsigned char>(index << 4);
        x = end;
    }
    return true;
}

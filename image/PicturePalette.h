#pragma once
// The colours of a picture as a palette, and its rows as indices into it. Plot pictures hold a
// dozen colours at most, in long runs of one colour, so a pixel is looked up only where the
// colour changes.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "device/PixelBuffer.h"

class PicturePalette
{
public:
    // Room for kMaxColours colours.
    static constexpr std::size_t kMaxColours = 256;

    // One row of width pixels as indices of bitDepth bits (4 or 8) into the palette, the leftmost
    // pixel in the high bits of a byte, as PNG packs them: (width * bitDepth + 7) / 8 bytes. A colour
    // (0x00RRGGBB; a pixel's top byte is ignored) not in the palette yet is added at its end. false,
    // with out unfinished, when the row holds a colour beyond the 2^bitDepth that bitDepth can index.
    // colourRuns, if given, is set to the number of runs of one colour in the row.
    bool PackRow(const std::uint32_t* row, int width, int bitDepth, unsigned char* out,
                 std::size_t* colourRuns = nullptr);

    enum class Runs
    {
        Packed,
        TooMany,        // no shorter than the row
        TooManyColours, // as PackRow's false
    };
    // The bytes PackRow writes for the row, as runs of one byte appended to runs: each a count from
    // 1 to 255, then the byte. Packed unless they take as many bytes as the row or more, or the row
    // has a colour beyond what bitDepth can index; runs is then as it was, and the colours met so far
    // are in the palette, in the order PackRow would have added them.
    Runs PackRowRuns(const std::uint32_t* row, int width, int bitDepth, std::vector<unsigned char>& runs);

    // The colours in the order the rows packed so far brought them.
    const std::vector<std::uint32_t>& Colours() const { return m_colours; }

private:
    // Open addressing over twice the colours a palette may hold, so that probes stay short.
    static constexpr std::size_t kSlots = 2 * kMaxColours;
    static std::size_t SlotOf(std::uint32_t colour);

    // The index of colour, added if need be; -1 when the palette holds limit colours already.
    int IndexOf(std::uint32_t colour, std::size_t limit);

    std::vector<std::uint32_t> m_colours;
    std::uint32_t m_slotColour[kSlots] = {};
    bool m_slotUsed[kSlots] = {};
    std::uint8_t m_index[kSlots] = {};
};

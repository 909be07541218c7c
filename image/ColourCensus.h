#pragma once
// How many pixels of each colour some pictures hold, to choose an animation's one colour table from:
// every frame, when they can be drawn twice, or a sample of them. Up to kMaxCells colours are counted
// exactly; past that each channel is counted with a bit less, as often as need be, so the memory
// stays bounded whatever the pictures hold.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "device/PixelBuffer.h"
#include "image/GifPalette.h"
#include "image/MedianCut.h"

class ColourCensus
{
public:
    static constexpr std::size_t kMaxCells = std::size_t(1) << 16;

    // Counts every pixel of picture (its colour 0x00RRGGBB; the top byte is ignored).
    void Add(const PixelBuffer& picture);

    // The colours to start a GIF's table with (GifPalette): every colour counted, in increasing
    // order, when they are at most maxColours and each was counted exactly; otherwise maxColours
    // chosen from them by median cut.
    std::vector<std::uint32_t> Palette(std::size_t maxColours = GifPalette::kMaxColours) const;

private:
    static constexpr std::uint32_t kNoCell = 0xFFFFFFFFu;

    void Count(std::uint32_t colour, std::uint64_t pixels);
    // The slot that holds cell, or the empty one where it would go.
    std::size_t SlotOf(std::uint32_t cell) const;
    // Room for twice the cells, in a table of twice as many slots.
    void Grow();
    // One bit less of each channel: the cells merge in fours and eights, and fit again.
    void Coarsen();
    void Rebuild(std::size_t slots);

    std::uint32_t m_cellMask = 0x00FFFFFFu; // the bits of a colour that name its cell
    std::size_t m_cells = 0;
    std::vector<std::uint32_t> m_cell; // kNoCell in an empty slot
    std::vector<ColourTally> m_tally;
};

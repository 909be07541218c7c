/*
 * Turns rows of pixels into palette indices with one lookup for each run of equal colour, new
 * colours joining through a hash table that both ways of packing share. PackRow writes the indices
 * into a row's bytes; PackRowRuns works out the same bytes straight as count and value pairs,
 * giving up once they would not be shorter. An index, once given, never changes, so a row given up
 * as runs can then be packed whole with the same indices.
 */
#include "image/PicturePalette.h"

#include <algorithm>
#include <cstring>

#include "image/ColourRuns.h"

// The product wraps at 32 bits and the shift leaves its top 9, 0 to 511, so the remainder changes
// nothing while kSlots is 512.
std::size_t PicturePalette::SlotOf(std::uint32_t colour)
{
    // Fibonacci hashing: the top bits of the product spread colours that differ in any channel.
    return static_cast<std::size_t>((colour * 0x9E3779B1u) >> 23) % kSlots;
}

int PicturePalette::IndexOf(std::uint32_t colour, std::size_t limit)
{
    std::size_t slot = SlotOf(colour);
    // Colours are never removed, so a free slot proves the colour absent. At most 256 of the 512
    // slots fill, so the probe always ends.
    while (m_slotUsed[slot]) {
        if (m_slotColour[slot] == colour)
            return m_index[slot];
        slot = (slot + 1) % kSlots;
    }
    // Only a new colour is held to limit; one already present is returned whatever its index, so a
    // palette should be filled at a single bit depth.
    if (m_colours.size() >= limit)
        return -1;
    m_slotUsed[slot] = true;
    m_slotColour[slot] = colour;
    m_index[slot] = static_cast<std::uint8_t>(m_colours.size());
    m_colours.push_back(colour);
    return m_index[slot];
}

bool PicturePalette::PackRow(const std::uint32_t* row, int width, int bitDepth, unsigned char* out,
                             std::size_t* colourRuns)
{
    std::size_t runs = 0;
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
        ++runs;
        if (bitDepth == 8) {
            std::memset(out + x, static_cast<int>(index), static_cast<std::size_t>(end - x));
            x = end;
            continue;
        }
        // Two pixels a byte, the left one in the high bits: a run may start and end mid-byte.
        if (x % 2 != 0)
            out[x / 2] |= static_cast<unsigned char>(index);
        // A run from x = 3 to end = 9 fills the low half of byte 1, bytes 2 and 3 whole, and the
        // high half of byte 4.
        const int firstWhole = (x + 1) / 2;
        const int wholeEnd = end / 2;
        if (wholeEnd > firstWhole)
            std::memset(out + firstWhole, static_cast<int>(index << 4 | index),
                        static_cast<std::size_t>(wholeEnd - firstWhole));
        // Assigned, not merged: the low half must be zero for the next run to be merged in, or as
        // padding after an odd width.
        if (end % 2 != 0)
            out[end / 2] = static_cast<unsigned char>(index << 4);
        x = end;
    }
    if (colourRuns)
        *colourRuns = runs;
    return true;
}

namespace {

// Appends runs of one byte for the bytes of a row, as long as they take fewer bytes than the row.
class ByteRuns
{
public:
    ByteRuns(std::vector<unsigned char>& runs, std::size_t rowBytes)
        : m_runs(runs), m_begin(runs.size()), m_rowBytes(rowBytes)
    {
    }

    // false once the runs take as many bytes as the row.
    bool Add(unsigned value, std::size_t count)
    {
        for (; count > 0; count -= std::min<std::size_t>(count, 255)) {
            // Keeps the pairs strictly shorter than the row, since readers take a stored length
            // equal to the row's for a row packed whole. For 8 bytes, three pairs fit and a fourth
            // fails.
            if (m_runs.size() - m_begin + 2 >= m_rowBytes)
                return false;
            m_runs.push_back(static_cast<unsigned char>(std::min<std::size_t>(count, 255)));
            m_runs.push_back(static_cast<unsigned char>(value));
        }
        return true;
    }

    void Undo() { m_runs.resize(m_begin); }

private:
    std::vector<unsigned char>& m_runs;
    std::size_t m_begin;
    std::size_t m_rowBytes;
};

} // namespace

PicturePalette::Runs PicturePalette::PackRowRuns(const std::uint32_t* row, int width, int bitDepth,
                                                 std::vector<unsigned char>& runs)
{
    const std::size_t limit = std::size_t(1) << bitDepth;
    ByteRuns bytes(runs, (static_cast<std::size_t>(width) * bitDepth + 7) / 8);
    // With four bits, the left pixel of a byte whose right one is yet to come.
    unsigned left = 0;
    for (int x = 0; x < width;) {
        const std::uint32_t colour = row[x] & kPixelRgb;
        const int found = IndexOf(colour, limit);
        if (found < 0) {
            bytes.Undo();
            return Runs::TooManyColours;
        }
        const unsigned index = static_cast<unsigned>(found);
        const int end = ColourRunEnd(row, x + 1, width, colour);
        bool room = true;
        if (bitDepth == 8) {
            room = bytes.Add(index, static_cast<std::size_t>(end - x));
        } else {
            int from = x;
            // An odd start completes the byte the run before left half done.
            if (from % 2 != 0)
                room = bytes.Add(left << 4 | index, 1) && room;
            from += from % 2;
            const int pairs = (end - from) / 2;
            if (pairs > 0)
                room = room && bytes.Add(index << 4 | index, static_cast<std::size_t>(pairs));
            left = index;
        }
        if (!room) {
            bytes.Undo();
            return Runs::TooMany;
        }
        x = end;
    }
    // The last pixel of an odd width still waits in left.
    if (bitDepth == 4 && width % 2 != 0 && !bytes.Add(left << 4, 1)) {
        bytes.Undo();
        return Runs::TooMany;
    }
    return Runs::Packed;
}

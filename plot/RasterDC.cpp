/*
 * Draws pixels, solid boxes and label text straight into a pixel buffer, either the caller's or
 * its own, reached through one pointer in both cases. Drawing calls clip to the buffer before
 * touching a row, so coordinates may lie outside it. The text and background colours stay set
 * until changed, and TextOut reads both.
 */
#include "plot/RasterDC.h"

#include <algorithm>
#include <climits>
#include <utility>

#include "plot/LabelFont.h"

RasterDC::RasterDC(PixelBuffer& target) : m_target(&target)
{
}

// m_own is declared before m_target and so exists when its address is taken. The pointer refers
// into this very object, which is why the device cannot be copied.
RasterDC::RasterDC(int width, int height) : m_own(width, height), m_target(&m_own)
{
}

COLORREF RasterDC::SetPixel(int x, int y, COLORREF colour)
{
    // As unsigned, a negative coordinate becomes a huge one, so one comparison per axis rejects
    // both sides: -1 turns into 4294967295.
    if (static_cast<unsigned>(x) < static_cast<unsigned>(m_target->Width())
        && static_cast<unsigned>(y) < static_cast<unsigned>(m_target->Height()))
        m_target->Row(y)[x] = PixelOf(colour);
    return colour;
}

void RasterDC::FillSolidRect(int left, int top, int right, int bottom, COLORREF colour)
{
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, m_target->Width());
    bottom = std::min(bottom, m_target->Height());
    // Right and bottom are exclusive. A box that is empty, reversed or wholly outside ends here,
    // before std::fill could be given a reversed range.
    if (left >= right || top >= bottom)
        return;
    const std::uint32_t pixel = PixelOf(colour);
    for (int y = top; y < bottom; ++y) {
        std::uint32_t* row = m_target->Row(y);
        std::fill(row + left, row + right, pixel);
    }
}

COLORREF RasterDC::SetTextColor(COLORREF colour)
{
    return std::exchange(m_textColour, colour);
}

COLORREF RasterDC::SetBkColor(COLORREF colour)
{
    return std::exchange(m_bkColour, colour);
}

bool RasterDC::TextOut(int x, int y, const char* text, int length)
{
    if (length <= 0)
        return true;
    // The opaque box is the text's cell; glyphs are kept inside it, so a label looks the same
    // whatever lies under it. Wide arithmetic: the box may reach past the int range.
    const long long width = LabelTextWidth(text, length);
    const long long left = std::max<long long>(x, 0);
    const long long right = std::min<long long>(x + width, m_target->Width());
    const long long top = std::max<long long>(y, 0);
    const long long bottom = std::min<long long>(static_cast<long long>(y) + kLabelCellHeight, m_target->Height());
    if (left >= right || top >= bottom)
        return true;
    FillSolidRect(static_cast<int>(left), static_cast<int>(top), static_cast<int>(right), static_cast<int>(bottom),
                  m_bkColour);

    const std::uint32_t ink = PixelOf(m_textColour);
    SetLabelText(text, length, [&](const LabelGlyph& glyph, long long pen) {
        const long long column = x + pen + glyph.left;
        // A glyph row is 32 bits wide, so a glyph starting 32 or more columns before the left edge
        // cannot reach it.
        if (column >= right || column + 32 <= left)
            return;
        for (long long row = top; row < bottom; ++row) {
            std::uint32_t* pixels = m_target->Row(static_cast<int>(row));
            // Counted from the unclipped top: with y at -3, the first visible row 0 takes glyph
            // row 3.
            std::uint32_t bits = glyph.rows[row - y];
            // The lowest bit is the leftmost pixel: bits 101 at column 10 ink columns 10 and 12.
            // The loop ends once no set bits remain.
            for (long long px = column; bits != 0; ++px, bits >>= 1)
                if ((bits & 1u) != 0 && px >= left && px < right)
                    pixels[px] = ink;
        }
    });
    return true;
}

CSize RasterDC::GetTextExtent(const char* text, int length)
{
    // Empty text has no width but keeps the cell's height; a width beyond the int range is held at
    // INT_MAX.
    const long long width = length > 0 ? LabelTextWidth(text, length) : 0;
    return CSize{static_cast<int>(std::min<long long>(width, INT_MAX)), kLabelCellHeight};
}

CRect RasterDC::GetClipBox() const
{
    return CRect{0, 0, m_target->Width(), m_target->Height()};
}

#include "device/RasterDC.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "device/LabelFont.h"
#include "device/PolygonSpans.h"

RasterDC::RasterDC(PixelBuffer& target) : m_target(&target)
{
}

RasterDC::RasterDC(int width, int height) : m_own(width, height), m_target(&m_own)
{
}

COLORREF RasterDC::SetPixel(int x, int y, COLORREF colour)
{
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
    if (left >= right || top >= bottom)
        return;
    // The first row is set a pixel at a time and copied to the others: a copy stores whole vectors,
    // which fills a large picture about three times faster than one store per pixel.
    std::uint32_t* first = m_target->Row(top) + left;
    std::fill(first, first + (right - left), PixelOf(colour));
    const std::size_t rowBytes = static_cast<std::size_t>(right - left) * sizeof(std::uint32_t);
    for (int y = top + 1; y < bottom; ++y)
        std::memcpy(m_target->Row(y) + left, first, rowBytes);
}

void RasterDC::FillPolygon(const CPoint* points, int count, COLORREF colour)
{
    PolygonSpans::FillInto(*m_target, points, count, GetClipBox(), PixelOf(colour));
}

namespace {

// Sets text in the label font at (x, y), one device pixel per pixel of the font: an opaque box of the
// text's cell, width pixels wide, with the glyphs kept inside it so a label looks the same whatever
// lies under it. Wide arithmetic: the box may reach past the int range.
void DrawLabelText(PixelBuffer& target, long long x, long long y, const char* text, int length, long long width,
                   std::uint32_t ink, std::uint32_t background)
{
    const long long left = std::max<long long>(x, 0);
    const long long right = std::min<long long>(x + width, target.Width());
    const long long top = std::max<long long>(y, 0);
    const long long bottom = std::min<long long>(y + kLabelCellHeight, target.Height());
    if (left >= right || top >= bottom)
        return;
    for (long long row = top; row < bottom; ++row) {
        std::uint32_t* pixels = target.Row(static_cast<int>(row));
        std::fill(pixels + left, pixels + right, background);
    }
    SetLabelText(text, length, [&](const LabelGlyph& glyph, long long pen) {
        const long long column = x + pen + glyph.left;
        if (column >= right || column + 32 <= left)
            return;
        for (long long row = top; row < bottom; ++row) {
            std::uint32_t* pixels = target.Row(static_cast<int>(row));
            std::uint32_t bits = glyph.rows[row - y];
            for (long long px = column; bits != 0; ++px, bits >>= 1)
                if ((bits & 1u) != 0 && px >= left && px < right)
                    pixels[px] = ink;
        }
    });
}

// The pixel of a length of font pixels, enlarged by scale, whose centre lies at device pixel offset.
long long FontPixelAt(long long offset, double scale)
{
    return static_cast<long long>(std::floor((static_cast<double>(offset) + 0.5) / scale));
}

} // namespace

bool RasterDC::TextOut(int x, int y, const char* text, int length)
{
    if (length <= 0)
        return true;
    if (m_textScale == 1.0)
        DrawLabelText(*m_target, x, y, text, length, LabelTextWidth(text, length), PixelOf(m_textColour),
                      PixelOf(m_bkColour));
    else
        TextOutScaled(x, y, text, length);
    return true;
}

// Sets the visible part of the text at the font's own size into a cell, then enlarges the cell.
void RasterDC::TextOutScaled(int x, int y, const char* text, int length)
{
    const long long width = LabelTextWidth(text, length);
    const long long left = std::max<long long>(x, 0);
    const long long right = std::min<long long>(x + Scaled(width), m_target->Width());
    const long long top = std::max<long long>(y, 0);
    const long long bottom = std::min<long long>(static_cast<long long>(y) + Scaled(kLabelCellHeight), m_target->Height());
    if (left >= right || top >= bottom || width <= 0)
        return;
    const long long firstColumn = std::min(FontPixelAt(left - x, m_textScale), width - 1);
    const long long lastColumn = std::min(FontPixelAt(right - 1 - x, m_textScale), width - 1);
    PixelBuffer cell(static_cast<int>(lastColumn - firstColumn + 1), kLabelCellHeight);
    if (cell.Empty())
        return;
    DrawLabelText(cell, -firstColumn, 0, text, length, width, PixelOf(m_textColour), PixelOf(m_bkColour));
    // Every row takes its pixels from the same columns of the cell.
    std::vector<int> sourceColumn(static_cast<std::size_t>(right - left));
    for (long long px = left; px < right; ++px)
        sourceColumn[static_cast<std::size_t>(px - left)] =
            static_cast<int>(std::min(FontPixelAt(px - x, m_textScale), lastColumn) - firstColumn);
    for (long long row = top; row < bottom; ++row) {
        const std::uint32_t* source =
            cell.Row(static_cast<int>(std::min<long long>(FontPixelAt(row - y, m_textScale), kLabelCellHeight - 1)));
        std::uint32_t* pixels = m_target->Row(static_cast<int>(row)) + left;
        for (std::size_t i = 0; i < sourceColumn.size(); ++i)
            pixels[i] = source[sourceColumn[i]];
    }
}

CRect RasterDC::GetClipBox() const
{
    return CRect{0, 0, m_target->Width(), m_target->Height()};
}

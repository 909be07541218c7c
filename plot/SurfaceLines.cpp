#include <cstddef>
#include <cstdint>

#include "plot/CSurfacePlot.h"
#include "plot/LevelColour.h"
#include "plot/PixelBuffer.h"
#include "plot/SegmentDrawing.h"
#include "plot/SegmentWalk.h"

namespace {

COLORREF SegmentColour(int levelColour, int level, COLORREF colour)
{
    return levelColour != 0 ? LevelColour(level) : colour;
}

// One SetPixel call per pixel.
struct DevicePixels
{
    CDC* dc;
    COLORREF colour;
    void operator()(int x, int y) const { dc->SetPixel(x, y, colour); }
};

// Stores into the device's own buffer; the drawers keep every pixel inside it.
struct BufferPixels
{
    BufferPixels(PixelBuffer& buffer, std::uint32_t value) : bits(buffer.Bits()), stride(buffer.Stride()), pixel(value)
    {
    }
    void operator()(int x, int y) const { bits[y * stride + x] = pixel; }

    std::uint32_t* bits;
    std::ptrdiff_t stride;
    std::uint32_t pixel;
};

CRect WholeBuffer(const PixelBuffer& buffer)
{
    return CRect{0, 0, buffer.Width(), buffer.Height()};
}

} // namespace

void CSurfacePlot::DrawLine(CDC* pDC, int x1, int y1, int x2, int y2, int levelColour, int level, COLORREF colour)
{
    pDC->BeginSegment(x1, y1, x2, y2);
    const COLORREF pen = SegmentColour(levelColour, level, colour);
    const SegmentWalk walk(x1, y1, x2, y2);
    if (PixelBuffer* buffer = pDC->DirectPixels())
        SegmentDrawing::DrawPlain(walk, WholeBuffer(*buffer), BufferPixels{*buffer, PixelOf(pen)});
    else
        SegmentDrawing::DrawPlain(walk, pDC->GetClipBox(), DevicePixels{pDC, pen});
}

void CSurfacePlot::DrawLineHidden(CDC* pDC, int x1, int y1, int x2, int y2, int levelColour, int level,
                                  COLORREF colour)
{
    pDC->BeginSegment(x1, y1, x2, y2);
    const COLORREF pen = SegmentColour(levelColour, level, colour);
    const SegmentWalk walk(x1, y1, x2, y2);
    if (PixelBuffer* buffer = pDC->DirectPixels())
        SegmentDrawing::DrawHidden(walk, WholeBuffer(*buffer), m_nHorizonTop, m_nHorizonBottom, kHorizonColumns,
                                   BufferPixels{*buffer, PixelOf(pen)});
    else
        SegmentDrawing::DrawHidden(walk, pDC->GetClipBox(), m_nHorizonTop, m_nHorizonBottom, kHorizonColumns,
                                   DevicePixels{pDC, pen});
}

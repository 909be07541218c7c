#pragma once
// The device the line drawers set their pixels on, asked once for its pixel buffer and clip box, so
// that a mesh of a million segments asks once rather than for each. With a buffer the pixels are
// stored straight into it; otherwise each is one SetPixel call: the same pixels in the same order.

#include <cstddef>
#include <cstdint>

#include "plot/CDC.h"
#include "plot/LevelColour.h"
#include "plot/PixelBuffer.h"
#include "plot/SegmentDrawing.h"
#include "plot/SegmentWalk.h"

class SurfaceLineTarget
{
public:
    explicit SurfaceLineTarget(CDC& dc)
        : m_dc(dc), m_buffer(dc.DirectPixels()),
          m_clip(m_buffer != nullptr ? CRect{0, 0, m_buffer->Width(), m_buffer->Height()} : dc.GetClipBox())
    {
    }

    void DrawPlain(int x1, int y1, int x2, int y2, int levelColour, int level, COLORREF colour) const
    {
        m_dc.BeginSegment(x1, y1, x2, y2);
        const COLORREF pen = SegmentColour(levelColour, level, colour);
        const SegmentWalk walk(x1, y1, x2, y2);
        if (m_buffer != nullptr)
            SegmentDrawing::DrawPlain(walk, m_clip, BufferPixels{*m_buffer, PixelOf(pen)});
        else
            SegmentDrawing::DrawPlain(walk, m_clip, DevicePixels{&m_dc, pen});
    }

    void DrawHidden(int x1, int y1, int x2, int y2, int levelColour, int level, COLORREF colour,
                    std::int32_t* horizonTop, std::int32_t* horizonBottom, int columns) const
    {
        m_dc.BeginSegment(x1, y1, x2, y2);
        const COLORREF pen = SegmentColour(levelColour, level, colour);
        const SegmentWalk walk(x1, y1, x2, y2);
        if (m_buffer != nullptr)
            SegmentDrawing::DrawHidden(walk, m_clip, horizonTop, horizonBottom, columns,
                                       BufferPixels{*m_buffer, PixelOf(pen)});
        else
            SegmentDrawing::DrawHidden(walk, m_clip, horizonTop, horizonBottom, columns, DevicePixels{&m_dc, pen});
    }

private:
    static COLORREF SegmentColour(int levelColour, int level, COLORREF colour)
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
        BufferPixels(PixelBuffer& buffer, std::uint32_t value)
            : bits(buffer.Bits()), stride(buffer.Stride()), pixel(value)
        {
        }
        void operator()(int x, int y) const { bits[y * stride + x] = pixel; }

        std::uint32_t* bits;
        std::ptrdiff_t stride;
        std::uint32_t pixel;
    };

    CDC& m_dc;
    PixelBuffer* m_buffer;
    CRect m_clip;
};

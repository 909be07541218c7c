#pragma once
// The device the line drawers set their pixels on, asked once for its pixel buffer and clip box, so
// that a mesh of a million segments asks once rather than for each. With a buffer the pixels are
// stored straight into it; otherwise each is one SetPixel call: the same pixels in the same order.

#include <cstddef>
#include <cstdint>

#include "device/CDC.h"
#include "device/PixelBuffer.h"
#include "plot/Horizons.h"
#include "plot/LevelColour.h"
#include "plot/SegmentDrawing.h"

class SurfaceLineTarget
{
public:
    // Stores into the device's own buffer; the drawers keep every pixel inside it.
    struct BufferPixels
    {
        static constexpr bool kCalls = false;
        std::uint32_t* bits;
        std::ptrdiff_t stride;
        std::uint32_t pixel;
        void operator()(int x, int y) const { bits[y * stride + x] = pixel; }
    };

    // One SetPixel call per pixel.
    struct DevicePixels
    {
        static constexpr bool kCalls = true; // every visit is a call the device sees
        CDC* dc;
        COLORREF colour;
        void operator()(int x, int y) const { dc->SetPixel(x, y, colour); }
    };

    // The pixels of the whole device, or on one that draws in column strips only those of the strip's
    // columns, no segment announced then.
    explicit SurfaceLineTarget(CDC& dc, SegmentDrawing::ScreenStrip strip = SegmentDrawing::kWholeScreen)
        : m_dc(dc), m_buffer(dc.DirectPixels()),
          m_segments(m_buffer != nullptr ? CRect{0, 0, m_buffer->Width(), m_buffer->Height()} : dc.GetClipBox(),
                     strip),
          m_announce(!dc.DrawsInColumnStrips())
    {
        if (m_buffer != nullptr) {
            m_bits = m_buffer->Bits();
            m_stride = m_buffer->Stride();
        }
        for (int level = 0; level < kColours; ++level)
            m_levelPixel[level] = PixelOf(LevelColour(level));
    }

    const SegmentDrawing::StripSegments& Segments() const { return m_segments; }

    // The sinks for a segment in colour, or with levelColour in its level's colour; Called announces
    // the segment to the device.
    BufferPixels Stored(int levelColour, int level, COLORREF colour) const
    {
        return BufferPixels{m_bits, m_stride, Pixel(levelColour, level, colour)};
    }
    DevicePixels Called(int x1, int y1, int x2, int y2, int levelColour, int level, COLORREF colour) const
    {
        if (m_announce)
            m_dc.BeginSegment(x1, y1, x2, y2);
        return DevicePixels{&m_dc, levelColour != 0 ? LevelColour(level) : colour};
    }

    // A buffer's segments are inlined into the mesh's loops; a device's calls cost more than their
    // loop, and are kept out of it.
    void DrawPlain(int x1, int y1, int x2, int y2, int levelColour, int level, COLORREF colour) const
    {
        if (m_buffer == nullptr) {
            PlainOnDevice(x1, y1, x2, y2, levelColour, level, colour);
            return;
        }
        if (m_announce)
            m_dc.BeginSegment(x1, y1, x2, y2);
        m_segments.Plain(x1, y1, x2, y2, Stored(levelColour, level, colour));
    }

    // Sets only the pixels on or outside the horizons of their column, widening the horizons as it
    // goes.
    void DrawHidden(int x1, int y1, int x2, int y2, int levelColour, int level, COLORREF colour,
                    Horizons& horizons) const
    {
        if (m_buffer == nullptr) {
            HiddenOnDevice(x1, y1, x2, y2, levelColour, level, colour, horizons);
            return;
        }
        if (m_announce)
            m_dc.BeginSegment(x1, y1, x2, y2);
        m_segments.Hidden(x1, y1, x2, y2, horizons, Stored(levelColour, level, colour));
    }

private:
    [[gnu::noinline]] void PlainOnDevice(int x1, int y1, int x2, int y2, int levelColour, int level,
                                         COLORREF colour) const
    {
        m_segments.Plain(x1, y1, x2, y2, Called(x1, y1, x2, y2, levelColour, level, colour));
    }
    [[gnu::noinline]] void HiddenOnDevice(int x1, int y1, int x2, int y2, int levelColour, int level,
                                          COLORREF colour, Horizons& horizons) const
    {
        m_segments.Hidden(x1, y1, x2, y2, horizons, Called(x1, y1, x2, y2, levelColour, level, colour));
    }

    // The levels' colours, and black above them.
    static constexpr int kColours = kHeightLevels + 1;

    // The segment's pixel, the levels' looked up: any level outside 1..kHeightLevels has level 0's colour.
    std::uint32_t Pixel(int levelColour, int level, COLORREF colour) const
    {
        if (levelColour == 0)
            return PixelOf(colour);
        return m_levelPixel[static_cast<unsigned>(level) < kColours ? level : 0];
    }

    CDC& m_dc;
    PixelBuffer* m_buffer;
    std::uint32_t* m_bits = nullptr;
    std::ptrdiff_t m_stride = 0;
    SegmentDrawing::StripSegments m_segments;
    bool m_announce;
    std::uint32_t m_levelPixel[kColours];
};

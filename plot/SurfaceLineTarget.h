#pragma once
// The device the line drawers set their pixels on, asked once for its pixel buffer and clip box, so
// that a mesh of a million segments asks once rather than for each. With a buffer the pixels are
// stored straight into it; otherwise each is one SetPixel call: the same pixels in the same order.

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "device/CDC.h"
#include "device/PixelBuffer.h"
#include "plot/LevelColour.h"
#include "plot/SegmentDrawing.h"
#include "plot/SegmentWalk.h"

class SurfaceLineTarget
{
public:
    // Segments against horizons of hiddenColumns columns are walked fastest.
    SurfaceLineTarget(CDC& dc, int hiddenColumns) : SurfaceLineTarget(dc)
    {
        m_hiddenColumns = hiddenColumns;
        m_hiddenBox = SegmentDrawing::HiddenBox(m_clip, hiddenColumns);
    }

    // Sets only the pixels of columns firstColumn..endColumn - 1, of a device that draws in column
    // strips (CDC::DrawsInColumnStrips): one strip of a drawing shared out among threads. No
    // segment is announced.
    SurfaceLineTarget(CDC& dc, int hiddenColumns, int firstColumn, int endColumn) : SurfaceLineTarget(dc)
    {
        m_acrossBox = SegmentDrawing::HiddenBox(m_clip, hiddenColumns);
        m_clip.left = std::max(m_clip.left, firstColumn);
        m_clip.right = std::min(m_clip.right, endColumn);
        m_plainBox = SegmentDrawing::PlainBox(m_clip);
        m_hiddenColumns = hiddenColumns;
        m_hiddenBox = SegmentDrawing::HiddenBox(m_clip, hiddenColumns);
        m_announce = false;
    }

    explicit SurfaceLineTarget(CDC& dc)
        : m_dc(dc), m_buffer(dc.DirectPixels()),
          m_clip(m_buffer != nullptr ? CRect{0, 0, m_buffer->Width(), m_buffer->Height()} : dc.GetClipBox()),
          m_plainBox(SegmentDrawing::PlainBox(m_clip))
    {
        if (m_buffer != nullptr) {
            m_bits = m_buffer->Bits();
            m_stride = m_buffer->Stride();
        }
        for (int level = 0; level < kLevels; ++level)
            m_levelPixel[level] = PixelOf(LevelColour(level));
    }

    void DrawPlain(int x1, int y1, int x2, int y2, int levelColour, int level, COLORREF colour) const
    {
        Announce(x1, y1, x2, y2);
        if (m_buffer != nullptr) {
            Plain(x1, y1, x2, y2, BufferPixels{m_bits, m_stride, Pixel(levelColour, level, colour)});
            return;
        }
        Plain(x1, y1, x2, y2, DevicePixels{&m_dc, SegmentColour(levelColour, level, colour)});
    }

    // The common case, a segment wholly on a buffer, is inlined into the mesh's loops: a dense mesh
    // has millions of segments a few pixels long, so their overhead counts as much as their pixels.
    // Its walk is written out here rather than shared with Hidden: through a shared function the
    // compiler keeps less of it in registers, and a 1000 x 1000 mesh drew about 12% slower.
    void DrawHidden(int x1, int y1, int x2, int y2, int levelColour, int level, COLORREF colour,
                    std::int32_t* horizonTop, std::int32_t* horizonBottom, int columns) const
    {
        if (m_buffer != nullptr && columns == m_hiddenColumns && m_hiddenBox.Holds(x1, y1, x2, y2)) {
            Announce(x1, y1, x2, y2);
            const BufferPixels sink{m_bits, m_stride, Pixel(levelColour, level, colour)};
            SegmentDrawing::WalkShort(x1, y1, x2, y2, false, [&](int x, int y) {
                if (SegmentDrawing::WidenHorizons(horizonTop, horizonBottom, x, y))
                    sink(x, y);
            });
            return;
        }
        DrawHiddenClipped(x1, y1, x2, y2, levelColour, level, colour, horizonTop, horizonBottom, columns);
    }

private:
    static constexpr int kLevels = 9;

    // Any other segment, and any segment on a device without a buffer: the walk clipped to what the
    // device and the horizons hold.
    [[gnu::noinline]] void DrawHiddenClipped(int x1, int y1, int x2, int y2, int levelColour, int level,
                                              COLORREF colour, std::int32_t* horizonTop,
                                              std::int32_t* horizonBottom, int columns) const
    {
        Announce(x1, y1, x2, y2);
        if (m_buffer != nullptr) {
            Hidden(x1, y1, x2, y2, horizonTop, horizonBottom, columns,
                   BufferPixels{m_bits, m_stride, Pixel(levelColour, level, colour)});
            return;
        }
        Hidden(x1, y1, x2, y2, horizonTop, horizonBottom, columns,
               DevicePixels{&m_dc, SegmentColour(levelColour, level, colour)});
    }

    // Most segments of a mesh lie on the device whole: walked end to end in ints, with none of the
    // divisions that find where a segment enters and leaves the device.
    template <typename Sink>
    void Plain(int x1, int y1, int x2, int y2, const Sink& sink) const
    {
        if (m_plainBox.Holds(x1, y1, x2, y2))
            SegmentDrawing::WalkShort(x1, y1, x2, y2, Sink::kCalls, sink);
        else
            SegmentDrawing::ClipPlainWalk(SegmentWalk(x1, y1, x2, y2), m_clip, sink);
    }

    template <typename Sink>
    void Hidden(int x1, int y1, int x2, int y2, std::int32_t* horizonTop, std::int32_t* horizonBottom, int columns,
                const Sink& sink) const
    {
        if (columns == m_hiddenColumns && m_hiddenBox.Holds(x1, y1, x2, y2)) {
            SegmentDrawing::WalkShort(x1, y1, x2, y2, Sink::kCalls, [&](int x, int y) {
                if (SegmentDrawing::WidenHorizons(horizonTop, horizonBottom, x, y))
                    sink(x, y);
            });
        } else if (columns == m_hiddenColumns && m_acrossBox.Holds(x1, y1, x2, y2)) {
            // Across a strip's edge: every visit lies on the device, so those in the strip's columns
            // are the clipped walk's, found without its divisions.
            const int left = m_hiddenBox.left;
            const int right = m_hiddenBox.right;
            SegmentDrawing::WalkShort(x1, y1, x2, y2, Sink::kCalls, [&](int x, int y) {
                if (x >= left && x <= right && SegmentDrawing::WidenHorizons(horizonTop, horizonBottom, x, y))
                    sink(x, y);
            });
        } else {
            SegmentDrawing::ClipHiddenWalk(SegmentWalk(x1, y1, x2, y2), m_clip, horizonTop, horizonBottom, columns, sink);
        }
    }

    void Announce(int x1, int y1, int x2, int y2) const
    {
        if (m_announce)
            m_dc.BeginSegment(x1, y1, x2, y2);
    }

    static COLORREF SegmentColour(int levelColour, int level, COLORREF colour)
    {
        return levelColour != 0 ? LevelColour(level) : colour;
    }

    // SegmentColour's pixel, the levels' looked up: any level outside 1..8 has level 0's colour.
    std::uint32_t Pixel(int levelColour, int level, COLORREF colour) const
    {
        if (levelColour == 0)
            return PixelOf(colour);
        return m_levelPixel[static_cast<unsigned>(level) < kLevels ? level : 0];
    }

    // One SetPixel call per pixel.
    struct DevicePixels
    {
        static constexpr bool kCalls = true; // every visit is a call the device sees
        CDC* dc;
        COLORREF colour;
        void operator()(int x, int y) const { dc->SetPixel(x, y, colour); }
    };

    // Stores into the device's own buffer; the drawers keep every pixel inside it.
    struct BufferPixels
    {
        static constexpr bool kCalls = false;
        std::uint32_t* bits;
        std::ptrdiff_t stride;
        std::uint32_t pixel;
        void operator()(int x, int y) const { bits[y * stride + x] = pixel; }
    };

    CDC& m_dc;
    PixelBuffer* m_buffer;
    std::uint32_t* m_bits = nullptr;
    std::ptrdiff_t m_stride = 0;
    CRect m_clip;
    SegmentDrawing::ShortBox m_plainBox;
    // The box for the horizons of m_hiddenColumns columns, the surface plot's.
    int m_hiddenColumns = 0;
    SegmentDrawing::ShortBox m_hiddenBox;
    // For a strip, the box m_hiddenBox would be on the whole device: a segment in it that leaves
    // the strip crosses one of the strip's edges.
    SegmentDrawing::ShortBox m_acrossBox;
    std::uint32_t m_levelPixel[kLevels];
    bool m_announce = true;
};

#pragma once
// A device context over a 32-bit pixel buffer that clips everything to the buffer, as a real device
// does. Text is drawn as opaque 8 x 16 cells, each marked with the character's bits, so a label that
// lands off the device exercises the same clipping as one that lands on it.
//
// The clip box it reports may be claimed larger than the buffer: a drawing told that more is visible
// must still leave the same pixels in the buffer, which checks the line drawers' own clipping.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "tests/support/NullDC.h"

// The device is not under test: coverage hooks in its pixel loops would only slow the search.
#if defined(__clang__)
#define BUFFER_DC_UNTRACED __attribute__((no_sanitize("coverage")))
#else
#define BUFFER_DC_UNTRACED
#endif

class BufferDC : public NullDC
{
public:
    BufferDC(int width, int height, std::vector<COLORREF>& storage)
        : BufferDC(width, height, CRect{0, 0, width, height}, storage)
    {
    }

    // storage is reused between drawings so that a large device costs no fresh pages each time.
    BUFFER_DC_UNTRACED
    BufferDC(int width, int height, CRect claimedClip, std::vector<COLORREF>& storage)
        : m_width(std::max(width, 0)), m_height(std::max(height, 0)), m_clip(claimedClip), m_pixels(storage)
    {
        const std::size_t size = static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height);
        if (m_pixels.size() < size)
            m_pixels.resize(size);
        std::fill_n(m_pixels.begin(), size, kUntouched);
    }

    BUFFER_DC_UNTRACED
    COLORREF SetPixel(int x, int y, COLORREF colour) override
    {
        Require(x >= m_clip.left && x < m_clip.right && y >= m_clip.top && y < m_clip.bottom,
                "line drawers set no pixel outside the clip box");
        PutWide(x, y, colour);
        return colour;
    }

    BUFFER_DC_UNTRACED
    void FillSolidRect(int left, int top, int right, int bottom, COLORREF colour) override
    {
        const int x0 = std::max(left, 0), x1 = std::min(right, m_width);
        const int y0 = std::max(top, 0), y1 = std::min(bottom, m_height);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                m_pixels[Index(x, y)] = colour;
    }

    BUFFER_DC_UNTRACED
    bool TextOut(int x, int y, const char* text, int length) override
    {
        for (int i = 0; i < length; ++i) {
            const long long cellLeft = x + static_cast<long long>(i) * kCharWidth;
            const unsigned char bits = static_cast<unsigned char>(text[i]);
            for (int dy = 0; dy < kLineHeight; ++dy)
                for (int dx = 0; dx < kCharWidth; ++dx) {
                    const bool ink = dy >= 3 && dy <= 12 && ((bits >> dx) & 1u) != 0;
                    PutWide(cellLeft + dx, static_cast<long long>(y) + dy, ink ? TextColour() : BkColour());
                }
        }
        return true;
    }

    CRect GetClipBox() const override { return m_clip; }

    BUFFER_DC_UNTRACED
    bool SamePixels(const BufferDC& other) const
    {
        if (m_width != other.m_width || m_height != other.m_height)
            return false;
        const std::size_t size = static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height);
        return std::equal(m_pixels.begin(), m_pixels.begin() + static_cast<std::ptrdiff_t>(size),
                          other.m_pixels.begin());
    }

private:
    static constexpr COLORREF kUntouched = 0xFF000000u;

    std::size_t Index(int x, int y) const
    {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) + static_cast<std::size_t>(x);
    }

    BUFFER_DC_UNTRACED
    void PutWide(long long x, long long y, COLORREF colour)
    {
        if (x < 0 || y < 0 || x >= m_width || y >= m_height)
            return;
        m_pixels[Index(static_cast<int>(x), static_cast<int>(y))] = colour;
    }

    int m_width;
    int m_height;
    CRect m_clip;
    std::vector<COLORREF>& m_pixels;
};

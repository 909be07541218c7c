#pragma once
// A picture in memory: rows of 32-bit pixels 0xFFRRGGBB, top row first, as Qt's Format_RGB32 lays
// them out, so a window can show the pixels without converting or copying them.

#include <cstddef>
#include <cstdint>

#include "settings/COLORREF.h"

// 0x00BBGGRR to 0xFFRRGGBB; the top byte of a COLORREF is ignored.
constexpr std::uint32_t PixelOf(COLORREF colour)
{
    return 0xFF000000u | ((colour & 0xFFu) << 16) | (colour & 0xFF00u) | ((colour >> 16) & 0xFFu);
}

class PixelBuffer
{
public:
    // No pixels.
    PixelBuffer() = default;
    // Memory of its own, every pixel 0 at first. A size that is negative counts as 0.
    PixelBuffer(int width, int height);
    // The caller's memory: height rows of width pixels, stride pixels from one row to the next. The
    // memory must outlive this buffer.
    PixelBuffer(std::uint32_t* pixels, int width, int height, std::ptrdiff_t stride);

    PixelBuffer(PixelBuffer&& other) noexcept;
    PixelBuffer& operator=(PixelBuffer&& other) noexcept;
    PixelBuffer(const PixelBuffer&) = delete;
    PixelBuffer& operator=(const PixelBuffer&) = delete;
    ~PixelBuffer();

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // Pixels from the start of one row to the start of the next.
    std::ptrdiff_t Stride() const { return m_stride; }
    bool Empty() const { return m_width == 0 || m_height == 0; }

    std::uint32_t* Row(int y) { return m_pixels + y * m_stride; }
    const std::uint32_t* Row(int y) const { return m_pixels + y * m_stride; }
    std::uint32_t* Bits() { return m_pixels; }
    const std::uint32_t* Bits() const { return m_pixels; }

    std::uint32_t Pixel(int x, int y) const { return Row(y)[x]; }

private:
    // Leaves this buffer empty, its memory given back.
    void Release();
    void Swap(PixelBuffer& other) noexcept;

    std::uint32_t* m_pixels = nullptr;
    int m_width = 0;
    int m_height = 0;
    std::ptrdiff_t m_stride = 0;
    std::size_t m_ownedBytes = 0; // 0 for the caller's memory
    bool m_mapped = false;        // owned memory taken with mmap, not malloc
};

#pragma once
// A pixel buffer's picture as one list, rows top first, for comparing whole pictures. No Qt.

#include <cstdint>
#include <vector>

#include "device/PixelBuffer.h"

inline std::vector<std::uint32_t> PixelsOf(const PixelBuffer& buffer)
{
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < buffer.Height(); ++y)
        pixels.insert(pixels.end(), buffer.Row(y), buffer.Row(y) + buffer.Width());
    return pixels;
}

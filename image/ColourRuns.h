#pragma once
// Runs of one colour along a row of pixels, which most of a plot picture is, so that a row is
// looked up colour by colour rather than pixel by pixel.

#include <cstdint>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// A pixel's colour: 0x00RRGGBB, its top byte dropped.
constexpr std::uint32_t kPixelRgb = 0x00FFFFFFu;

// The first x from `from` on where the row's colour is not colour, or width. Runs are skipped four
// pixels at a time where the processor can.
inline int ColourRunEnd(const std::uint32_t* row, int from, int width, std::uint32_t colour)
{
    int x = from;
#if defined(__SSE2__)
    const __m128i mask = _mm_set1_epi32(static_cast<int>(kPixelRgb));
    const __m128i wanted = _mm_set1_epi32(static_cast<int>(colour));
    for (; x + 4 <= width; x += 4) {
        const __m128i pixels = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x)), mask);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(pixels, wanted)) != 0xFFFF)
            break;
    }
#endif
    while (x < width && (row[x] & kPixelRgb) == colour)
        ++x;
    return x;
}

#pragma once
// The floating horizons of a drawing with hidden lines: for each screen column, the least and the
// greatest row that the mesh lines drawn so far in a pass have reached there. A pixel of a later,
// further line shows only on or outside them, and widens them.

#include <algorithm>
#include <cstdint>
#include <limits>

#include "device/CDC.h"
#include "plot/SharedWork.h"

struct Horizons
{
    // Screen columns held: 0 up to the right edge of the widest client, on which the far corner of
    // the mesh lands.
    static constexpr int kColumns = kMaxClientWidth + 1;
    // A fresh column is as if no row had been visited in it, so the first visit of any row shows,
    // however tall the device.
    static constexpr std::int32_t kFreshTop = std::numeric_limits<std::int32_t>::max();
    static constexpr std::int32_t kFreshBottom = std::numeric_limits<std::int32_t>::min();

    Horizons() { Reset(0, kColumns); }

    // Makes the held columns among first..end - 1 fresh.
    void Reset(int first, int end)
    {
        for (int x = std::max(first, 0); x < std::min(end, kColumns); ++x) {
            m_nHorizonTop[x] = kFreshTop;
            m_nHorizonBottom[x] = kFreshBottom;
        }
    }

    // A visit of column x (held) against its horizons: shown when on or outside them as they stood,
    // and the horizons widened to take it in.
    bool Widen(int x, int y)
    {
        std::int32_t& top = m_nHorizonTop[x];
        std::int32_t& bottom = m_nHorizonBottom[x];
        const bool shown = y <= top || y >= bottom;
        top = std::min(top, y);
        bottom = std::max(bottom, y);
        return shown;
    }

    // On cache lines, as the strips' edges are, so that two strips never share one.
    alignas(kCacheLine) std::int32_t m_nHorizonTop[kColumns];
    alignas(kCacheLine) std::int32_t m_nHorizonBottom[kColumns];
};

#pragma once
// The height levels and their colours.

#include "settings/COLORREF.h"

// The heights' range is cut into this many levels, 0 the lowest; the greatest height alone lies at
// level kHeightLevels, one more colour.
constexpr int kHeightLevels = 8;

// Level 0 (the lowest eighth of the heights) and any value outside 1..8 are olive.
constexpr COLORREF LevelColour(int level)
{
    switch (level) {
    case 1: return RGB(255, 0, 0);
    case 2: return RGB(0, 255, 0);
    case 3: return RGB(0, 0, 255);
    case 4: return RGB(255, 255, 255);
    case 5: return RGB(255, 0, 255);
    case 6: return RGB(0, 255, 255);
    case 7: return RGB(255, 255, 0);
    case 8: return RGB(0, 0, 0);
    default: return RGB(200, 200, 0);
    }
}

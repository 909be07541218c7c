#pragma once
// The colour of level curves drawn over a filled surface, whatever scale fills it.

#include "settings/COLORREF.h"

// Dark brown, the colour of the contours of a topographic map. The eight level colours hold white,
// yellow, blue and the other primaries, and viridis runs from a dark violet through blue and green to
// yellow, so neither black, white nor any bright colour stands apart from all of them: black comes
// within 26 (CIEDE2000) of viridis's darkest violet, white is a level colour. A dark colour of a hue
// neither scale has does: this one lies at least 39 from every colour of both.
constexpr COLORREF kCurveOverFillColour = RGB(80, 58, 0);

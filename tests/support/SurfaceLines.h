#pragma once
// One segment drawn as the mesh draws each of its own, for the tests and the fuzzer of the line
// drawers: on pDC, in the colour of level, or in colour when levelColour is zero.

#include "device/CDC.h"
#include "plot/Horizons.h"
#include "plot/SurfaceLineTarget.h"

inline void DrawLine(CDC* pDC, int x1, int y1, int x2, int y2, int levelColour, int level, COLORREF colour)
{
    SurfaceLineTarget(*pDC).DrawPlain(x1, y1, x2, y2, levelColour, level, colour);
}

// Sets only the pixels on or outside the horizons of their column, widening the horizons as it goes;
// visits in columns that no horizon holds (below 0, from Horizons::kColumns on) are skipped.
inline void DrawLineHidden(Horizons& horizons, CDC* pDC, int x1, int y1, int x2, int y2, int levelColour, int level,
                           COLORREF colour)
{
    SurfaceLineTarget(*pDC).DrawHidden(x1, y1, x2, y2, levelColour, level, colour, horizons);
}

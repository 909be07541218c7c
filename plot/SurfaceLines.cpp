/*
 * Draws single segments, each through its own temporary SurfaceLineTarget, so each call queries
 * the device again.
 */
#include "plot/CSurfacePlot.h"
#include "plot/SurfaceLineTarget.h"

void CSurfacePlot::DrawLine(CDC* pDC, int x1, int y1, int x2, int y2, int levelColour, int level, COLORREF colour)
{
    SurfaceLineTarget(*pDC).DrawPlain(x1, y1, x2, y2, levelColour, level, colour);
}

// The member horizons carry over between calls, so the order of segments decides which pixels are
// hidden.
void CSurfacePlot::DrawLineHidden(CDC* pDC, int x1, int y1, int x2, int y2, int levelColour, int level,
                                  COLORREF colour)
{
    SurfaceLineTarget(*pDC, kHorizonColumns)
        .DrawHidden(x1, y1, x2, y2, levelColour, level, colour, m_nHorizonTop, m_nHorizonBottom,
                    kHorizonColumns);
}

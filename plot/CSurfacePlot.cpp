#include "plot/CSurfacePlot.h"

#include "plot/FilledMesh.h"
#include "plot/WireMesh.h"

void CSurfacePlot::DrawMesh(CDC* pDC, int hidden, int levelColour, COLORREF colour)
{
    DrawWireMesh(*pDC, m_mesh, m_horizons, hidden != 0, levelColour, colour);
}

void CSurfacePlot::DrawFilled(CDC* pDC, ColourScale scale, bool lines, COLORREF colour)
{
    DrawFilledMesh(*pDC, m_surface, m_mesh, scale, lines, colour);
}

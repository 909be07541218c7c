/*
 * Passes the workspace's stages to the drawing functions, with optional extras as pointers left
 * null when not wanted. Positions come from the last Project, so it must run before these draws,
 * and FindCurves before any that show curves.
 */
#include "plot/CSurfacePlot.h"

#include "plot/CellLight.h"
#include "plot/FilledMesh.h"
#include "plot/SurfaceLineTarget.h"
#include "plot/WireMesh.h"

void CSurfacePlot::DrawMesh(CDC* pDC, int hidden, int levelColour, COLORREF colour, bool curves, bool base)
{
    WireAdditions additions;
    additions.curves = curves ? &m_curves : nullptr;
    // Declared outside the branch because additions.base points at it until DrawWireMesh returns.
    std::vector<PlacedCurve> placed;
    if (base && hidden != 0) {
        placed = m_curves.OnBase(m_mesh.Projection());
        additions.base = &placed;
    }
    DrawWireMesh(*pDC, m_mesh, m_breaks, m_horizons, hidden != 0, levelColour, colour, additions);
}

void CSurfacePlot::DrawFilled(CDC* pDC, ColourScale scale, bool lines, COLORREF colour, bool curves, bool shade)
{
    const CellLight light = CellLight::ForProjection(m_mesh.Projection());
    FillAdditions additions;
    additions.curves = curves ? &m_curves : nullptr;
    if (shade) {
        // Normals follow from the sampled heights and the shape, not the view, so a new angle
        // reuses them and only a new sampling finds them again.
        if (m_normalsSampling != m_surface.Samplings())
            FindCellNormals(m_surface, m_surface.Shape(), m_normals);
        m_normalsSampling = m_surface.Samplings();
        additions.light = &light;
        additions.normals = m_normals.data();
    }
    DrawFilledMesh(*pDC, m_surface, m_mesh, m_breaks, scale, lines, colour, additions);
}

void CSurfacePlot::DrawBaseCurves(CDC& dc, const CurveColours& colours) const
{
    const SurfaceLineTarget target(dc);
    for (const PlacedCurve& piece : m_curves.OnBase(m_mesh.Projection()))
        target.DrawPlain(piece.x1, piece.y1, piece.x2, piece.y2, colours.byLevel ? 1 : 0, piece.colourLevel,
                         colours.colour);
}

#pragma once
// The workspace of the drawing of a surface, which holds its stages: the sampled surface
// (SampledSurface.h), the mesh as the last projection placed it (ProjectedMesh.h) and the floating
// horizons (Horizons.h). It samples a formula, projects the mesh onto a rectangle of a device, and
// draws it as a wire mesh, plainly or against the horizons, or as a filled mesh.
// Its stages keep their storage from one drawing to the next, so a window may hold one workspace
// across its paints: the formula is sampled again only when it, the domain or the mesh changes,
// never for a new angle or a repaint.

#include <optional>

#include "device/CDC.h"
#include "plot/Horizons.h"
#include "plot/ProjectedMesh.h"
#include "plot/SampledSurface.h"
#include "settings/PlotDomain.h"
#include "settings/PlotSettings.h"

class CSurfacePlot
{
public:
    // Samples over domain's points, or over the fixed grid without one, cut to the z range
    // (SampledSurface::Sample).
    void Sample(char* formula, const std::optional<PlotDomain>& domain = std::nullopt, const PlotZRange& zRange = {})
    {
        m_surface.Sample(formula, domain, zRange);
    }

    // Fits the sampled mesh into the rectangle and gives every mesh point its screen position and a
    // colour level (ProjectedMesh::Project); draws nothing.
    const SurfaceProjection& Project(int left, int top, int right, int bottom, float rotation, float inclination)
    {
        return m_mesh.Project(m_surface, left, top, right, bottom, rotation, inclination);
    }

    // Draws the wire mesh as the last Project placed it (WireMesh.h).
    void DrawMesh(CDC* pDC, int hidden, int levelColour, COLORREF colour);

    // Draws the filled mesh as the last Project placed it (FilledMesh.h).
    void DrawFilled(CDC* pDC, ColourScale scale, bool lines, COLORREF colour);

    const SampledSurface& Surface() const { return m_surface; }
    const ProjectedMesh& Mesh() const { return m_mesh; }
    MeshShape Shape() const { return m_surface.Shape(); }

private:
    // The tests build stages from made-up values (tests/support/StageAccess.h).
    friend struct StageAccess;

    SampledSurface m_surface;
    ProjectedMesh m_mesh;
    Horizons m_horizons;
};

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
#include "plot/SurfaceBreaks.h"
#include "plot/SurfaceCurves.h"
#include "settings/PlotDomain.h"
#include "settings/PlotSettings.h"

class CSurfacePlot
{
public:
    // Samples over domain's points, or over the fixed grid without one, cut to the z range
    // (SampledSurface::Sample), and notes where the mesh breaks at a pole or a jump over the range
    // shown (SurfaceBreaks.h).
    void Sample(char* formula, const std::optional<PlotDomain>& domain = std::nullopt,
                const PlotParameters& parameters = {}, const PlotZRange& zRange = {})
    {
        m_surface.Sample(formula, domain, parameters, zRange);
        m_breaks.Find(m_surface, formula, parameters, m_surface.Least(), m_surface.Greatest());
    }

    // Fits the sampled mesh into the rectangle and gives every mesh point its screen position and a
    // colour level (ProjectedMesh::Project); draws nothing.
    const SurfaceProjection& Project(int left, int top, int right, int bottom, float rotation, float inclination)
    {
        return m_mesh.Project(m_surface, left, top, right, bottom, rotation, inclination);
    }

    // The level curves of levels (in the formula's units) over the sampled mesh, found again only
    // for new heights or levels.
    const SurfaceCurves& FindCurves(const std::vector<double>& levels)
    {
        m_curves.Find(m_surface, levels, m_curvesSampling != m_surface.Samplings());
        m_curvesSampling = m_surface.Samplings();
        return m_curves;
    }

    // Draws the wire mesh as the last Project placed it (WireMesh.h), with the curves FindCurves
    // found on it when curves is set, and with hidden lines on its base when base is.
    void DrawMesh(CDC* pDC, int hidden, int levelColour, COLORREF colour, bool curves = false, bool base = false);

    // Draws the filled mesh as the last Project placed it (FilledMesh.h), with the curves FindCurves
    // found on it when curves is set, and lit when shade is.
    void DrawFilled(CDC* pDC, ColourScale scale, bool lines, COLORREF colour, bool curves = false, bool shade = false);

    // Draws the curves FindCurves found on the floor of the box as the last Project placed it,
    // whole, over what is there.
    void DrawBaseCurves(CDC& dc, const CurveColours& colours) const;

    const SampledSurface& Surface() const { return m_surface; }
    const SurfaceCurves& Curves() const { return m_curves; }
    const ProjectedMesh& Mesh() const { return m_mesh; }
    const SurfaceBreaks& Breaks() const { return m_breaks; }
    MeshShape Shape() const { return m_surface.Shape(); }

private:
    // The tests build stages from made-up values (tests/support/StageAccess.h).
    friend struct StageAccess;

    SampledSurface m_surface;
    SurfaceBreaks m_breaks;
    ProjectedMesh m_mesh;
    Horizons m_horizons;
    SurfaceCurves m_curves;
    // The sampling the curves were found for.
    std::uint64_t m_curvesSampling = ~std::uint64_t{0};
    // The cells' normals for the light, and the sampling they were found for.
    std::vector<float> m_normals;
    std::uint64_t m_normalsSampling = ~std::uint64_t{0};
};

#pragma once
// The stages of a workspace as made-up values, for tests of what a stage does with values that no
// sampling or projection gives: a height put in place, a range set, a mesh placed by hand.

#include <cstdint>

#include "plot/CSurfacePlot.h"

struct StageAccess
{
    static MeshGrid<float>& Heights(CSurfacePlot& plot) { return plot.m_surface.m_fHeight; }
    static void SetRange(CSurfacePlot& plot, float least, float greatest)
    {
        plot.m_surface.m_fMin = least;
        plot.m_surface.m_fMax = greatest;
    }
    // A mesh of rows x cols whose point (r, c) stands at place(r, c) = {x, y, level}, seen from its
    // usual front corner, each line noted as running one way.
    template <typename Place>
    static void PlaceMesh(CSurfacePlot& plot, int rows, int cols, const Place& place)
    {
        ProjectedMesh& mesh = plot.m_mesh;
        mesh.SizeMesh(rows, cols);
        mesh.m_projection.shape.rows = rows;
        mesh.m_projection.shape.cols = cols;
        for (int r = 1; r <= rows; ++r)
            for (int c = 1; c <= cols; ++c) {
                const auto [x, y, level] = place(r, c);
                mesh.m_nScreenX[r][c] = x;
                mesh.m_nScreenY[r][c] = y;
                mesh.m_nLevel[r][c] = level;
            }
    }
};

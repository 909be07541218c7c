#pragma once
// Where the projected surface covers the screen, asked along a segment: the box's back edges lie
// behind every point of the surface on the same line of sight, so with hidden lines they are drawn
// only where no cell of the surface (one with all four heights numbers) lies over them.

#include <vector>

#include "plot/SurfaceProjection.h"

class ProjectedMesh;
class SampledSurface;

class SurfaceCover
{
public:
    SurfaceCover(const ProjectedMesh& mesh, const SampledSurface& surface) : m_mesh(mesh), m_surface(surface) {}

    // For the points from + (to - from) * i / steps, i from 0 to steps, each truncated to a pixel:
    // whether a cell's projection holds it.
    std::vector<bool> Along(const ScreenPoint& from, const ScreenPoint& to, int steps) const;

private:
    const ProjectedMesh& m_mesh;
    const SampledSurface& m_surface;
};

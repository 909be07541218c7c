#pragma once
// The wire mesh: every segment of the projected mesh, walked from the corner nearest the viewer, in
// one colour or in its level's colour, plainly or with hidden lines removed against floating horizons.

#include <vector>

#include "device/CDC.h"

class ProjectedMesh;
class SurfaceBreaks;
class SurfaceCurves;
struct Horizons;
struct PlacedCurve;

// What a wire mesh may draw with it, in its colours: the level curves on the surface, and those on
// the base (placed). With hidden lines, each is hidden where the mesh in front of it hides it.
struct WireAdditions
{
    const SurfaceCurves* curves = nullptr;
    const std::vector<PlacedCurve>* base = nullptr;
};

// Broken segments (SurfaceBreaks.h) are left out.
void DrawWireMesh(CDC& dc, const ProjectedMesh& mesh, const SurfaceBreaks& breaks, Horizons& horizons, bool hidden,
                  int levelColour, COLORREF colour, const WireAdditions& additions = {});

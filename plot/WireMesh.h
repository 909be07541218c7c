#pragma once
// The wire mesh: every segment of the projected mesh, walked from the corner nearest the viewer, in
// one colour or in its level's colour, plainly or with hidden lines removed against floating horizons.

#include "device/CDC.h"

class ProjectedMesh;
class SurfaceBreaks;
struct Horizons;

// Broken segments (SurfaceBreaks.h) are left out.
void DrawWireMesh(CDC& dc, const ProjectedMesh& mesh, const SurfaceBreaks& breaks, Horizons& horizons, bool hidden,
                  int levelColour, COLORREF colour);

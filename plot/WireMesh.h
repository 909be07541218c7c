#pragma once
// The wire mesh: every segment of the projected mesh, walked from the corner nearest the viewer, in
// one colour or in its level's colour, plainly or with hidden lines removed against floating horizons.

#include "device/CDC.h"

class ProjectedMesh;
struct Horizons;

void DrawWireMesh(CDC& dc, const ProjectedMesh& mesh, Horizons& horizons, bool hidden, int levelColour,
                  COLORREF colour);

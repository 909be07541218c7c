#pragma once
// The filled mesh: every cell, as the projection placed it, in the colour of its height (the mean of
// its corners) on a colour scale, painted from the corner furthest from the viewer to the nearest so
// that nearer cells cover what lies behind them. With lines, each cell's edges are drawn over it as
// it is painted, so a line is hidden exactly where a nearer cell covers it; of a dense mesh only the
// lines FillLineStride keeps are drawn. A cell with a corner whose height is not a number is not
// filled, nor are its edges drawn; nor is a broken cell filled, nor a broken edge drawn
// (SurfaceBreaks.h).

#include <vector>

#include "device/CDC.h"
#include "settings/PlotSettings.h"

class CellLight;
class ProjectedMesh;
class SampledSurface;
class SurfaceBreaks;
class SurfaceCurves;
struct MeshCell;
struct MeshShape;

// What a fill may add to its cells: the level curves painted over each cell as it is painted, and
// one light on each cell's colour, from the unit normals of the cells' upper sides (three floats a
// cell, at three times the grid index of its corner of least index; not a number for a cell
// without one).
struct FillAdditions
{
    const SurfaceCurves* curves = nullptr;
    const CellLight* light = nullptr;
    const float* normals = nullptr;
};

// The normals FillAdditions reads, for the drawn mesh of surface in the box of shape.
void FindCellNormals(const SampledSurface& surface, const MeshShape& shape, std::vector<float>& normals);

void DrawFilledMesh(CDC& dc, const SampledSurface& surface, const ProjectedMesh& mesh, const SurfaceBreaks& breaks,
                    ColourScale scale, bool lines, COLORREF colour, const FillAdditions& additions = {});

// Whether the cell is painted: all four corners' heights are numbers, and it is not broken.
bool CellIsFilled(const SampledSurface& surface, const MeshCell& cell);

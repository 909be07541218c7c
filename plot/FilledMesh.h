#pragma once
// The filled mesh: every cell, as the projection placed it, in the colour of its height (the mean of
// its corners) on a colour scale, painted from the corner furthest from the viewer to the nearest so
// that nearer cells cover what lies behind them. With lines, each cell's edges are drawn over it as
// it is painted, so a line is hidden exactly where a nearer cell covers it; of a dense mesh only the
// lines FillLineStride keeps are drawn. A cell with a corner
// whose height is not a number is not filled, nor are its edges drawn.

#include "device/CDC.h"
#include "settings/PlotSettings.h"

class ProjectedMesh;
class SampledSurface;
struct MeshCell;

void DrawFilledMesh(CDC& dc, const SampledSurface& surface, const ProjectedMesh& mesh, ColourScale scale, bool lines,
                    COLORREF colour);

// Whether the cell is painted: all four corners' heights are numbers.
bool CellIsFilled(const SampledSurface& surface, const MeshCell& cell);

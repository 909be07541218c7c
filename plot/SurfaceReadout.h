#pragma once
// The point of the surface under a pixel of its picture, as the picture that the workspace last drew
// showed it. Asked only when the pointer moves or the picture changes, and the drawing pays nothing
// for it: the readout walks the projected mesh again (MeshWalk.h), in the drawing's order, over a
// strip of the few columns around the pixel only, against horizons of its own.

#include <optional>
#include <string>

#include "plot/CSurfacePlot.h"
#include "plot/PlotRequest.h"

// How far from the pointer, in device pixels, a drawn pixel of the mesh counts.
constexpr int kReadoutRadius = 3;

// A point of the mesh, rows 1..rows and columns 1..cols.
struct MeshPoint
{
    int row = 0;
    int column = 0;
    bool operator==(const MeshPoint& other) const { return row == other.row && column == other.column; }
};

struct SurfaceReadout
{
    int row;    // the mesh point, from 1
    int column;
    double x;   // where it was sampled, and its value there
    double y;
    double z;
};

// The point that the picture of request, drawn last in workspace by DrawPlotPicture, shows at device
// pixel (x, y). For a wire mesh: of the segments that a pixel within kReadoutRadius of it shows (the
// last to set it, so with hidden lines a segment visible there), the end nearest to it whose height
// is a number. For a filled picture as ReadFilledSurfaceAt. None off the surface, and under the
// label, which covers it.
std::optional<SurfaceReadout> ReadSurfaceAt(const PlotRequest& request, const CSurfacePlot& workspace, int x, int y);

// The same for a filled picture: the cell painted last over pixel (x, y), the one the picture shows
// there, and of its corners the one nearest to the pixel. None where no cell covers it.
std::optional<SurfaceReadout> ReadFilledSurfaceAt(const CSurfacePlot& workspace, int x, int y);

// "x = 1.25   y = -0.5   z = 0.3612": each value in 4 significant digits.
std::string SurfaceReadoutText(const SurfaceReadout& readout);

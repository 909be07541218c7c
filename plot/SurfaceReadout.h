#pragma once
// The point of the surface under a pixel of its picture: of the mesh segments shown within a few
// pixels of it (with hidden lines, visible there), the end nearest to it, as the picture that the
// workspace last drew showed it. Asked only when the pointer moves or the picture changes, and the
// drawing pays nothing for it: the workspace keeps what answers it.

#include <optional>
#include <string>

#include "plot/CSurfacePlot.h"
#include "plot/PlotRequest.h"

// How far from the pointer, in device pixels, a drawn pixel of the mesh counts.
constexpr int kReadoutRadius = CSurfacePlot::kNearPixels;

struct SurfaceReadout
{
    int row;    // the mesh point, from 1
    int column;
    double x;   // where it was sampled, and its value there
    double y;
    double z;
};

// The point that the picture of request, drawn last in workspace by DrawPlotPicture, shows at
// device pixel (x, y): for a wire mesh as above, for a filled picture as ReadFilledSurfaceAt. None
// off the surface, and under the label, which covers it.
std::optional<SurfaceReadout> ReadSurfaceAt(const PlotRequest& request, CSurfacePlot& workspace, int x, int y);

// The same for a filled picture: the cell painted last over pixel (x, y), the one the picture shows
// there, and of its corners the one nearest to the pixel. None where no cell covers it.
std::optional<SurfaceReadout> ReadFilledSurfaceAt(CSurfacePlot& workspace, int x, int y);

// "x = 1.25   y = -0.5   z = 0.3612": each value in 4 significant digits.
std::string SurfaceReadoutText(const SurfaceReadout& readout);

#pragma once
// The point of the surface under a pixel of its picture: of the mesh segments drawn within a few
// pixels of it (with hidden lines, visible there), the end nearest to it, as the picture that the
// workspace last projected drew it. Asked only when the pointer moves or the picture changes.

#include <optional>
#include <string>

class CSurfacePlot;

// How far from the pointer, in device pixels, a drawn pixel of the mesh counts.
constexpr int kReadoutRadius = 3;

struct SurfaceReadout
{
    int row;    // the mesh point, from 1
    int column;
    double x;   // where it was sampled, and its value there
    double y;
    double z;
};

// None off the surface. hidden says whether the picture was drawn with hidden lines removed.
std::optional<SurfaceReadout> ReadSurfaceAt(CSurfacePlot& workspace, int x, int y, bool hidden);

// The same for a filled picture: the cell painted last over pixel (x, y), the one the picture shows
// there, and of its corners the one nearest to the pixel. None where no cell covers it.
std::optional<SurfaceReadout> ReadFilledSurfaceAt(CSurfacePlot& workspace, int x, int y);

// "x = 1.25   y = -0.5   z = 0.3612": each value in 4 significant digits.
std::string SurfaceReadoutText(const SurfaceReadout& readout);

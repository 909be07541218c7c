#include "plot/WireMesh.h"

#include <algorithm>

#include "device/PixelBuffer.h"
#include "plot/Horizons.h"
#include "plot/MeshWalk.h"
#include "plot/ProjectedMesh.h"
#include "plot/ScreenStrips.h"
#include "plot/SurfaceLineTarget.h"

void DrawWireMesh(CDC& dc, const ProjectedMesh& mesh, Horizons& horizons, bool hidden, int levelColour,
                  COLORREF colour)
{
    // The columns strips share out: the buffer's, and with hidden lines those the horizons hold.
    const PixelBuffer* buffer = dc.DirectPixels();
    const int columns =
        buffer == nullptr ? 0 : (hidden ? std::min(buffer->Width(), Horizons::kColumns) : buffer->Width());
    DrawInStrips(DrawingStrips(dc, mesh, columns), [&](SegmentDrawing::ScreenStrip strip) {
        const SurfaceLineTarget target(dc, strip);
        const MeshWalk walk(mesh, target.Segments());
        if (hidden)
            walk.Lines(true, horizons, [&](int x1, int y1, int x2, int y2, int level, std::ptrdiff_t, std::ptrdiff_t) {
                target.DrawHidden(x1, y1, x2, y2, levelColour, level, colour, horizons);
            });
        else
            walk.Lines(false, horizons, [&](int x1, int y1, int x2, int y2, int level, std::ptrdiff_t, std::ptrdiff_t) {
                target.DrawPlain(x1, y1, x2, y2, levelColour, level, colour);
            });
    });
}

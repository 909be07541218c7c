#include "plot/WireMesh.h"

#include <algorithm>

#include "device/PixelBuffer.h"
#include "plot/Horizons.h"
#include "plot/MeshWalk.h"
#include "plot/ProjectedMesh.h"
#include "plot/ScreenStrips.h"
#include "plot/SurfaceCurves.h"
#include "plot/SurfaceLineTarget.h"

namespace {

// A sink that passes on only the pixels on or outside their column's horizons, as a mesh line's
// would show, and leaves the horizons as they are: a curve hides nothing of the mesh.
template <typename Sink>
struct OutsideHorizons
{
    static constexpr bool kCalls = Sink::kCalls;
    const Horizons* horizons;
    Sink sink;
    void operator()(int x, int y) const
    {
        if (x >= 0 && x < Horizons::kColumns &&
            (y <= horizons->m_nHorizonTop[x] || y >= horizons->m_nHorizonBottom[x]))
            sink(x, y);
    }
};

} // namespace

void DrawWireMesh(CDC& dc, const ProjectedMesh& mesh, const SurfaceBreaks& breaks, Horizons& horizons, bool hidden,
                  int levelColour, COLORREF colour, const WireAdditions& additions)
{
    const SurfaceCurves* curves = additions.curves;
    // The columns strips share out: the buffer's, and with hidden lines those the horizons hold.
    const PixelBuffer* buffer = dc.DirectPixels();
    const int columns =
        buffer == nullptr ? 0 : (hidden ? std::min(buffer->Width(), Horizons::kColumns) : buffer->Width());
    DrawInStrips(DrawingStrips(dc, mesh, columns), [&](SegmentDrawing::ScreenStrip strip) {
        const SurfaceLineTarget target(dc, strip);
        const MeshWalk walk(mesh, breaks, target.Segments());
        if (hidden) {
            // As the target's own drawers do, the segment is announced to a device that records them.
            const bool announce = !dc.DrawsInColumnStrips();
            const auto outside = [&](int x1, int y1, int x2, int y2, int level) {
                if (buffer != nullptr && announce)
                    dc.BeginSegment(x1, y1, x2, y2);
                if (buffer != nullptr)
                    target.Segments().Plain(x1, y1, x2, y2,
                                            OutsideHorizons<SurfaceLineTarget::BufferPixels>{
                                                &horizons, target.Stored(levelColour, level, colour)});
                else
                    target.Segments().Plain(x1, y1, x2, y2,
                                            OutsideHorizons<SurfaceLineTarget::DevicePixels>{
                                                &horizons, target.Called(x1, y1, x2, y2, levelColour, level, colour)});
            };
            const auto curvesOfRow = [&](int r) {
                walk.CellsOfRow(r, [&](const MeshCell& cell) {
                    if (!cell.broken)
                        curves->OnSurface(mesh, cell.Lowest(), outside);
                });
            };
            const auto segment = [&](int x1, int y1, int x2, int y2, int level, std::ptrdiff_t, std::ptrdiff_t) {
                target.DrawHidden(x1, y1, x2, y2, levelColour, level, colour, horizons);
            };
            if (curves != nullptr)
                walk.Lines(true, horizons, segment, curvesOfRow);
            else
                walk.Lines(true, horizons, segment);
            // The last pass leaves each column's horizons around the whole surface, which lies over
            // the floor wherever it stands in front of it.
            if (additions.base != nullptr) {
                const SegmentDrawing::ScreenStrip reach = target.Segments().Strip();
                for (const PlacedCurve& piece : *additions.base)
                    if (std::max(piece.x1, piece.x2) >= reach.left && std::min(piece.x1, piece.x2) < reach.end)
                        outside(piece.x1, piece.y1, piece.x2, piece.y2, piece.colourLevel);
            }
            return;
        }
        walk.Lines(false, horizons, [&](int x1, int y1, int x2, int y2, int level, std::ptrdiff_t, std::ptrdiff_t) {
            target.DrawPlain(x1, y1, x2, y2, levelColour, level, colour);
        });
        if (curves != nullptr)
            walk.Cells([&](const MeshCell& cell) {
                curves->OnSurface(mesh, cell.Lowest(), [&](int x1, int y1, int x2, int y2, int level) {
                    target.DrawPlain(x1, y1, x2, y2, levelColour, level, colour);
                });
            });
    });
}

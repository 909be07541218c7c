#include "plot/FilledMesh.h"

#include <algorithm>
#include <cmath>

#include "device/PixelBuffer.h"
#include "device/PolygonSpans.h"
#include "plot/HeightColours.h"
#include "plot/MeshWalk.h"
#include "plot/ProjectedMesh.h"
#include "plot/SampledSurface.h"
#include "plot/ScreenStrips.h"
#include "plot/SlabCut.h"
#include "plot/SurfaceLineTarget.h"

namespace {

// Sets a cell's pixels on the device: straight into its buffer, those of the strip's columns, when
// it offers one, by the raster device's own fill; otherwise by the device's fill.
class CellTarget
{
public:
    CellTarget(CDC& dc, SegmentDrawing::ScreenStrip strip) : m_dc(dc), m_buffer(dc.DirectPixels())
    {
        if (m_buffer != nullptr)
            m_clip = CRect{std::max(0, strip.left), 0, std::min(m_buffer->Width(), strip.end), m_buffer->Height()};
    }

    void Fill(const CPoint* corners, int count, COLORREF colour) const
    {
        if (m_buffer == nullptr) {
            m_dc.FillPolygon(corners, count, colour);
            return;
        }
        PolygonSpans::FillInto(*m_buffer, corners, count, m_clip, PixelOf(colour));
    }

private:
    CDC& m_dc;
    PixelBuffer* m_buffer;
    CRect m_clip;
};

} // namespace

bool CellIsFilled(const SampledSurface& surface, const MeshCell& cell)
{
    const float* heights = surface.Heights()[0];
    return std::isfinite(heights[cell.side]) && std::isfinite(heights[cell.front]) &&
           std::isfinite(heights[cell.across]) && std::isfinite(heights[cell.back]);
}

// Each cell draws the edges it shares with the cells behind it, and on the front border its front
// edges too: an edge drawn by the cell behind would be painted over by the cell in front and then
// drawn again by it, the same pixels in the same colour.
void DrawFilledMesh(CDC& dc, const SampledSurface& surface, const ProjectedMesh& mesh, ColourScale scale, bool lines,
                    COLORREF colour)
{
    const float* heights = surface.Heights()[0];
    const double least = surface.Least();
    const double range = static_cast<double>(surface.Greatest()) - least;
    const PixelBuffer* buffer = dc.DirectPixels();
    DrawInStrips(DrawingStrips(dc, mesh, buffer == nullptr ? 0 : buffer->Width()), [&](SegmentDrawing::ScreenStrip strip) {
        const CellTarget cells(dc, strip);
        const SurfaceLineTarget edges(dc, strip);
        const MeshWalk walk(mesh, edges.Segments());
        const HeightSlab* slab = mesh.Slab();
        const auto edge = [&](std::ptrdiff_t from, std::ptrdiff_t to) {
            if (!std::isfinite(heights[from]) || !std::isfinite(heights[to]))
                return;
            int x1 = walk.X(from), y1 = walk.Y(from), x2 = walk.X(to), y2 = walk.Y(to);
            if (slab == nullptr || CutSegmentToSlab(mesh, from, to, x1, y1, x2, y2))
                edges.DrawPlain(x1, y1, x2, y2, 0, 0, colour);
        };
        // A cell the slab cuts is coloured by its corners' heights as the slab keeps them.
        const auto kept = [&](std::ptrdiff_t corner) {
            const double height = heights[corner];
            return slab == nullptr ? height : slab->Clamp(height);
        };
        walk.Cells([&](const MeshCell& cell) {
            if (CellIsFilled(surface, cell)) {
                const double mean = (kept(cell.side) + kept(cell.front) + kept(cell.across) + kept(cell.back)) / 4;
                CPoint corners[kSlabPolygonMost];
                const int count = CellOutline(mesh, {cell.side, cell.front, cell.across, cell.back}, corners);
                if (count > 0)
                    cells.Fill(corners, count, HeightColour(scale, (mean - least) / range));
            }
            if (!lines)
                return;
            // One path side, back, across, front, which a recording device keeps as one polyline.
            edge(cell.side, cell.back);
            edge(cell.back, cell.across);
            if (cell.sideEdge)
                edge(cell.across, cell.front);
            if (cell.frontEdge)
                edge(cell.side, cell.front);
        });
    });
}

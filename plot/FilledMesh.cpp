#include "plot/FilledMesh.h"

#include <algorithm>
#include <cmath>

#include "device/PixelBuffer.h"
#include "device/PolygonSpans.h"
#include "plot/FillLineStride.h"
#include "plot/HeightColours.h"
#include "plot/MeshWalk.h"
#include "plot/ProjectedMesh.h"
#include "plot/SampledSurface.h"
#include "plot/ScreenStrips.h"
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

    void Fill(const CPoint (&corners)[4], COLORREF colour) const
    {
        if (m_buffer == nullptr) {
            m_dc.FillPolygon(corners, 4, colour);
            return;
        }
        PolygonSpans::FillInto(*m_buffer, corners, 4, m_clip, PixelOf(colour));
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
    const FillLineStride drawn = FillLineStrideFor(mesh.Projection());
    const std::ptrdiff_t stride = mesh.ScreenX()[1] - mesh.ScreenX()[0];
    DrawInStrips(DrawingStrips(dc, mesh, buffer == nullptr ? 0 : buffer->Width()), [&](SegmentDrawing::ScreenStrip strip) {
        const CellTarget cells(dc, strip);
        const SurfaceLineTarget edges(dc, strip);
        const MeshWalk walk(mesh, edges.Segments());
        const auto edge = [&](std::ptrdiff_t from, std::ptrdiff_t to) {
            if (std::isfinite(heights[from]) && std::isfinite(heights[to]) && drawn.KeepsSegment(from, to, stride))
                edges.DrawPlain(walk.X(from), walk.Y(from), walk.X(to), walk.Y(to), 0, 0, colour);
        };
        walk.Cells([&](const MeshCell& cell) {
            if (CellIsFilled(surface, cell)) {
                const double mean = (static_cast<double>(heights[cell.side]) + heights[cell.front] +
                                     heights[cell.across] + heights[cell.back]) / 4;
                const CPoint corners[4] = {{walk.X(cell.side), walk.Y(cell.side)},
                                           {walk.X(cell.front), walk.Y(cell.front)},
                                           {walk.X(cell.across), walk.Y(cell.across)},
                                           {walk.X(cell.back), walk.Y(cell.back)}};
                cells.Fill(corners, HeightColour(scale, (mean - least) / range));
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

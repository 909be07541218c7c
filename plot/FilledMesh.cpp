#include "plot/FilledMesh.h"

#include <algorithm>
#include <cmath>

#include "device/PixelBuffer.h"
#include "device/PolygonSpans.h"
#include "plot/CellLight.h"
#include "plot/CurveColour.h"
#include "plot/FillLineStride.h"
#include "plot/HeightColours.h"
#include "plot/MeshWalk.h"
#include "plot/ProjectedMesh.h"
#include "plot/SampledSurface.h"
#include "plot/ScreenStrips.h"
#include "plot/SurfaceCurves.h"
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

// base lit on the cell whose corner of least grid index is lowest.
COLORREF LitCell(const CellLight& light, const float* normals, std::ptrdiff_t lowest, COLORREF base)
{
    const float* normal = normals + 3 * lowest;
    if (std::isnan(normal[0]))
        return base;
    return light.LitFacing(base, BoxPoint{normal[0], normal[1], normal[2]});
}

} // namespace

void FindCellNormals(const SampledSurface& surface, const MeshShape& shape, std::vector<float>& normals)
{
    const float* heights = surface.Heights()[0];
    const std::ptrdiff_t stride = surface.Heights()[1] - heights;
    const int rows = surface.Rows();
    const int cols = surface.Cols();
    normals.assign(static_cast<std::size_t>(3 * (rows + 1) * stride), std::nanf(""));
    std::vector<double> xs(static_cast<std::size_t>(cols) + 1);
    for (int column = 1; column <= cols; ++column)
        xs[static_cast<std::size_t>(column)] = BoxPointOf(shape, 1, column, 0).x;
    for (int row = 1; row < rows; ++row) {
        const double y0 = BoxPointOf(shape, row, 1, 0).y;
        const double y1 = BoxPointOf(shape, row + 1, 1, 0).y;
        for (int column = 1; column < cols; ++column) {
            const std::ptrdiff_t k = row * stride + column;
            const auto at = [&](double x, double y, std::ptrdiff_t index) {
                return BoxPoint{x, y, BoxPointOf(shape, 1, 1, heights[index]).z};
            };
            const double x0 = xs[static_cast<std::size_t>(column)];
            const double x1 = xs[static_cast<std::size_t>(column) + 1];
            const BoxPoint corners[4] = {at(x0, y0, k), at(x1, y0, k + 1), at(x1, y1, k + stride + 1),
                                         at(x0, y1, k + stride)};
            BoxPoint normal;
            if (CellLight::UpperNormal(corners, normal)) {
                float* out = normals.data() + 3 * k;
                out[0] = static_cast<float>(normal.x);
                out[1] = static_cast<float>(normal.y);
                out[2] = static_cast<float>(normal.z);
            }
        }
    }
}

bool CellIsFilled(const SampledSurface& surface, const MeshCell& cell)
{
    const float* heights = surface.Heights()[0];
    return !cell.broken && std::isfinite(heights[cell.side]) && std::isfinite(heights[cell.front]) &&
           std::isfinite(heights[cell.across]) && std::isfinite(heights[cell.back]);
}

// Each cell draws the edges it shares with the cells behind it, and on the front border its front
// edges too: an edge drawn by the cell behind would be painted over by the cell in front and then
// drawn again by it, the same pixels in the same colour.
void DrawFilledMesh(CDC& dc, const SampledSurface& surface, const ProjectedMesh& mesh, const SurfaceBreaks& breaks,
                    ColourScale scale, bool lines, COLORREF colour, const FillAdditions& additions)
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
        const MeshWalk walk(mesh, breaks, edges.Segments());
        const HeightSlab* slab = mesh.Slab();
        const auto edge = [&](std::ptrdiff_t from, std::ptrdiff_t to) {
            if (!std::isfinite(heights[from]) || !std::isfinite(heights[to]) || walk.Broken(from, to)
                || !drawn.KeepsSegment(from, to, stride))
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
                const COLORREF base = HeightColour(scale, (mean - least) / range);
                if (count > 0)
                    cells.Fill(corners, count,
                               additions.light == nullptr
                                   ? base
                                   : LitCell(*additions.light, additions.normals, cell.Lowest(), base));
                if (additions.curves != nullptr)
                    additions.curves->OnSurface(mesh, cell.Lowest(), [&](int x1, int y1, int x2, int y2, int) {
                        edges.DrawPlain(x1, y1, x2, y2, 0, 0, kCurveOverFillColour);
                    });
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

#include "plot/SurfaceReadout.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>
#include <vector>

#include "device/PolygonSpans.h"
#include "plot/FilledMesh.h"
#include "plot/Horizons.h"
#include "plot/MeshWalk.h"
#include "plot/PlotPicture.h"
#include "plot/SlabCut.h"
#include "res/ViewTexts.h"

namespace {

// Which segment set each of the few pixels near the asked one last: the one the picture shows there.
// The walk clips to its box, and with hidden lines keeps the horizons of its columns whole, rows
// above and below it included, so each pixel it sets is one the drawing set.
class NearOwners
{
public:
    struct Owner
    {
        std::ptrdiff_t from = -1; // none
        std::ptrdiff_t to = -1;
    };

    // The pixels of one segment, as a sink of the segment walks.
    struct Pixels
    {
        static constexpr bool kCalls = false;
        NearOwners* owners;
        Owner owner;
        void operator()(int x, int y) const { owners->m_owners[owners->Index(x, y)] = owner; }
    };

    explicit NearOwners(const CRect& box)
        : m_box(box), m_width(box.right - box.left),
          m_owners(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(box.bottom - box.top))
    {
    }

    // (x, y) inside the box.
    const Owner& At(int x, int y) const { return m_owners[Index(x, y)]; }

private:
    std::size_t Index(int x, int y) const
    {
        return static_cast<std::size_t>(y - m_box.top) * static_cast<std::size_t>(m_width) +
               static_cast<std::size_t>(x - m_box.left);
    }

    CRect m_box;
    int m_width;
    std::vector<Owner> m_owners;
};

MeshPoint PointOf(const ProjectedMesh& mesh, std::ptrdiff_t index)
{
    const std::ptrdiff_t stride = mesh.Order().stride;
    return MeshPoint{static_cast<int>(index / stride), static_cast<int>(index % stride)};
}

// The segments that set the pixels within kReadoutRadius of (x, y), as far as picture held them.
// Pixels in covered, painted over after the mesh, do not count.
std::optional<MeshPoint> PointDrawnNear(const SampledSurface& surface, const ProjectedMesh& mesh,
                                        const SurfaceBreaks& breaks, int x, int y, bool hidden, const CRect& picture,
                                        const CRect& covered)
{
    const long long reach = kReadoutRadius;
    const CRect box{static_cast<int>(std::max<long long>(picture.left, x - reach)),
                    static_cast<int>(std::max<long long>(picture.top, y - reach)),
                    static_cast<int>(std::min<long long>(picture.right, x + reach + 1)),
                    static_cast<int>(std::min<long long>(picture.bottom, y + reach + 1))};
    if (box.left >= box.right || box.top >= box.bottom || mesh.Rows() < 1 || mesh.Cols() < 1)
        return std::nullopt;

    NearOwners owners(box);
    const SegmentDrawing::StripSegments segments(box, SegmentDrawing::ScreenStrip{box.left, box.right});
    const auto horizons = std::make_unique<Horizons>();
    MeshWalk(mesh, breaks, segments).Lines(hidden, *horizons, [&](int x1, int y1, int x2, int y2, int, std::ptrdiff_t from,
                                                          std::ptrdiff_t to) {
        const NearOwners::Pixels sink{&owners, NearOwners::Owner{from, to}};
        if (hidden)
            segments.Hidden(x1, y1, x2, y2, *horizons, sink);
        else
            segments.Plain(x1, y1, x2, y2, sink);
    });

    const std::int32_t* xs = mesh.ScreenX()[0];
    const std::int32_t* ys = mesh.ScreenY()[0];
    const float* heights = surface.Heights()[0];
    std::ptrdiff_t best = -1;
    long long bestDistance = 0;
    auto consider = [&](std::ptrdiff_t end) {
        if (end < 0 || !std::isfinite(heights[end]) || !PointKept(mesh, end))
            return;
        const long long dx = static_cast<long long>(xs[end]) - x;
        const long long dy = static_cast<long long>(ys[end]) - y;
        const long long distance = dx * dx + dy * dy;
        if (best < 0 || distance < bestDistance) {
            best = end;
            bestDistance = distance;
        }
    };
    for (int py = box.top; py < box.bottom; ++py)
        for (int px = box.left; px < box.right; ++px) {
            const long long dx = px - x;
            const long long dy = py - y;
            const bool underCover =
                px >= covered.left && px < covered.right && py >= covered.top && py < covered.bottom;
            if (underCover || dx * dx + dy * dy > reach * reach)
                continue;
            consider(owners.At(px, py).from);
            consider(owners.At(px, py).to);
        }
    if (best < 0)
        return std::nullopt;
    return PointOf(mesh, best);
}

long long Distance2(long long dx, long long dy) { return dx * dx + dy * dy; }

// The filled cell painted last over pixel (x, y), walked over that pixel's column alone, and of its
// corners the one nearest to the pixel.
std::optional<MeshPoint> CellCornerAt(const SampledSurface& surface, const ProjectedMesh& mesh,
                                      const SurfaceBreaks& breaks, int x, int y)
{
    const CRect pixel{x, y, x + 1, y + 1};
    const SegmentDrawing::StripSegments segments(pixel, SegmentDrawing::ScreenStrip{x, x + 1});
    const MeshWalk walk(mesh, breaks, segments);
    std::optional<MeshCell> shown;
    walk.Cells([&](const MeshCell& cell) {
        const std::ptrdiff_t ends[4] = {cell.side, cell.front, cell.across, cell.back};
        const auto [top, bottom] = std::minmax({walk.Y(cell.side), walk.Y(cell.front), walk.Y(cell.across),
                                                walk.Y(cell.back)});
        if (bottom < y || top > y || !CellIsFilled(surface, cell))
            return;
        CPoint corners[kSlabPolygonMost];
        const int count = CellOutline(mesh, ends, corners);
        bool covers = false;
        PolygonSpans::ForEach(corners, count, pixel, [&](int, int, int) { covers = true; });
        if (covers)
            shown = cell;
    });
    if (!shown)
        return std::nullopt;
    // Of the corners the slab keeps: a cut cell whose corners all lie beyond it shows no value.
    const std::ptrdiff_t ends[4] = {shown->side, shown->front, shown->across, shown->back};
    std::ptrdiff_t nearest = -1;
    for (const std::ptrdiff_t end : ends)
        if (PointKept(mesh, end) &&
            (nearest < 0 ||
             Distance2(walk.X(end) - x, walk.Y(end) - y) < Distance2(walk.X(nearest) - x, walk.Y(nearest) - y)))
            nearest = end;
    if (nearest < 0)
        return std::nullopt;
    return PointOf(mesh, nearest);
}

SurfaceReadout ReadoutOf(const SampledSurface& surface, const MeshPoint& point)
{
    return SurfaceReadout{point.row, point.column, surface.MeshX(point.column), surface.MeshY(point.row),
                          static_cast<double>(surface.Height(point.row, point.column)) / SampledSurface::kScale};
}

} // namespace

// The picture's surface under its label, which DrawPlotPicture paints over it: the mesh's pixels, or
// with fill on the cells', at the corner of the cell shown nearest to the pixel.
std::optional<SurfaceReadout> ReadSurfaceAt(const PlotRequest& request, const CSurfacePlot& workspace, int x, int y)
{
    const CSize client = request.frame.size;
    const CRect label = LabelBox(request);
    if (request.settings.fill) {
        const bool underLabel = x >= label.left && x < label.right && y >= label.top && y < label.bottom;
        if (underLabel || x < 0 || y < 0 || x >= client.cx || y >= client.cy)
            return std::nullopt;
        return ReadFilledSurfaceAt(workspace, x, y);
    }
    const std::optional<MeshPoint> point = PointDrawnNear(workspace.Surface(), workspace.Mesh(), workspace.Breaks(), x, y,
                                                          request.settings.hidden != 0, CRect{0, 0, client.cx, client.cy},
                                                          label);
    if (!point)
        return std::nullopt;
    return ReadoutOf(workspace.Surface(), *point);
}

std::optional<SurfaceReadout> ReadFilledSurfaceAt(const CSurfacePlot& workspace, int x, int y)
{
    const std::optional<MeshPoint> point = CellCornerAt(workspace.Surface(), workspace.Mesh(), workspace.Breaks(), x, y);
    if (!point)
        return std::nullopt;
    return ReadoutOf(workspace.Surface(), *point);
}

std::string SurfaceReadoutText(const SurfaceReadout& readout)
{
    return ViewTexts::SurfaceReadout(readout.x, readout.y, readout.z);
}

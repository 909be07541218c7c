#pragma once
// The slab's cut (SlabClip.h) applied to the projected mesh: a segment or a cell of it as the z range
// keeps it, on the screen. A point cut on a plane is projected there from its fractional row,
// column and height; a point the slab keeps stays where the projection placed it.

#include <cmath>
#include <cstddef>

#include "device/CDC.h"
#include "plot/ProjectedMesh.h"
#include "plot/ScreenInt.h"
#include "plot/SlabClip.h"

namespace SlabCutDetail {

inline SlabVertex VertexOf(const ProjectedMesh& mesh, std::ptrdiff_t point)
{
    const std::ptrdiff_t stride = mesh.Order().stride;
    return SlabVertex{static_cast<double>(point / stride), static_cast<double>(point % stride),
                      static_cast<double>(mesh.SampledHeights()[point])};
}

inline CPoint ScreenOf(const ProjectedMesh& mesh, const SlabVertex& v)
{
    const ScreenPoint at = mesh.ScreenAt(v.row, v.column, v.height);
    return CPoint{TruncateToScreenInt(at.x), TruncateToScreenInt(at.y)};
}

inline CPoint Along(const ProjectedMesh& mesh, const SlabVertex& a, const SlabVertex& b, double t)
{
    return ScreenOf(mesh, SlabVertex{a.row + (b.row - a.row) * t, a.column + (b.column - a.column) * t,
                                     mesh.Slab()->Clamp(a.height + (b.height - a.height) * t)});
}

} // namespace SlabCutDetail

// Whether the slab keeps some of the segment from point from, at (x1, y1), to point to, at
// (x2, y2); if so the ends are moved to where it is cut. The mesh has a slab.
inline bool CutSegmentToSlab(const ProjectedMesh& mesh, std::ptrdiff_t from, std::ptrdiff_t to, int& x1, int& y1,
                             int& x2, int& y2)
{
    const float* heights = mesh.SampledHeights();
    SlabSpan span;
    if (!ClipSegmentToSlab(heights[from], heights[to], *mesh.Slab(), span))
        return false;
    if (span.from == 0 && span.to == 1)
        return true;
    const SlabVertex a = SlabCutDetail::VertexOf(mesh, from);
    const SlabVertex b = SlabCutDetail::VertexOf(mesh, to);
    if (span.from > 0) {
        const CPoint at = SlabCutDetail::Along(mesh, a, b, span.from);
        x1 = at.x;
        y1 = at.y;
    }
    if (span.to < 1) {
        const CPoint at = SlabCutDetail::Along(mesh, a, b, span.to);
        x2 = at.x;
        y2 = at.y;
    }
    return true;
}

// Whether the segment is drawn, and if so where it ends: a segment with an end that is no number is
// not, nor is one the slab keeps nothing of.
inline bool CutSegment(const ProjectedMesh& mesh, std::ptrdiff_t from, std::ptrdiff_t to, int& x1, int& y1, int& x2,
                       int& y2)
{
    if (mesh.Slab() != nullptr)
        return CutSegmentToSlab(mesh, from, to, x1, y1, x2, y2);
    return std::isfinite(mesh.SampledHeights()[from]) && std::isfinite(mesh.SampledHeights()[to]);
}

// The outline of the cell with these corners, in order, as the slab keeps it, into out; its corner
// count, 0 when the slab keeps none of it. Without a slab, or with every corner kept, the four
// corners where the projection placed them. The corners' heights must be numbers.
inline int CellOutline(const ProjectedMesh& mesh, const std::ptrdiff_t (&corners)[4], CPoint (&out)[kSlabPolygonMost])
{
    const std::int32_t* xs = mesh.ScreenX()[0];
    const std::int32_t* ys = mesh.ScreenY()[0];
    const HeightSlab* slab = mesh.Slab();
    const float* heights = mesh.SampledHeights();
    bool whole = true;
    for (const std::ptrdiff_t corner : corners)
        whole = whole && (slab == nullptr || slab->Holds(heights[corner]));
    if (whole) {
        for (int k = 0; k < 4; ++k)
            out[k] = CPoint{xs[corners[k]], ys[corners[k]]};
        return 4;
    }
    const SlabVertex in[4] = {SlabCutDetail::VertexOf(mesh, corners[0]), SlabCutDetail::VertexOf(mesh, corners[1]),
                              SlabCutDetail::VertexOf(mesh, corners[2]), SlabCutDetail::VertexOf(mesh, corners[3])};
    SlabVertex kept[kSlabPolygonMost];
    const int count = ClipCellToSlab(in, *slab, kept);
    for (int k = 0; k < count; ++k)
        out[k] = SlabCutDetail::ScreenOf(mesh, kept[k]);
    return count;
}

// Whether the picture shows the point: any point without a slab, one within it with one.
inline bool PointKept(const ProjectedMesh& mesh, std::ptrdiff_t point)
{
    return mesh.Slab() == nullptr || mesh.Slab()->Holds(mesh.SampledHeights()[point]);
}

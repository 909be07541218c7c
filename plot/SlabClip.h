#pragma once
// The cut a z range makes: the surface is kept between two planes of height, low and high, and cut
// exactly where it crosses them. Both the wire and the filled mesh cut here, in height space before
// projection: the projection is linear in the row, the column and the height, so a point cut on a
// plane and then projected lies where the projected line or edge crosses the plane's image.

#include <algorithm>
#include <cmath>

// The heights kept, in sampled units; both planes belong to it.
struct HeightSlab
{
    double low;
    double high;

    bool Holds(double height) const { return height >= low && height <= high; }
    // The height of a point kept, where it is drawn in the level colours: a point cut away stands on
    // the plane nearest to it.
    double Clamp(double height) const { return std::clamp(height, low, high); }
};

// The part of a segment from height h1 (t = 0) to h2 (t = 1) that the slab keeps, as [from, to]
// along it; none when it misses the slab or an end is no number.
struct SlabSpan
{
    double from;
    double to;
};

inline bool ClipSegmentToSlab(double h1, double h2, const HeightSlab& slab, SlabSpan& span)
{
    if (!std::isfinite(h1) || !std::isfinite(h2))
        return false;
    span = SlabSpan{0, 1};
    if (h1 == h2)
        return slab.Holds(h1);
    // Each plane cuts where the height reaches it: t = (plane - h1) / (h2 - h1).
    const double dh = h2 - h1;
    const double tLow = (slab.low - h1) / dh;
    const double tHigh = (slab.high - h1) / dh;
    span.from = std::max(0.0, std::min(tLow, tHigh));
    span.to = std::min(1.0, std::max(tLow, tHigh));
    return span.from <= span.to;
}

// A corner of a cell before projection: its fractional mesh row and column and its height.
struct SlabVertex
{
    double row;
    double column;
    double height;
};

// A quadrilateral cut to the slab: each of its edges gives at most two corners, its start and a
// crossing, or its two crossings when it runs from below the slab to above it.
constexpr int kSlabPolygonMost = 8;

namespace SlabClipDetail {

inline SlabVertex Between(const SlabVertex& a, const SlabVertex& b, double plane)
{
    const double t = (plane - a.height) / (b.height - a.height);
    return SlabVertex{a.row + (b.row - a.row) * t, a.column + (b.column - a.column) * t, plane};
}

// One Sutherland-Hodgman pass against the plane at height plane, keeping the side where
// sign * (height - plane) >= 0.
inline int KeepSide(const SlabVertex* in, int count, double plane, double sign, SlabVertex* out)
{
    int n = 0;
    for (int k = 0; k < count; ++k) {
        const SlabVertex& a = in[k];
        const SlabVertex& b = in[(k + 1) % count];
        const bool aIn = sign * (a.height - plane) >= 0;
        const bool bIn = sign * (b.height - plane) >= 0;
        if (aIn)
            out[n++] = a;
        if (aIn != bIn)
            out[n++] = Between(a, b, plane);
    }
    return n;
}

} // namespace SlabClipDetail

// The quadrilateral's part within the slab, Sutherland-Hodgman against z = low and then z = high,
// into out; its corner count, 0 when the cell lies wholly outside. Corners must be numbers.
inline int ClipCellToSlab(const SlabVertex (&corners)[4], const HeightSlab& slab,
                          SlabVertex (&out)[kSlabPolygonMost])
{
    SlabVertex above[kSlabPolygonMost];
    const int n = SlabClipDetail::KeepSide(corners, 4, slab.low, 1, above);
    if (n == 0)
        return 0;
    return SlabClipDetail::KeepSide(above, n, slab.high, -1, out);
}

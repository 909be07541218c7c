#pragma once
// The pixels of a filled polygon, row by row. A pixel belongs to the polygon when its centre lies
// inside by the nonzero rule; a centre exactly on an edge belongs to the polygon on the edge's right
// or below it (the top-left rule): so polygons that share an edge share none of its pixels and
// leave no gap between them, whichever way round each walks its vertices.
//
// Vertices are pixels and stand for their centres, as the line drawers' ends do. Every crossing of
// an edge with a row of centres is found exactly, in integers, from the edge's ends taken top first,
// so two polygons find the same crossing for the edge they share.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "device/CDC.h"
#include "device/PixelBuffer.h"

namespace PolygonSpans {

__extension__ typedef __int128 WideInt;

// The smallest integer not below num / den, den > 0.
template <typename Int>
inline Int CeilDiv(Int num, Int den)
{
    const Int q = num / den;
    return q + ((num % den) > 0 ? 1 : 0);
}

struct Crossing
{
    std::int64_t x; // the first pixel at or right of the crossing
    int winding;    // +1 for an edge going down the screen, -1 going up
};

// An edge, top end first; it crosses the rows top.y <= y < bottom.y.
struct Edge
{
    std::int64_t topX, topY, bottomY, dx, dy;
    int winding;
    // Walking down the edge a row at a time: the crossing's first pixel, and how far past the
    // crossing it lies, in units of 1/dy (0 <= excess < dy); each row adds step pixels and takes
    // stepExcess from the excess, carrying a pixel when it goes below 0.
    std::int64_t x = 0, excess = 0, step = 0, stepExcess = 0;
};

// The largest integer not above num / den, den > 0.
inline std::int64_t FloorDiv(std::int64_t num, std::int64_t den)
{
    const std::int64_t q = num / den;
    return q - ((num % den) < 0 ? 1 : 0);
}

// Sorts the few crossings of one row by column.
inline void SortCrossings(Crossing* crossings, int count)
{
    for (int i = 1; i < count; ++i) {
        const Crossing c = crossings[i];
        int j = i - 1;
        while (j >= 0 && crossings[j].x > c.x) {
            crossings[j + 1] = crossings[j];
            --j;
        }
        crossings[j + 1] = c;
    }
}

// The rows of centres a polygon reaches inside clip, firstRow to endRow - 1, and whether its vertices
// lie within 2^30 of the origin, where every product an edge's walk takes fits 64 bits. Empty when
// the polygon misses clip.
struct RowsReached
{
    std::int64_t firstRow = 0;
    std::int64_t endRow = 0;
    bool narrow = false;
    bool Empty() const { return firstRow >= endRow; }
};

inline RowsReached RowsOf(const CPoint* points, int count, const CRect& clip)
{
    std::int64_t minY = points[0].y, maxY = points[0].y;
    std::int64_t minX = points[0].x, maxX = points[0].x;
    for (int i = 1; i < count; ++i) {
        minY = std::min<std::int64_t>(minY, points[i].y);
        maxY = std::max<std::int64_t>(maxY, points[i].y);
        minX = std::min<std::int64_t>(minX, points[i].x);
        maxX = std::max<std::int64_t>(maxX, points[i].x);
    }
    RowsReached rows;
    if (maxX < clip.left || minX >= clip.right)
        return rows;
    rows.firstRow = std::max<std::int64_t>(minY, clip.top);
    rows.endRow = std::min<std::int64_t>(maxY, clip.bottom);
    constexpr std::int64_t kNarrow = std::int64_t{1} << 30;
    rows.narrow = minX > -kNarrow && maxX < kNarrow && minY > -kNarrow && maxY < kNarrow;
    return rows;
}

// The polygon's edges that cross the rows, top end first, into edges; returns how many. A narrow
// polygon's edges are walked down exactly in integers, with one division to start each (none when
// it starts on its top row) and one for its step.
inline int EdgesOf(const CPoint* points, int count, const RowsReached& rows, Edge* edges)
{
    int edgeCount = 0;
    for (int i = 0; i < count; ++i) {
        const CPoint& a = points[i];
        const CPoint& b = points[i + 1 < count ? i + 1 : 0];
        if (a.y == b.y)
            continue;
        const bool down = a.y < b.y;
        const CPoint& top = down ? a : b;
        const CPoint& bottom = down ? b : a;
        if (bottom.y <= rows.firstRow || top.y >= rows.endRow)
            continue;
        Edge& edge = edges[edgeCount++];
        edge = Edge{top.x, top.y, bottom.y, static_cast<std::int64_t>(bottom.x) - top.x,
                    static_cast<std::int64_t>(bottom.y) - top.y, down ? 1 : -1};
        if (!rows.narrow)
            continue;
        const std::int64_t start = std::max(edge.topY, rows.firstRow);
        if (start == edge.topY) {
            edge.x = edge.topX;
        } else {
            const std::int64_t numerator = (start - edge.topY) * edge.dx;
            const std::int64_t offset = CeilDiv<std::int64_t>(numerator, edge.dy);
            edge.x = edge.topX + offset;
            edge.excess = offset * edge.dy - numerator;
        }
        if (std::min(edge.bottomY, rows.endRow) - start > 1) {
            edge.step = FloorDiv(edge.dx, edge.dy);
            edge.stepExcess = edge.dx - edge.step * edge.dy;
        }
    }
    return edgeCount;
}

// The crossings of row y, by column; the narrow edges step down to the next row. Beyond 2^30 each
// crossing is found on its own in 128 bits.
inline int CrossingsOf(Edge* edges, int edgeCount, std::int64_t y, bool narrow, Crossing* crossings)
{
    int n = 0;
    for (int e = 0; e < edgeCount; ++e) {
        Edge& edge = edges[e];
        if (y < edge.topY || y >= edge.bottomY)
            continue;
        if (narrow) {
            crossings[n++] = Crossing{edge.x, edge.winding};
            edge.x += edge.step;
            edge.excess -= edge.stepExcess;
            if (edge.excess < 0) {
                edge.x += 1;
                edge.excess += edge.dy;
            }
            continue;
        }
        const std::int64_t offset =
            static_cast<std::int64_t>(CeilDiv<WideInt>(static_cast<WideInt>(y - edge.topY) * edge.dx, edge.dy));
        crossings[n++] = Crossing{edge.topX + offset, edge.winding};
    }
    if (n == 2) {
        if (crossings[0].x > crossings[1].x)
            std::swap(crossings[0], crossings[1]);
    } else {
        SortCrossings(crossings, n);
    }
    return n;
}

// Calls span(y, left, right) for the pixels [left, right) of row y that the polygon owns, inside
// clip, rows from the top down. Any ints as vertices; fewer than three vertices own nothing.
template <typename Span>
void ForEach(const CPoint* points, int count, const CRect& clip, Span&& span)
{
    if (count < 3 || clip.left >= clip.right || clip.top >= clip.bottom)
        return;
    const RowsReached rows = RowsOf(points, count, clip);
    if (rows.Empty())
        return;

    // A mesh cell has four edges; a longer polygon takes the heap.
    constexpr int kSmall = 8;
    Edge smallEdges[kSmall];
    Crossing smallCrossings[kSmall];
    std::vector<Edge> largeEdges;
    std::vector<Crossing> largeCrossings;
    Edge* edges = smallEdges;
    Crossing* crossings = smallCrossings;
    if (count > kSmall) {
        largeEdges.resize(static_cast<std::size_t>(count));
        largeCrossings.resize(static_cast<std::size_t>(count));
        edges = largeEdges.data();
        crossings = largeCrossings.data();
    }
    const int edgeCount = EdgesOf(points, count, rows, edges);
    const std::int64_t left = clip.left;
    const std::int64_t right = clip.right;
    for (std::int64_t y = rows.firstRow; y < rows.endRow; ++y) {
        const int n = CrossingsOf(edges, edgeCount, y, rows.narrow, crossings);
        int winding = 0;
        for (int k = 0; k + 1 < n; ++k) {
            winding += crossings[k].winding;
            if (winding == 0)
                continue;
            const std::int64_t from = std::max(crossings[k].x, left);
            const std::int64_t to = std::min(crossings[k + 1].x, right);
            if (from < to)
                span(static_cast<int>(y), static_cast<int>(from), static_cast<int>(to));
        }
    }
}

// Sets the pixels of buffer that the polygon owns inside clip, which lies within the buffer, to pixel:
// the raster device's fill, and a strip's share of it when a drawing is cut into column strips.
inline void FillInto(PixelBuffer& buffer, const CPoint* points, int count, const CRect& clip, std::uint32_t pixel)
{
    ForEach(points, count, clip, [&](int y, int left, int right) {
        std::uint32_t* row = buffer.Row(y);
        std::fill(row + left, row + right, pixel);
    });
}

} // namespace PolygonSpans

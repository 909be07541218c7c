#pragma once
// One walk of the projected mesh in the drawing's order, over a strip of screen columns: the wire
// mesh, the filled mesh and both readouts walk it, so each sees the same segments and cells in the
// same order as a drawing does. A drawing is cut into strips, on any number of threads, because the
// horizons are kept per column: each strip walks the segments that reach it, clipped to its columns,
// against the horizons of its own columns, so every column sees the same visits in the same order
// whatever the strips, and the pixels come out the same.

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "plot/Horizons.h"
#include "plot/ProjectedMesh.h"
#include "plot/SegmentDrawing.h"
#include "plot/SurfaceBreaks.h"
#include "plot/SlabCut.h"

// The segments of one mesh line, point to point: from the point at index first, `segments` steps of
// step through the grids, each segment in the level of its first point; draw(x1, y1, x2, y2, level,
// from, to) gets the two points' indices too. Each point's values are loaded once, for the segment
// it ends and the one it starts.
template <typename Draw>
void DrawChain(const std::int32_t* xs, const std::int32_t* ys, const std::int32_t* levels, std::ptrdiff_t first,
               std::ptrdiff_t step, int segments, const Draw& draw)
{
    std::ptrdiff_t from = first;
    std::int32_t x1 = xs[first];
    std::int32_t y1 = ys[first];
    std::int32_t level = levels[first];
    for (int k = 1; k <= segments; ++k) {
        const std::ptrdiff_t next = first + k * step;
        const std::int32_t x2 = xs[next];
        const std::int32_t y2 = ys[next];
        draw(x1, y1, x2, y2, level, from, next);
        from = next;
        x1 = x2;
        y1 = y2;
        level = levels[next];
    }
}

// The least k in [low, high] for which holds(k), where holds is false and then true; high + 1 if none.
template <typename Holds>
int FirstWhere(int low, int high, const Holds& holds)
{
    while (low <= high) {
        const int middle = low + (high - low) / 2;
        if (holds(middle))
            high = middle - 1;
        else
            low = middle + 1;
    }
    return low;
}

// FirstWhere searched outwards from guess: a chain's columns lie close to a straight line, so the
// answer is mostly within a step or two of where that line puts it, and few points are read.
template <typename Holds>
int FirstWhereNear(int low, int high, int guess, const Holds& holds)
{
    guess = std::clamp(guess, low, high);
    int step = 1;
    if (holds(guess)) {
        // The answer lies in (below, guess].
        int above = guess;
        int below = guess - step;
        while (below >= low && holds(below)) {
            above = below;
            step *= 2;
            below = above - step;
        }
        return FirstWhere(std::max(below + 1, low), above - 1, holds);
    }
    // The answer lies in (guess, above].
    int below = guess;
    int above = guess + step;
    while (above <= high && !holds(above)) {
        below = above;
        step *= 2;
        above = below + step;
    }
    return FirstWhere(below + 1, std::min(above, high + 1) - 1, holds);
}

// DrawChain for the segments of the line that reach columns [left, right], in the same order: a line
// that runs one way is searched for them, any other is walked whole.
template <typename Draw>
void DrawChainWithin(const std::int32_t* xs, const std::int32_t* ys, const std::int32_t* levels, std::ptrdiff_t first,
                     std::ptrdiff_t step, int segments, bool oneWay, int left, int right, const Draw& draw)
{
    if (segments <= 0)
        return;
    auto x = [&](int k) { return xs[first + k * step]; };
    if (!oneWay) {
        DrawChain(xs, ys, levels, first, step, segments,
                  [&](int x1, int y1, int x2, int y2, int level, std::ptrdiff_t from, std::ptrdiff_t to) {
                      if (std::max(x1, x2) >= left && std::min(x1, x2) <= right)
                          draw(x1, y1, x2, y2, level, from, to);
                  });
        return;
    }
    // Segment k joins points k - 1 and k; those reaching [left, right] are one run.
    const std::int32_t x0 = x(0);
    const std::int32_t xn = x(segments);
    const bool rising = xn >= x0;
    // Where the straight line from the first point to the last reaches column c.
    auto near = [&](long long c) {
        if (xn == x0)
            return 0;
        const double along = (static_cast<double>(c) - x0) / (static_cast<double>(xn) - x0) * segments;
        return static_cast<int>(std::clamp(along, -1.0, static_cast<double>(segments) + 1));
    };
    const int firstSegment = rising ? FirstWhereNear(1, segments, near(left), [&](int k) { return x(k) >= left; })
                                    : FirstWhereNear(1, segments, near(right), [&](int k) { return x(k) <= right; });
    const int lastStart =
        (rising ? FirstWhereNear(0, segments - 1, near(right + 1LL), [&](int k) { return x(k) > right; })
                : FirstWhereNear(0, segments - 1, near(left - 1LL), [&](int k) { return x(k) < left; })) -
        1;
    const int lastSegment = lastStart + 1;
    if (firstSegment > lastSegment)
        return;
    DrawChain(xs, ys, levels, first + (firstSegment - 1) * step, step, lastSegment - firstSegment + 1, draw);
}

// A cell of the mesh by its corners' grid indices, counted from the front corner: side (r, c),
// front (r, c + 1), back (r + 1, c), across (r + 1, c + 1); front is the nearest corner, across the
// furthest. frontEdge and sideEdge say whether the cell lies on the mesh's front or side border;
// broken, whether the formula has a pole or a jump between its corners (SurfaceBreaks.h).
struct MeshCell
{
    std::ptrdiff_t side;
    std::ptrdiff_t front;
    std::ptrdiff_t across;
    std::ptrdiff_t back;
    bool frontEdge;
    bool sideEdge;
    bool broken;

    // The corner of least grid index, from which the cell's grid row and column are counted.
    std::ptrdiff_t Lowest() const { return std::min(std::min(side, front), std::min(across, back)); }
};

class MeshWalk
{
public:
    // Walks what reaches the columns of the strip that segments are walked in, leaving out the
    // segments that breaks holds broken.
    MeshWalk(const ProjectedMesh& mesh, const SurfaceBreaks& breaks, const SegmentDrawing::StripSegments& segments)
        : m_mesh(mesh), m_breaks(breaks.AnyIn(mesh.Rows(), mesh.Cols()) ? &breaks : nullptr), m_order(mesh.Order()),
          m_xs(mesh.ScreenX()[0]), m_ys(mesh.ScreenY()[0]),
          m_levels(mesh.Levels()[0]), m_strip(segments.Strip()), m_left(m_strip.left),
          m_right(m_strip.end == SegmentDrawing::kWholeScreen.end ? m_strip.end : m_strip.end - 1)
    {
    }
    std::int32_t X(std::ptrdiff_t point) const { return m_xs[point]; }
    std::int32_t Y(std::ptrdiff_t point) const { return m_ys[point]; }
    // Whether the segment between two neighbouring points is left out.
    bool Broken(std::ptrdiff_t from, std::ptrdiff_t to) const
    {
        return m_breaks != nullptr && m_breaks->SegmentBroken(from, to);
    }

    // Lines are taken from the front of the surface to the back, so a floating horizon hides what
    // lies behind. With hidden lines each segment is drawn once in each direction, in passes of their
    // own, because within a pass the direction decides which of a segment's own pixels stay visible;
    // each pass starts with the strip's horizons fresh. segment(x1, y1, x2, y2, level, from, to) gets
    // each segment that reaches the strip, in the level of its first point, with its ends' indices.
    template <typename Segment>
    void Lines(bool hidden, Horizons& horizons, const Segment& segment) const
    {
        Lines(hidden, horizons, segment, [](int) {});
    }

    // Lines, with afterRow(r) called in the third pass with hidden lines once row r (from the front)
    // is drawn, for r from 1 to rows - 1: the horizons then hold the surface in front of the cells
    // between rows r and r + 1, and whatever lies on those cells is hidden where they do.
    template <typename Segment, typename AfterRow>
    void Lines(bool hidden, Horizons& horizons, const Segment& segment, const AfterRow& afterRow) const
    {
        const int rows = m_order.rows;
        const int cols = m_order.cols;
        const std::ptrdiff_t rowStep = m_order.RowStep();
        const std::ptrdiff_t colStep = m_order.ColStep();
        if (!hidden) {
            for (int c = cols; c >= 1; --c)
                Chain(m_order.At(rows, c), -rowStep, rows - 1, segment);
            for (int r = 1; r <= rows; ++r)
                Chain(m_order.At(r, 1), colStep, cols - 1, segment);
            return;
        }
        horizons.Reset(m_strip.left, m_strip.end);
        for (int c = cols; c >= 1; --c)
            Chain(m_order.At(1, c), rowStep, rows - 1, segment);
        horizons.Reset(m_strip.left, m_strip.end);
        for (int c = cols; c >= 1; --c)
            Chain(m_order.At(rows, c), -rowStep, rows - 1, segment);
        horizons.Reset(m_strip.left, m_strip.end);
        for (int r = 1; r <= rows; ++r) {
            Chain(m_order.At(r, 1), colStep, cols - 1, segment);
            if (r < rows)
                afterRow(r);
        }
        // Column 0 keeps what pass 3 left there.
        horizons.Reset(std::max(m_strip.left, 1), m_strip.end);
        for (int r = 1; r <= rows; ++r)
            Chain(m_order.At(r, cols), -colStep, cols - 1, segment);
    }

    // For a height field seen under a parallel projection from above, a cell can hide only cells
    // that lie further back in both its row and its column: so the rows from the back to the front,
    // and each row's cells from the back to the front, come to every cell after all those it may
    // cover. cell(const MeshCell&) gets each cell whose corners reach the strip; the runs of cells
    // that miss it are passed over by the bounds the projection noted.
    template <typename Cell>
    void Cells(const Cell& cell) const
    {
        for (int r = m_order.rows - 1; r >= 1; --r)
            CellsOfRow(r, cell);
    }

    // Cells' cells between rows r and r + 1, counted from the front.
    template <typename Cell>
    void CellsOfRow(int r, const Cell& cell) const
    {
        const int rows = m_order.rows;
        const int cols = m_order.cols;
        const int runs = m_mesh.CellRuns();
        const int gridRow = m_order.rowsReversed ? rows - r : r;
        for (int k = 0; k < runs; ++k) {
            // The runs in the order's direction along the row, each one's cells front to back.
            const int run = m_order.colsReversed ? runs - 1 - k : k;
            const ColumnSpan span = m_mesh.CellRunColumns(gridRow, run);
            if (span.high < m_left || span.low > m_right)
                continue;
            const int firstCell = 1 + run * ProjectedMesh::kCellRun;
            const int lastCell = std::min(cols - 1, firstCell + ProjectedMesh::kCellRun - 1);
            const int first = m_order.colsReversed ? cols - lastCell : firstCell;
            const int last = m_order.colsReversed ? cols - firstCell : lastCell;
            CellsOfRun(r, first, last, cell);
        }
    }

private:
    template <typename Cell>
    void CellsOfRun(int r, int first, int last, const Cell& cell) const
    {
        const std::ptrdiff_t colStep = m_order.ColStep();
        std::ptrdiff_t side = m_order.At(r, first);
        std::ptrdiff_t back = m_order.At(r + 1, first);
        for (int c = first; c <= last; ++c, side += colStep, back += colStep) {
            const std::ptrdiff_t front = side + colStep;
            const std::ptrdiff_t across = back + colStep;
            // A cell's pixels, and its edges', lie between its corners' columns.
            const std::int32_t x0 = m_xs[side], x1 = m_xs[front], x2 = m_xs[across], x3 = m_xs[back];
            if (std::max(std::max(x0, x1), std::max(x2, x3)) < m_left ||
                std::min(std::min(x0, x1), std::min(x2, x3)) > m_right)
                continue;
            const bool broken =
                m_breaks != nullptr && m_breaks->CellBroken(std::min(std::min(side, front), std::min(across, back)));
            cell(MeshCell{side, front, across, back, r == 1, c == m_order.cols - 1, broken});
        }
    }

    // The segments of the mesh line from point first, `segments` steps of step, that reach the strip,
    // as a z range's slab keeps them, and without those to a height that is no number: what is left
    // out is neither drawn nor hides anything.
    template <typename Segment>
    void Chain(std::ptrdiff_t first, std::ptrdiff_t step, int segments, const Segment& segment) const
    {
        const bool oneWay = m_mesh.RunsOneWay(first, step);
        if (m_breaks == nullptr && m_mesh.Slab() == nullptr && !m_mesh.HasGaps()) {
            DrawChainWithin(m_xs, m_ys, m_levels, first, step, segments, oneWay, m_left, m_right, segment);
            return;
        }
        DrawChainWithin(m_xs, m_ys, m_levels, first, step, segments, oneWay, m_left, m_right,
                        [&](int x1, int y1, int x2, int y2, int level, std::ptrdiff_t from, std::ptrdiff_t to) {
                            if ((m_breaks == nullptr || !m_breaks->SegmentBroken(from, to))
                                && CutSegment(m_mesh, from, to, x1, y1, x2, y2))
                                segment(x1, y1, x2, y2, level, from, to);
                        });
    }

    const ProjectedMesh& m_mesh;
    const SurfaceBreaks* m_breaks;  // none when nothing is broken
    MeshOrder m_order;
    const std::int32_t* m_xs;
    const std::int32_t* m_ys;
    const std::int32_t* m_levels;
    SegmentDrawing::ScreenStrip m_strip;
    // The strip's first and last column.
    int m_left;
    int m_right;
};

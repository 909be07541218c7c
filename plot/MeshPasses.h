#pragma once
// The order in which the mesh's segments are drawn, and the part of a mesh line that reaches a band
// of screen columns. The drawing walks them, and so does the question asked of a drawn picture
// afterwards, which segment set a pixel: both see the same segments in the same order.

#include <algorithm>
#include <cstddef>
#include <cstdint>

// Point (r, c) counted from the corner of the mesh nearest the viewer, as an index into the grids,
// and the steps to the next row and column so counted.
struct MeshOrder
{
    int rows;
    int cols;
    std::ptrdiff_t stride;
    bool colsReversed;
    bool rowsReversed;

    std::ptrdiff_t At(int r, int c) const
    {
        return static_cast<std::ptrdiff_t>(rowsReversed ? rows + 1 - r : r) * stride + (colsReversed ? cols + 1 - c : c);
    }
    std::ptrdiff_t RowStep() const { return rowsReversed ? -stride : stride; }
    std::ptrdiff_t ColStep() const { return colsReversed ? -1 : 1; }
};

// Lines are taken from the front of the surface to the back, so a floating horizon hides what lies
// behind. Each segment is drawn once in each direction, in passes of their own, because within a pass
// the direction decides which of a segment's own pixels stay visible. chain(first, step, segments,
// draw) walks a mesh line; reset(firstColumn) makes the horizons fresh from that column on.
template <typename Chain, typename Reset, typename Plain, typename Behind>
void WalkMeshPasses(const MeshOrder& order, bool hidden, const Chain& chain, const Reset& reset, const Plain& plain,
                    const Behind& behind)
{
    const int rows = order.rows;
    const int cols = order.cols;
    const std::ptrdiff_t rowStep = order.RowStep();
    const std::ptrdiff_t colStep = order.ColStep();
    if (!hidden) {
        for (int c = cols; c >= 1; --c)
            chain(order.At(rows, c), -rowStep, rows - 1, plain);
        for (int r = 1; r <= rows; ++r)
            chain(order.At(r, 1), colStep, cols - 1, plain);
        return;
    }
    reset(0);
    for (int c = cols; c >= 1; --c)
        chain(order.At(1, c), rowStep, rows - 1, behind);
    reset(0);
    for (int c = cols; c >= 1; --c)
        chain(order.At(rows, c), -rowStep, rows - 1, behind);
    reset(0);
    for (int r = 1; r <= rows; ++r)
        chain(order.At(r, 1), colStep, cols - 1, behind);
    // Column 0 keeps what pass 3 left there.
    reset(1);
    for (int r = 1; r <= rows; ++r)
        chain(order.At(r, cols), -colStep, cols - 1, behind);
}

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

// A mesh line whose screen columns run one way only (as a projection's do: a point's column depends
// on its row and column indices alone, each step the same way), so that the segments reaching a
// band of columns are one run of it.
inline bool RunsOneWay(const std::int32_t* xs, std::ptrdiff_t first, std::ptrdiff_t step, int segments)
{
    int way = 0;
    for (int k = 1; k <= segments; ++k) {
        const std::int32_t from = xs[first + (k - 1) * step];
        const std::int32_t to = xs[first + k * step];
        const int here = (to > from) - (to < from);
        if (here == 0)
            continue;
        if (way == 0)
            way = here;
        else if (here != way)
            return false;
    }
    return true;
}

// The same for a whole mesh at once, gathered as the projection writes its rows: whether a line's
// columns both rise and fall is noted over blocks of kWayBlock neighbouring points, loops the compiler
// turns into a few vector instructions, where RunsOneWay's early return keeps it to one point at a time.
constexpr int kWayBlock = 16;

// Whether points first..last of a grid row run one way.
inline bool RowRunsOneWay(const std::int32_t* row, int first, int last)
{
    int rise[kWayBlock] = {};
    int fall[kWayBlock] = {};
    int c = first;
    for (; c + kWayBlock <= last; c += kWayBlock)
        for (int j = 0; j < kWayBlock; ++j) {
            rise[j] |= row[c + j + 1] > row[c + j];
            fall[j] |= row[c + j + 1] < row[c + j];
        }
    for (; c < last; ++c) {
        rise[0] |= row[c + 1] > row[c];
        fall[0] |= row[c + 1] < row[c];
    }
    int rises = 0;
    int falls = 0;
    for (int j = 0; j < kWayBlock; ++j) {
        rises |= rise[j];
        falls |= fall[j];
    }
    return (rises & falls) == 0;
}

// Notes, point by point across count columns, whether the mesh's columns rise (rise[c] set) or fall
// from the grid row above to the row here. A column runs one way when it was not noted both ways.
inline void NoteColumnSteps(std::int32_t* __restrict rise, std::int32_t* __restrict fall,
                            const std::int32_t* __restrict above, const std::int32_t* __restrict here, int count)
{
    int c = 0;
    for (; c + kWayBlock <= count; c += kWayBlock)
        for (int j = 0; j < kWayBlock; ++j) {
            rise[c + j] |= here[c + j] > above[c + j];
            fall[c + j] |= here[c + j] < above[c + j];
        }
    for (; c < count; ++c) {
        rise[c] |= here[c] > above[c];
        fall[c] |= here[c] < above[c];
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

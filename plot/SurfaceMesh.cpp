#include "plot/CSurfacePlot.h"
#include "plot/MeshStrips.h"
#include "plot/SurfaceLineTarget.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "plot/SharedWork.h"
#include "pool/WorkerPool.h"

SharedWorkLimits& SharedWork()
{
    static SharedWorkLimits limits;
    return limits;
}

namespace {

// The segments of one mesh line, point to point: from the point at index first, `segments` steps of
// step through the grids, each segment in the level of its first point. Each point's values are
// loaded once, for the segment it ends and the one it starts.
template <typename Draw>
void DrawChain(const std::int32_t* xs, const std::int32_t* ys, const std::int32_t* levels, std::ptrdiff_t first,
               std::ptrdiff_t step, int segments, const Draw& draw)
{
    std::int32_t x1 = xs[first];
    std::int32_t y1 = ys[first];
    std::int32_t level = levels[first];
    for (int k = 1; k <= segments; ++k) {
        const std::ptrdiff_t next = first + k * step;
        const std::int32_t x2 = xs[next];
        const std::int32_t y2 = ys[next];
        draw(x1, y1, x2, y2, level);
        x1 = x2;
        y1 = y2;
        level = levels[next];
    }
}

// A mesh line whose screen columns run one way only (as a projection's do: a point's column depends
// on its row and column indices alone, each step the same way), so that the segments reaching a
// band of columns are one run of it.
bool RunsOneWay(const std::int32_t* xs, std::ptrdiff_t first, std::ptrdiff_t step, int segments)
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

} // namespace

// Lines are taken from the front of the surface to the back, so a floating horizon hides what lies
// behind. The front corner is column m_nCols and row 1 unless Project found the mesh seen from
// another side; the passes run over indices counted from that corner, so every side is drawn as the
// mesh turned to put its nearest corner there. Each segment is drawn once in each direction, in
// passes of their own, because within a pass the direction decides which of a segment's own pixels
// stay visible.
//
// The horizons are kept per screen column, so a dense mesh on a device that allows it is drawn in
// strips of columns, one thread to a strip: each strip walks the segments that reach it, clipped to
// its columns, in the passes' order, against the horizons of its own columns. Every column sees the
// same visits in the same order as in one walk, so the pixels and the horizons come out the same.
void CSurfacePlot::DrawMesh(CDC* pDC, int hidden, int levelColour, COLORREF colour)
{
    const int rows = m_nRows;
    const int cols = m_nCols;
    const std::int32_t* xs = m_nScreenX[0];
    const std::int32_t* ys = m_nScreenY[0];
    const std::int32_t* levels = m_nLevel[0];
    // Point (r, c) counted from the front corner, as an index into the grids, and the steps to the
    // next row and column so counted.
    const std::ptrdiff_t stride = m_nScreenX[1] - m_nScreenX[0];
    const bool colsReversed = m_projection.colsReversed;
    const bool rowsReversed = m_projection.rowsReversed;
    auto at = [=](int r, int c) {
        return static_cast<std::ptrdiff_t>(rowsReversed ? rows + 1 - r : r) * stride +
               (colsReversed ? cols + 1 - c : c);
    };
    const std::ptrdiff_t rowStep = rowsReversed ? -stride : stride;
    const std::ptrdiff_t colStep = colsReversed ? -1 : 1;

    // The passes, with chain(first, step, segments, draw) walking a mesh line and reset(firstColumn)
    // making the horizons fresh.
    auto passes = [&](const auto& chain, const auto& reset, const auto& plain, const auto& behind) {
        if (hidden == 0) {
            for (int c = cols; c >= 1; --c)
                chain(at(rows, c), -rowStep, rows - 1, plain);
            for (int r = 1; r <= rows; ++r)
                chain(at(r, 1), colStep, cols - 1, plain);
            return;
        }
        reset(0);
        for (int c = cols; c >= 1; --c)
            chain(at(1, c), rowStep, rows - 1, behind);
        reset(0);
        for (int c = cols; c >= 1; --c)
            chain(at(rows, c), -rowStep, rows - 1, behind);
        reset(0);
        for (int r = 1; r <= rows; ++r)
            chain(at(r, 1), colStep, cols - 1, behind);
        // Column 0 keeps what pass 3 left there.
        reset(1);
        for (int r = 1; r <= rows; ++r)
            chain(at(r, cols), -colStep, cols - 1, behind);
    };

    std::int32_t* top = m_nHorizonTop;
    std::int32_t* bottom = m_nHorizonBottom;
    auto drawers = [&](const SurfaceLineTarget& target) {
        const auto plain = [&target, levelColour, colour](int x1, int y1, int x2, int y2, int level) {
            target.DrawPlain(x1, y1, x2, y2, levelColour, level, colour);
        };
        const auto behind = [&target, levelColour, colour, top, bottom](int x1, int y1, int x2, int y2, int level) {
            target.DrawHidden(x1, y1, x2, y2, levelColour, level, colour, top, bottom, kHorizonColumns);
        };
        return std::make_pair(plain, behind);
    };

    // The columns strips share out: those of the buffer, and with hidden lines those the horizons hold.
    const PixelBuffer* buffer = pDC->DrawsInColumnStrips() ? pDC->DirectPixels() : nullptr;
    const int columns =
        buffer == nullptr ? 0 : (hidden != 0 ? std::min(buffer->Width(), kHorizonColumns) : buffer->Width());
    const int threads = WorkerPool::ThreadsHere();
    const SharedWorkLimits& limits = SharedWork();
    const int strips = static_cast<long long>(rows) * cols < limits.meshPoints || buffer == nullptr ||
                               buffer->Height() <= 0
                           ? 1
                           : std::min(kStripsPerThread * threads, columns / std::max(1, limits.stripColumns));
    if (threads == 1 || strips <= 1) {
        const SurfaceLineTarget target(*pDC, kHorizonColumns);
        const auto [plain, behind] = drawers(target);
        passes([&](std::ptrdiff_t first, std::ptrdiff_t step, int segments,
                   const auto& draw) { DrawChain(xs, ys, levels, first, step, segments, draw); },
               [this](int firstColumn) { ResetHorizons(firstColumn); }, plain, behind);
        return;
    }

    // Which lines run one way across the screen: the grid's columns by their column, its rows by
    // their row. Rows of the grid are read in order, a band of columns or of rows to a piece.
    std::vector<char> columnOneWay(static_cast<std::size_t>(cols) + 1);
    std::vector<char> rowOneWay(static_cast<std::size_t>(rows) + 1);
    const int bands = std::min(cols, 4 * threads);
    WorkerPool::Run(2 * bands, [&](int piece, int) {
        const int band = piece % bands;
        if (piece < bands) {
            const int from = 1 + static_cast<int>(static_cast<long long>(cols) * band / bands);
            const int to = static_cast<int>(static_cast<long long>(cols) * (band + 1) / bands);
            std::vector<int> way(static_cast<std::size_t>(to - from + 1), 0);
            std::vector<char> one(static_cast<std::size_t>(to - from + 1), 1);
            for (int r = 2; r <= rows; ++r) {
                const std::int32_t* above = xs + (r - 1) * stride;
                const std::int32_t* here = xs + r * stride;
                for (int c = from; c <= to; ++c) {
                    const int step = (here[c] > above[c]) - (here[c] < above[c]);
                    int& w = way[static_cast<std::size_t>(c - from)];
                    if (step != 0 && w != step) {
                        one[static_cast<std::size_t>(c - from)] &= w == 0;
                        w = step;
                    }
                }
            }
            for (int c = from; c <= to; ++c)
                columnOneWay[static_cast<std::size_t>(c)] = one[static_cast<std::size_t>(c - from)];
        } else {
            const int from = 1 + static_cast<int>(static_cast<long long>(rows) * band / bands);
            const int to = static_cast<int>(static_cast<long long>(rows) * (band + 1) / bands);
            for (int r = from; r <= to; ++r)
                rowOneWay[static_cast<std::size_t>(r)] = RunsOneWay(xs, r * stride + 1, 1, cols - 1);
        }
    });
    auto runsOneWay = [&](std::ptrdiff_t first, std::ptrdiff_t step) {
        const bool columnLine = step == stride || step == -stride;
        return (columnLine ? columnOneWay[static_cast<std::size_t>(first % stride)]
                           : rowOneWay[static_cast<std::size_t>(first / stride)]) != 0;
    };

    // Columns no strip holds stand fresh, as the passes' resets leave them.
    if (hidden != 0)
        ResetHorizons(columns);
    const std::vector<int> edges =
        StripEdges(xs, stride, rows, cols, columns, strips, std::max(1, limits.stripColumns));
    WorkerPool::Run(strips, [&](int strip, int) {
        const int left = edges[static_cast<std::size_t>(strip)];
        const int end = edges[static_cast<std::size_t>(strip) + 1];
        const int right = end - 1;
        const SurfaceLineTarget target(*pDC, kHorizonColumns, left, end);
        const auto [plain, behind] = drawers(target);
        auto chain = [&](std::ptrdiff_t first, std::ptrdiff_t step, int segments, const auto& draw) {
            if (segments <= 0)
                return;
            auto x = [&](int k) { return xs[first + k * step]; };
            if (!runsOneWay(first, step)) {
                DrawChain(xs, ys, levels, first, step, segments, [&](int x1, int y1, int x2, int y2, int level) {
                    if (std::max(x1, x2) >= left && std::min(x1, x2) <= right)
                        draw(x1, y1, x2, y2, level);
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
            const int firstSegment =
                rising ? FirstWhereNear(1, segments, near(left), [&](int k) { return x(k) >= left; })
                       : FirstWhereNear(1, segments, near(right), [&](int k) { return x(k) <= right; });
            const int lastStart =
                (rising ? FirstWhereNear(0, segments - 1, near(right + 1LL), [&](int k) { return x(k) > right; })
                        : FirstWhereNear(0, segments - 1, near(left - 1LL), [&](int k) { return x(k) < left; })) -
                1;
            const int lastSegment = lastStart + 1;
            if (firstSegment > lastSegment)
                return;
            DrawChain(xs, ys, levels, first + (firstSegment - 1) * step, step, lastSegment - firstSegment + 1, draw);
        };
        auto reset = [&](int firstColumn) {
            for (int x = std::max(left, firstColumn); x < end; ++x) {
                top[x] = kFreshHorizonTop;
                bottom[x] = kFreshHorizonBottom;
            }
        };
        passes(chain, reset, plain, behind);
    });
}

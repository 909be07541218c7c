#include <algorithm>
#include <cstdint>
#include <limits>

#include "plot/CSurfacePlot.h"
#include "plot/LevelColour.h"
#include "plot/SegmentWalk.h"

namespace {

// Every row a segment can reach.
constexpr std::int64_t kLowestRow = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kHighestRow = std::numeric_limits<std::int32_t>::max();

COLORREF SegmentColour(int levelColour, int level, COLORREF colour)
{
    return levelColour != 0 ? LevelColour(level) : colour;
}

// Walks visits first..last of a segment by its error sums, calling visit(x, y) for each.
template <typename Visit>
void WalkVisits(const SegmentWalk& walk, std::uint64_t first, std::uint64_t last, Visit visit)
{
    std::int64_t x = walk.XAt(first);
    std::int64_t y = walk.YAt(first);
    std::uint64_t errX = walk.ErrXAt(first);
    std::uint64_t errY = walk.ErrYAt(first);
    const std::uint64_t n = walk.N();
    const std::uint64_t ax = walk.Ax();
    const std::uint64_t ay = walk.Ay();
    const int stepX = walk.StepX();
    const int stepY = walk.StepY();
    for (std::uint64_t v = first;; ++v) {
        visit(static_cast<int>(x), static_cast<int>(y));
        if (v == last)
            break;
        errX += ax;
        errY += ay;
        if (errX > n) {
            errX -= n;
            x += stepX;
        }
        if (errY > n) {
            errY -= n;
            y += stepY;
        }
    }
}

} // namespace

void CSurfacePlot::DrawLine(CDC* pDC, int x1, int y1, int x2, int y2, int levelColour, int level, COLORREF colour)
{
    const COLORREF pen = SegmentColour(levelColour, level, colour);
    const SegmentWalk walk(x1, y1, x2, y2);
    const CRect clip = pDC->GetClipBox();
    const SegmentWalk::Range shown = SegmentWalk::Intersect(
        walk.ColumnsWithin(clip.left, static_cast<std::int64_t>(clip.right) - 1),
        walk.RowsWithin(clip.top, static_cast<std::int64_t>(clip.bottom) - 1));
    if (shown.Empty())
        return;
    WalkVisits(walk, shown.first, shown.last, [pDC, pen](int x, int y) { pDC->SetPixel(x, y, pen); });
}

void CSurfacePlot::DrawLineHidden(CDC* pDC, int x1, int y1, int x2, int y2, int levelColour, int level,
                                  COLORREF colour)
{
    const COLORREF pen = SegmentColour(levelColour, level, colour);
    const SegmentWalk walk(x1, y1, x2, y2);
    const CRect clip = pDC->GetClipBox();
    // Horizons matter only in columns the device shows; there they are kept for rows above and below
    // it too, since those rows narrow what later visits in the column may show.
    const std::int64_t topRow = clip.top;
    const std::int64_t bottomRow = static_cast<std::int64_t>(clip.bottom) - 1;
    SegmentWalk::Range columns = walk.ColumnsWithin(
        std::max<std::int64_t>(clip.left, 0),
        std::min<std::int64_t>(static_cast<std::int64_t>(clip.right) - 1, kHorizonColumns - 1));
    if (topRow > bottomRow || columns.Empty())
        return;

    std::int32_t* const horizonTop = m_nHorizonTop;
    std::int32_t* const horizonBottom = m_nHorizonBottom;
    auto widen = [horizonTop, horizonBottom](int x, int y) {
        if (y < horizonTop[x])
            horizonTop[x] = y;
        if (y > horizonBottom[x])
            horizonBottom[x] = y;
        return y <= horizonTop[x] || y >= horizonBottom[x];
    };

    while (!columns.Empty()) {
        // The visits up to the next change between rows on and off the device.
        const std::int64_t y = walk.YAt(columns.first);
        if (y >= topRow && y <= bottomRow) {
            const SegmentWalk::Range onDevice =
                SegmentWalk::Intersect(columns, walk.RowsWithin(topRow, bottomRow));
            WalkVisits(walk, onDevice.first, onDevice.last, [&](int vx, int vy) {
                if (widen(vx, vy))
                    pDC->SetPixel(vx, vy, pen);
            });
            columns.first = onDevice.last + 1;
            continue;
        }
        // Off the device, a run of visits in one column moves its horizons no further than the run's
        // two ends, rows being monotonic along a segment; so one visit per end stands for the run.
        const SegmentWalk::Range offDevice = SegmentWalk::Intersect(
            columns, y < topRow ? walk.RowsWithin(kLowestRow, topRow - 1) : walk.RowsWithin(bottomRow + 1, kHighestRow));
        const std::uint64_t runEnd = std::min(offDevice.last, walk.LastInColumnOf(columns.first));
        const int x = static_cast<int>(walk.XAt(columns.first));
        widen(x, static_cast<int>(y));
        widen(x, static_cast<int>(walk.YAt(runEnd)));
        columns.first = runEnd + 1;
    }
}

#pragma once
// The two line drawers, over any pixel sink: sink(x, y) is called for each pixel set, in the order
// the walk sets them. The surface plot gives them a sink that calls the device's SetPixel or, when
// the device offers its pixel buffer, one that stores straight into the buffer: the same pixels in
// the same order either way.

#include <algorithm>
#include <cstdint>
#include <limits>

#include "device/CDC.h"
#include "plot/Horizons.h"
#include "plot/SegmentWalk.h"

namespace SegmentDrawing {

// Walks visits first..last of a segment by its error sums, calling visit(x, y) for each.
template <typename Visit>
void WalkVisits(const SegmentWalk& walk, std::uint64_t first, std::uint64_t last, Visit&& visit)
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

// The walk of a segment known to lie inside a box less than 2^30 pixels a side, in int arithmetic:
// the same visits as WalkVisits from the first to the last. From the third visit on the longer axis
// steps at every visit, so only the shorter one keeps an error sum. A sink that only stores pixels
// may leave out the second visit, which repeats the first to the same effect.
template <typename Visit>
inline void WalkShort(int x1, int y1, int x2, int y2, bool repeatStart, Visit&& visit)
{
    const int dx = x2 - x1;
    const int dy = y2 - y1;
    const int stepX = (dx > 0) - (dx < 0);
    const int stepY = (dy > 0) - (dy < 0);
    const int ax = dx < 0 ? -dx : dx;
    const int ay = dy < 0 ? -dy : dy;
    visit(x1, y1);
    if (repeatStart)
        visit(x1, y1);
    int x = x1;
    int y = y1;
    if (ax >= ay) {
        // The first update leaves the shorter sum at ay, which does not pass n = ax.
        int err = ay;
        for (int k = 1; k <= ax; ++k) {
            x += stepX;
            err += ay;
            if (err > ax) {
                err -= ax;
                y += stepY;
            }
            visit(x, y);
        }
    } else {
        int err = ax;
        for (int k = 1; k <= ay; ++k) {
            y += stepY;
            err += ax;
            if (err > ay) {
                err -= ay;
                x += stepX;
            }
            visit(x, y);
        }
    }
}

// WalkShort against the horizons: each visit sets its pixel through sink where it is shown, and
// widens its column's horizons. A steep segment visits a column several times running, so the
// column's horizons are kept at hand until the walk leaves it, rather than stored and loaded again
// at each visit, which would make every visit wait for the one before.
template <typename Sink>
inline void WalkShortHidden(int x1, int y1, int x2, int y2, bool repeatStart, Horizons& horizons, const Sink& sink)
{
    const int dx = x2 - x1;
    const int dy = y2 - y1;
    const int ax = dx < 0 ? -dx : dx;
    const int ay = dy < 0 ? -dy : dy;
    if (ax >= ay) {
        WalkShort(x1, y1, x2, y2, repeatStart, [&](int x, int y) {
            if (horizons.Widen(x, y))
                sink(x, y);
        });
        return;
    }
    const int stepX = (dx > 0) - (dx < 0);
    const int stepY = (dy > 0) - (dy < 0);
    int x = x1;
    std::int32_t top = horizons.m_nHorizonTop[x];
    std::int32_t bottom = horizons.m_nHorizonBottom[x];
    auto visit = [&](int y) {
        const bool shown = y <= top || y >= bottom;
        top = std::min(top, y);
        bottom = std::max(bottom, y);
        if (shown)
            sink(x, y);
    };
    visit(y1);
    if (repeatStart)
        visit(y1);
    int y = y1;
    // As WalkShort's steep walk: the first update leaves the sum at ax, which does not pass n = ay.
    int err = ax;
    for (int k = 1; k <= ay; ++k) {
        y += stepY;
        err += ax;
        if (err > ay) {
            err -= ay;
            horizons.m_nHorizonTop[x] = top;
            horizons.m_nHorizonBottom[x] = bottom;
            x += stepX;
            top = horizons.m_nHorizonTop[x];
            bottom = horizons.m_nHorizonBottom[x];
        }
        visit(y);
    }
    horizons.m_nHorizonTop[x] = top;
    horizons.m_nHorizonBottom[x] = bottom;
}

// The box [left, right] x [top, bottom] in which segments are walked by WalkShort; empty when the
// clip box is too large for int arithmetic.
struct ShortBox
{
    int left = 0;
    int top = 0;
    int right = -1;
    int bottom = -1;

    ShortBox() = default;
    ShortBox(std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t b)
    {
        constexpr std::int64_t kLargest = std::int64_t{1} << 30;
        if (r - l < kLargest && b - t < kLargest && l >= -kLargest && t >= -kLargest && r <= kLargest &&
            b <= kLargest) {
            left = static_cast<int>(l);
            top = static_cast<int>(t);
            right = static_cast<int>(r);
            bottom = static_cast<int>(b);
        }
    }
    bool Holds(int x1, int y1, int x2, int y2) const
    {
        return x1 >= left && x1 <= right && x2 >= left && x2 <= right && y1 >= top && y1 <= bottom && y2 >= top &&
               y2 <= bottom;
    }
};

inline ShortBox PlainBox(const CRect& clip)
{
    return ShortBox(clip.left, clip.top, static_cast<std::int64_t>(clip.right) - 1,
                    static_cast<std::int64_t>(clip.bottom) - 1);
}

// The part of the plain box whose columns the horizons hold.
inline ShortBox HiddenBox(const CRect& clip)
{
    return ShortBox(std::max<std::int64_t>(clip.left, 0), clip.top,
                    std::min<std::int64_t>(static_cast<std::int64_t>(clip.right), Horizons::kColumns) - 1,
                    static_cast<std::int64_t>(clip.bottom) - 1);
}

// Sets every visit inside clip.
template <typename Sink>
void ClipPlainWalk(const SegmentWalk& walk, const CRect& clip, Sink&& sink)
{
    // Most segments of a mesh lie on the device whole: walked from end to end, with none of the
    // divisions that find where a segment enters and leaves it.
    if (walk.WhollyWithin(clip.left, clip.top, static_cast<std::int64_t>(clip.right) - 1,
                          static_cast<std::int64_t>(clip.bottom) - 1)) {
        WalkVisits(walk, 0, walk.LastVisit(), sink);
        return;
    }
    const SegmentWalk::Range shown = SegmentWalk::Intersect(
        walk.ColumnsWithin(clip.left, static_cast<std::int64_t>(clip.right) - 1),
        walk.RowsWithin(clip.top, static_cast<std::int64_t>(clip.bottom) - 1));
    if (!shown.Empty())
        WalkVisits(walk, shown.first, shown.last, sink);
}

// Sets the visits inside clip that lie on or outside the horizons of their column, widening the
// horizons as it goes. Visits in columns that no horizon holds (below 0, from Horizons::kColumns on)
// are skipped.
template <typename Sink>
void ClipHiddenWalk(const SegmentWalk& walk, const CRect& clip, Horizons& horizons, Sink&& sink)
{
    // Every row a segment can reach.
    constexpr std::int64_t kLowestRow = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t kHighestRow = std::numeric_limits<std::int32_t>::max();

    // Horizons matter only in columns the device shows; there they are kept for rows above and below
    // it too, since those rows narrow what later visits in the column may show.
    const std::int64_t topRow = clip.top;
    const std::int64_t bottomRow = static_cast<std::int64_t>(clip.bottom) - 1;
    const std::int64_t leftColumn = std::max<std::int64_t>(clip.left, 0);
    const std::int64_t rightColumn =
        std::min<std::int64_t>(static_cast<std::int64_t>(clip.right) - 1, Horizons::kColumns - 1);

    auto widen = [&horizons](int x, int y) { return horizons.Widen(x, y); };

    // A segment on the device whole, in held columns, is walked from end to end without divisions.
    if (walk.WhollyWithin(leftColumn, topRow, rightColumn, bottomRow)) {
        WalkVisits(walk, 0, walk.LastVisit(), [&](int vx, int vy) {
            if (widen(vx, vy))
                sink(vx, vy);
        });
        return;
    }

    SegmentWalk::Range held = walk.ColumnsWithin(leftColumn, rightColumn);
    if (topRow > bottomRow || held.Empty())
        return;

    while (!held.Empty()) {
        // The visits up to the next change between rows on and off the device.
        const std::int64_t y = walk.YAt(held.first);
        if (y >= topRow && y <= bottomRow) {
            const SegmentWalk::Range onDevice = SegmentWalk::Intersect(held, walk.RowsWithin(topRow, bottomRow));
            WalkVisits(walk, onDevice.first, onDevice.last, [&](int vx, int vy) {
                if (widen(vx, vy))
                    sink(vx, vy);
            });
            held.first = onDevice.last + 1;
            continue;
        }
        // Off the device, a run of visits in one column moves its horizons no further than the run's
        // two ends, rows being monotonic along a segment; so one visit per end stands for the run.
        const SegmentWalk::Range offDevice = SegmentWalk::Intersect(
            held, y < topRow ? walk.RowsWithin(kLowestRow, topRow - 1) : walk.RowsWithin(bottomRow + 1, kHighestRow));
        const std::uint64_t runEnd = std::min(offDevice.last, walk.LastInColumnOf(held.first));
        const int x = static_cast<int>(walk.XAt(held.first));
        widen(x, static_cast<int>(y));
        widen(x, static_cast<int>(walk.YAt(runEnd)));
        held.first = runEnd + 1;
    }
}


// A screen strip: columns left..end - 1.
struct ScreenStrip
{
    int left;
    int end;
};
constexpr ScreenStrip kWholeScreen{std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};

// The pixels of a segment that a strip of a device's box shows, walked the cheapest way that sets
// them: most segments of a mesh lie in the box whole, walked end to end in ints; those that cross
// the strip's edge but lie on the device are walked so too, with the strip's columns picked out;
// only the rest take the clipped walks' divisions. Any sink: sink(x, y) for each pixel set, and
// Sink::kCalls when every visit is a call the device sees (the first pixel twice, as the walk visits it).
class StripSegments
{
public:
    StripSegments(const CRect& box, ScreenStrip strip)
        : m_strip(strip), m_clip{std::max(box.left, strip.left), box.top, std::min(box.right, strip.end), box.bottom},
          m_plainBox(PlainBox(m_clip)), m_hiddenBox(HiddenBox(m_clip)), m_acrossBox(HiddenBox(box))
    {
    }

    ScreenStrip Strip() const { return m_strip; }

    template <typename Sink>
    void Plain(int x1, int y1, int x2, int y2, const Sink& sink) const
    {
        if (m_plainBox.Holds(x1, y1, x2, y2))
            WalkShort(x1, y1, x2, y2, Sink::kCalls, sink);
        else
            ClipPlainWalk(SegmentWalk(x1, y1, x2, y2), m_clip, sink);
    }

    // Against the horizons: the common case, a segment wholly in the strip, is inlined into the
    // mesh's loops, since a dense mesh has millions of segments a few pixels long and their overhead
    // counts as much as their pixels.
    template <typename Sink>
    void Hidden(int x1, int y1, int x2, int y2, Horizons& horizons, const Sink& sink) const
    {
        if (m_hiddenBox.Holds(x1, y1, x2, y2)) {
            WalkShortHidden(x1, y1, x2, y2, Sink::kCalls, horizons, sink);
            return;
        }
        HiddenBeyond(x1, y1, x2, y2, horizons, sink);
    }

private:
    template <typename Sink>
    [[gnu::noinline]] void HiddenBeyond(int x1, int y1, int x2, int y2, Horizons& horizons, const Sink& sink) const
    {
        if (m_acrossBox.Holds(x1, y1, x2, y2)) {
            // Every visit lies on the device, so those in the strip's columns are the clipped walk's,
            // found without its divisions.
            const int left = m_hiddenBox.left;
            const int right = m_hiddenBox.right;
            WalkShort(x1, y1, x2, y2, Sink::kCalls, [&](int x, int y) {
                if (x >= left && x <= right && horizons.Widen(x, y))
                    sink(x, y);
            });
            return;
        }
        ClipHiddenWalk(SegmentWalk(x1, y1, x2, y2), m_clip, horizons, sink);
    }

    ScreenStrip m_strip;
    CRect m_clip;
    ShortBox m_plainBox;
    ShortBox m_hiddenBox;
    // The hidden box of the whole device: a segment in it that leaves the strip crosses its edge.
    ShortBox m_acrossBox;
};

} // namespace SegmentDrawing

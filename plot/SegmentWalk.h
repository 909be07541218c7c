#pragma once
// The pixel walk of one mesh segment: n + 2 visits, where n is the longer of |dx| and |dy|. The first
// two visits are at the start point; each later one moves one pixel along the longer axis and at most
// one along the other, as two error sums pass n, and the last is at the end point.
//
// After v updates an error sum has passed n floor((v a - 1) / n) times (a the axis' length), so the
// position of any visit, and the first and last visits inside a band of pixels, have closed forms.
// The drawers use them to walk only what a device can show, however far a segment runs outside it.

#include <algorithm>
#include <cstdint>

class SegmentWalk
{
public:
    struct Range
    {
        std::uint64_t first;
        std::uint64_t last; // inclusive; empty when first > last
        bool Empty() const { return first > last; }
    };

    // 64-bit lengths: the ends may lie anywhere in the int range.
    SegmentWalk(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2)
        : m_x1(x1), m_y1(y1),
          m_stepX(x2 > x1 ? 1 : (x2 < x1 ? -1 : 0)), m_stepY(y2 > y1 ? 1 : (y2 < y1 ? -1 : 0)),
          m_ax(Distance(x1, x2)), m_ay(Distance(y1, y2)), m_n(std::max(m_ax, m_ay))
    {
    }

    std::uint64_t LastVisit() const { return m_n + 1; }
    std::uint64_t N() const { return m_n; }
    std::uint64_t Ax() const { return m_ax; }
    std::uint64_t Ay() const { return m_ay; }
    int StepX() const { return m_stepX; }
    int StepY() const { return m_stepY; }

    std::int64_t XAt(std::uint64_t v) const { return m_x1 + m_stepX * static_cast<std::int64_t>(Steps(v, m_ax)); }
    std::int64_t YAt(std::uint64_t v) const { return m_y1 + m_stepY * static_cast<std::int64_t>(Steps(v, m_ay)); }
    // The error sums as they stand at visit v.
    std::uint64_t ErrXAt(std::uint64_t v) const { return v * m_ax - m_n * Steps(v, m_ax); }
    std::uint64_t ErrYAt(std::uint64_t v) const { return v * m_ay - m_n * Steps(v, m_ay); }

    // The visits whose column, or row, lies in [low, high].
    Range ColumnsWithin(std::int64_t low, std::int64_t high) const { return Within(m_x1, m_stepX, m_ax, low, high); }
    Range RowsWithin(std::int64_t low, std::int64_t high) const { return Within(m_y1, m_stepY, m_ay, low, high); }

    // Whether both ends, and so every visit, lie in [left, right] x [top, bottom].
    bool WhollyWithin(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom) const
    {
        const std::int64_t x2 = m_x1 + m_stepX * static_cast<std::int64_t>(m_ax);
        const std::int64_t y2 = m_y1 + m_stepY * static_cast<std::int64_t>(m_ay);
        return std::min(m_x1, x2) >= left && std::max(m_x1, x2) <= right && std::min(m_y1, y2) >= top &&
               std::max(m_y1, y2) <= bottom;
    }

    // The last visit from v on that stays in v's column.
    std::uint64_t LastInColumnOf(std::uint64_t v) const
    {
        return m_ax == 0 ? LastVisit() : LastWithinSteps(Steps(v, m_ax), m_ax);
    }

    static Range Intersect(Range a, Range b) { return Range{std::max(a.first, b.first), std::min(a.last, b.last)}; }

private:
    static std::uint64_t Distance(std::int32_t from, std::int32_t to)
    {
        const std::int64_t d = static_cast<std::int64_t>(to) - from;
        return static_cast<std::uint64_t>(d < 0 ? -d : d);
    }

    // Steps taken along an axis of length a after v updates. Products stay below 2^64: v <= 2^32, a < 2^32.
    std::uint64_t Steps(std::uint64_t v, std::uint64_t a) const { return (v == 0 || a == 0) ? 0 : (v * a - 1) / m_n; }

    // The first visit that has taken at least k steps along an axis of length a (1 <= k <= a).
    std::uint64_t FirstReachingSteps(std::uint64_t k, std::uint64_t a) const { return (k * m_n + a) / a; }

    // The last visit that has taken at most k steps along an axis of length a.
    std::uint64_t LastWithinSteps(std::uint64_t k, std::uint64_t a) const
    {
        return k >= a ? LastVisit() : ((k + 1) * m_n) / a;
    }

    Range Within(std::int64_t start, int step, std::uint64_t a, std::int64_t low, std::int64_t high) const
    {
        const Range none{1, 0};
        if (low > high)
            return none;
        if (step == 0 || a == 0)
            return (start >= low && start <= high) ? Range{0, LastVisit()} : none;
        // Steps needed to enter and to leave the band, counted from the start point.
        const std::int64_t enter = step > 0 ? low - start : start - high;
        const std::int64_t leave = step > 0 ? high - start : start - low;
        if (leave < 0 || (enter > 0 && static_cast<std::uint64_t>(enter) > a))
            return none;
        const std::uint64_t first = enter <= 0 ? 0 : FirstReachingSteps(static_cast<std::uint64_t>(enter), a);
        return Range{first, LastWithinSteps(static_cast<std::uint64_t>(leave), a)};
    }

    std::int64_t m_x1;
    std::int64_t m_y1;
    int m_stepX;
    int m_stepY;
    std::uint64_t m_ax;
    std::uint64_t m_ay;
    std::uint64_t m_n;
};

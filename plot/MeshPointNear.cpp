/*
 * Finds the mesh point that a position on the drawn picture refers to, by repeating the line
 * drawing over a small box of pixels and noting who set them. CSurfacePlot::PointDrawnNear walks
 * the mesh in the drawing's order through a SurfaceLineTarget onto a NearPixels device, which
 * keeps the two end points of the segment being walked instead of a colour. It then scans the
 * uncovered pixels within reach and picks, among the ends of the segments found there, the one
 * closest on the screen. The walk has to finish before the scan, since a later segment may still
 * take a pixel over.
 */
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "plot/CSurfacePlot.h"
#include "plot/MeshPasses.h"
#include "plot/SurfaceLineTarget.h"

namespace {

// A device over the few pixels near the asked one, that remembers which segment set each of them
// last: the one the picture shows there. The line drawers clip to its box, and with hidden lines
// keep the horizons of its columns whole, rows above and below it included, so each pixel it is
// handed is one the drawing set.
class NearPixels final : public CDC
{
public:
    struct Owner
    {
        std::ptrdiff_t from = -1; // none
        std::ptrdiff_t to = -1;
    };

    explicit NearPixels(const CRect& box)
        : m_box(box), m_width(box.right - box.left),
          m_owners(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(box.bottom - box.top))
    {
    }

    // The segment being walked.
    Owner current;

    COLORREF SetPixel(int x, int y, COLORREF colour) override
    {
        // The last write wins, as on a real device. Index checks no range, so (x, y) has to lie
        // inside the box.
        m_owners[Index(x, y)] = current;
        return colour;
    }
    void FillSolidRect(int, int, int, int, COLORREF) override {}
    COLORREF SetTextColor(COLORREF colour) override { return colour; }
    COLORREF SetBkColor(COLORREF colour) override { return colour; }
    bool TextOut(int, int, const char*, int) override { return true; }
    CSize GetTextExtent(const char*, int) override { return CSize{}; }
    CRect GetClipBox() const override { return m_box; }

    // (x, y) inside the box.
    const Owner& OwnerAt(int x, int y) const { return m_owners[Index(x, y)]; }

private:
    std::size_t Index(int x, int y) const
    {
        return static_cast<std::size_t>(y - m_box.top) * static_cast<std::size_t>(m_width) +
               static_cast<std::size_t>(x - m_box.left);
    }

    CRect m_box;
    // Declared before m_owners, whose size is computed from it during construction.
    int m_width;
    std::vector<Owner> m_owners;
};

} // namespace

// Only the pixel has to be within reach: the returned point is an end of the segment seen there
// and may itself lie further away or outside the picture.
std::optional<MeshPoint> CSurfacePlot::PointDrawnNear(int x, int y, int hidden, const CRect& picture,
                                                      const CRect& covered) const
{
    // The pixels within reach, as far as the drawing's device held them.
    const long long reach = kNearPixels;
    // Right and bottom are exclusive, hence the + 1: with a reach of 5, x = 20 gives columns 15 to
    // 25 and right = 26. The sums are made in long long so that an x or y near the int limits
    // cannot overflow.
    const CRect box{static_cast<int>(std::max<long long>(picture.left, x - reach)),
                    static_cast<int>(std::max<long long>(picture.top, y - reach)),
                    static_cast<int>(std::min<long long>(picture.right, x + reach + 1)),
                    static_cast<int>(std::min<long long>(picture.bottom, y + reach + 1))};
    // Has to come before NearPixels is built, which turns the box's width and height into an
    // unsigned size.
    if (box.left >= box.right || box.top >= box.bottom || m_nRows < 1 || m_nCols < 1)
        return std::nullopt;

    const std::int32_t* xs = m_nScreenX[0];
    const std::int32_t* ys = m_nScreenY[0];
    const std::int32_t* levels = m_nLevel[0];
    const float* heights = m_fHeight[0];
    const MeshOrder order = DrawingOrder();

    NearPixels near(box);
    const SurfaceLineTarget target(near, kHorizonColumns);
    // Only the box's columns are read or written.
    std::vector<std::int32_t> top(kHorizonColumns);
    std::vector<std::int32_t> bottom(kHorizonColumns);

    const auto plain = [&](int x1, int y1, int x2, int y2, int level, std::ptrdiff_t from, std::ptrdiff_t to) {
        // Set before the draw call, because SetPixel credits each pixel to whatever current holds.
        near.current = NearPixels::Owner{from, to};
        target.DrawPlain(x1, y1, x2, y2, 0, level, 0);
    };
    const auto behind = [&](int x1, int y1, int x2, int y2, int level, std::ptrdiff_t from, std::ptrdiff_t to) {
        near.current = NearPixels::Owner{from, to};
        target.DrawHidden(x1, y1, x2, y2, 0, level, 0, top.data(), bottom.data(), kHorizonColumns);
    };
    auto chain = [&](std::ptrdiff_t first, std::ptrdiff_t step, int segments, const auto& draw) {
        // DrawChainWithin takes its last column as inclusive, while box.right is exclusive.
        DrawChainWithin(xs, ys, levels, first, step, segments, RunsOneWay(xs, first, step, segments), box.left,
                        box.right - 1, draw);
    };
    auto reset = [&](int firstColumn) {
        // Columns below firstColumn keep their horizons from the pass before; the upper bound
        // stays within the two vectors.
        for (int column = std::max(box.left, firstColumn); column < std::min(box.right, kHorizonColumns); ++column) {
            top[static_cast<std::size_t>(column)] = kFreshHorizonTop;
            bottom[static_cast<std::size_t>(column)] = kFreshHorizonBottom;
        }
    };
    WalkMeshPasses(order, hidden != 0, chain, reset, plain, behind);

    std::ptrdiff_t best = -1;
    long long bestDistance = 0;
    auto consider = [&](std::ptrdiff_t end) {
        // A pixel that no segment set still has -1 for both ends and drops out here.
        if (end < 0 || !std::isfinite(heights[end]))
            return;
        const long long dx = static_cast<long long>(xs[end]) - x;
        const long long dy = static_cast<long long>(ys[end]) - y;
        const long long distance = dx * dx + dy * dy;
        // Strictly less, so of two equally distant ends the first one met stays.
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
            // The reach is a disc, not the whole box: with a reach of 5, offset (3, 4) gives 25
            // and counts, (4, 4) gives 32 and does not.
            if (underCover || dx * dx + dy * dy > reach * reach)
                continue;
            const NearPixels::Owner& owner = near.OwnerAt(px, py);
            consider(owner.from);
            consider(owner.to);
        }
    if (best < 0)
        return std::nullopt;
    // Splits the flat grid index into row and column: with a stride of 101, index 205 is row 2,
    // column 3.
    return MeshPoint{static_cast<int>(best / order.stride), static_cast<int>(best % order.stride)};
}

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "plot/CSurfacePlot.h"
#include "plot/MeshPasses.h"
#include "plot/SurfaceLineTarget.h"

namespace {

// A device over the few pixels near the asked one: the line drawers clip to its box, and with hidden
// lines keep the horizons of its columns whole, rows above and below it included, so each pixel it
// is handed is one the drawing set.
class NearPixels final : public CDC
{
public:
    NearPixels(const CRect& box, int x, int y, const CRect& covered) : m_box(box), m_x(x), m_y(y), m_covered(covered)
    {
    }

    // Whether the segment being walked has set a pixel near the asked one yet.
    bool hit = false;

    COLORREF SetPixel(int x, int y, COLORREF colour) override
    {
        const bool underCover = x >= m_covered.left && x < m_covered.right && y >= m_covered.top && y < m_covered.bottom;
        const long long dx = x - m_x;
        const long long dy = y - m_y;
        if (!underCover && dx * dx + dy * dy <= CSurfacePlot::kNearPixels * CSurfacePlot::kNearPixels)
            hit = true;
        return colour;
    }
    void FillSolidRect(int, int, int, int, COLORREF) override {}
    COLORREF SetTextColor(COLORREF colour) override { return colour; }
    COLORREF SetBkColor(COLORREF colour) override { return colour; }
    bool TextOut(int, int, const char*, int) override { return true; }
    CSize GetTextExtent(const char*, int) override { return CSize{}; }
    CRect GetClipBox() const override { return m_box; }

private:
    CRect m_box;
    int m_x;
    int m_y;
    CRect m_covered;
};

} // namespace

std::optional<MeshPoint> CSurfacePlot::PointDrawnNear(int x, int y, int hidden, const CRect& picture,
                                                      const CRect& covered) const
{
    // The pixels within reach, as far as the drawing's device held them.
    const long long reach = kNearPixels;
    const CRect box{static_cast<int>(std::max<long long>(picture.left, x - reach)),
                    static_cast<int>(std::max<long long>(picture.top, y - reach)),
                    static_cast<int>(std::min<long long>(picture.right, x + reach + 1)),
                    static_cast<int>(std::min<long long>(picture.bottom, y + reach + 1))};
    if (box.left >= box.right || box.top >= box.bottom || m_nRows < 1 || m_nCols < 1)
        return std::nullopt;

    const std::int32_t* xs = m_nScreenX[0];
    const std::int32_t* ys = m_nScreenY[0];
    const std::int32_t* levels = m_nLevel[0];
    const float* heights = m_fHeight[0];
    const MeshOrder order = DrawingOrder();

    NearPixels near(box, x, y, covered);
    const SurfaceLineTarget target(near, kHorizonColumns);
    // Only the box's columns are read or written.
    std::vector<std::int32_t> top(kHorizonColumns);
    std::vector<std::int32_t> bottom(kHorizonColumns);

    std::ptrdiff_t best = -1;
    long long bestDistance = 0;
    auto consider = [&](std::ptrdiff_t end) {
        if (!std::isfinite(heights[end]))
            return;
        const long long dx = static_cast<long long>(xs[end]) - x;
        const long long dy = static_cast<long long>(ys[end]) - y;
        const long long distance = dx * dx + dy * dy;
        if (best < 0 || distance < bestDistance) {
            best = end;
            bestDistance = distance;
        }
    };
    auto walked = [&](std::ptrdiff_t from, std::ptrdiff_t to) {
        if (!near.hit)
            return;
        near.hit = false;
        consider(from);
        consider(to);
    };
    const auto plain = [&](int x1, int y1, int x2, int y2, int level, std::ptrdiff_t from, std::ptrdiff_t to) {
        target.DrawPlain(x1, y1, x2, y2, 0, level, 0);
        walked(from, to);
    };
    const auto behind = [&](int x1, int y1, int x2, int y2, int level, std::ptrdiff_t from, std::ptrdiff_t to) {
        target.DrawHidden(x1, y1, x2, y2, 0, level, 0, top.data(), bottom.data(), kHorizonColumns);
        walked(from, to);
    };
    auto chain = [&](std::ptrdiff_t first, std::ptrdiff_t step, int segments, const auto& draw) {
        DrawChainWithin(xs, ys, levels, first, step, segments, RunsOneWay(xs, first, step, segments), box.left,
                        box.right - 1, draw);
    };
    auto reset = [&](int firstColumn) {
        for (int column = std::max(box.left, firstColumn); column < std::min(box.right, kHorizonColumns); ++column) {
            top[static_cast<std::size_t>(column)] = kFreshHorizonTop;
            bottom[static_cast<std::size_t>(column)] = kFreshHorizonBottom;
        }
    };
    WalkMeshPasses(order, hidden != 0, chain, reset, plain, behind);

    if (best < 0)
        return std::nullopt;
    return MeshPoint{static_cast<int>(best / order.stride), static_cast<int>(best % order.stride)};
}

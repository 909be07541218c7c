/*
 * Tells which evenly spaced points of a screen segment fall within a projected cell of the
 * surface. Along turns the points into pixels and groups their indices by screen column, then
 * walks the mesh once, testing a cell only against points in the columns it spans. Mesh and
 * surface are read with the same row and column numbers, from 1, so both must come from the same
 * sampling.
 */
#include "plot/SurfaceCover.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>

#include "plot/ProjectedMesh.h"
#include "plot/SampledSurface.h"
#include "plot/ScreenInt.h"

namespace {

// Wide integers, because Cross multiplies two coordinate differences and 32 bits would overflow
// once both pass about 46,000.
struct Pixel
{
    long long x;
    long long y;
};

// Its sign tells on which side of the line from o to a the point b lies; 0 means on the line.
long long Cross(const Pixel& o, const Pixel& a, const Pixel& b)
{
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Inside the triangle or on its edges, whichever way round it runs.
bool InTriangle(const Pixel& p, const Pixel& a, const Pixel& b, const Pixel& c)
{
    const long long ab = Cross(a, b, p);
    const long long bc = Cross(b, c, p);
    const long long ca = Cross(c, a, p);
    return (ab >= 0 && bc >= 0 && ca >= 0) || (ab <= 0 && bc <= 0 && ca <= 0);
}

} // namespace

std::vector<bool> SurfaceCover::Along(const ScreenPoint& from, const ScreenPoint& to, int steps) const
{
    // At least one step keeps i / steps defined, so the result has two entries or more.
    steps = std::max(steps, 1);
    std::vector<Pixel> points(static_cast<std::size_t>(steps) + 1);
    // The points of each screen column, by index: a straight segment's lie together.
    std::map<long long, std::pair<int, int>> columns;
    // From x = 0 to 8 in 16 steps, x is i / 2, so column 3 holds indices 6 to 7.
    for (int i = 0; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        points[i] = Pixel{TruncateToScreenInt(from.x + (to.x - from.x) * t), TruncateToScreenInt(from.y + (to.y - from.y) * t)};
        auto [at, added] = columns.emplace(points[i].x, std::pair{i, i});
        if (!added)
            at->second = {std::min(at->second.first, i), std::max(at->second.second, i)};
    }
    std::vector<bool> covered(points.size(), false);
    if (columns.empty())
        return covered;
    const long long firstColumn = columns.begin()->first;
    const long long lastColumn = columns.rbegin()->first;

    const auto& xs = m_mesh.ScreenX();
    const auto& ys = m_mesh.ScreenY();
    const auto& heights = m_surface.Heights();
    for (int r = 1; r < m_mesh.Rows(); ++r)
        for (int c = 1; c < m_mesh.Cols(); ++c) {
            // In order round the cell, so that corners 0 and 2 are opposite and their diagonal
            // splits it into two triangles.
            const Pixel corners[4] = {{xs[r][c], ys[r][c]}, {xs[r][c + 1], ys[r][c + 1]},
                                      {xs[r + 1][c + 1], ys[r + 1][c + 1]}, {xs[r + 1][c], ys[r + 1][c]}};
            long long left = corners[0].x, right = corners[0].x, top = corners[0].y, bottom = corners[0].y;
            for (const Pixel& corner : corners) {
                left = std::min(left, corner.x);
                right = std::max(right, corner.x);
                top = std::min(top, corner.y);
                bottom = std::max(bottom, corner.y);
            }
            if (right < firstColumn || left > lastColumn)
                continue;
            if (!std::isfinite(heights[r][c]) || !std::isfinite(heights[r][c + 1]) ||
                !std::isfinite(heights[r + 1][c + 1]) || !std::isfinite(heights[r + 1][c]))
                continue;
            for (auto column = columns.lower_bound(left); column != columns.end() && column->first <= right; ++column)
                for (int i = column->second.first; i <= column->second.second; ++i) {
                    const Pixel& p = points[i];
                    // The height check also keeps out points beyond the cell that a triangle
                    // collapsed to a line or a point would accept.
                    if (covered[i] || p.y < top || p.y > bottom)
                        continue;
                    covered[i] = InTriangle(p, corners[0], corners[1], corners[2]) ||
                                 InTriangle(p, corners[0], corners[2], corners[3]);
                }
        }
    return covered;
}

#include "solid/SurfaceSolid.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace {

constexpr float kNoHeight = std::numeric_limits<float>::quiet_NaN();

// Turns a triangle round, if need be, so that its normal points along axis (0 x, 1 y, 2 z) to the
// side of sign: its corners are then counter-clockwise seen from there.
void Face(SolidTriangle& triangle, int axis, int sign)
{
    const double u[3] = {static_cast<double>(triangle.b.x) - triangle.a.x, static_cast<double>(triangle.b.y) - triangle.a.y,
                         static_cast<double>(triangle.b.z) - triangle.a.z};
    const double v[3] = {static_cast<double>(triangle.c.x) - triangle.a.x, static_cast<double>(triangle.c.y) - triangle.a.y,
                         static_cast<double>(triangle.c.z) - triangle.a.z};
    const int i = (axis + 1) % 3;
    const int j = (axis + 2) % 3;
    const double normal = u[i] * v[j] - u[j] * v[i];
    if (normal * sign < 0)
        std::swap(triangle.b, triangle.c);
}

// A wall's end: the levels of a point's line from the wall's bottom to its top.
struct Chain
{
    float value[3];
    int count = 0;
};

} // namespace

SurfaceSolid::SurfaceSolid(const SolidSurface& surface, const SolidSize& size, SolidZRange range)
    : m_rows(surface.rows), m_cols(surface.cols), m_base(static_cast<float>(size.base))
{
    m_scale = size.longestSide / std::max(surface.groundX, surface.groundY);
    m_xs.resize(static_cast<std::size_t>(m_cols));
    for (int c = 0; c < m_cols; ++c)
        m_xs[c] = static_cast<float>(c * surface.groundX / (m_cols - 1) * m_scale);
    m_ys.resize(static_cast<std::size_t>(m_rows));
    for (int r = 0; r < m_rows; ++r)
        m_ys[r] = static_cast<float>(r * surface.groundY / (m_rows - 1) * m_scale);

    // Which points have a height (0 until the floor is known), then which cells are lowered.
    m_z.assign(static_cast<std::size_t>(m_rows) * m_cols, kNoHeight);
    for (int r = 0; r < m_rows; ++r)
        for (int c = 0; c < m_cols; ++c)
            if (std::isfinite(surface.BoxHeight(surface.Height(r, c))))
                m_z[PointIndex(r, c)] = 0;
    const auto anyCornerWithout = [this](int r, int c) {
        return std::isnan(m_z[PointIndex(r, c)]) || std::isnan(m_z[PointIndex(r, c + 1)])
               || std::isnan(m_z[PointIndex(r + 1, c)]) || std::isnan(m_z[PointIndex(r + 1, c + 1)]);
    };
    m_lowered.assign(static_cast<std::size_t>(m_rows - 1) * (m_cols - 1), 0);
    for (int r = 0; r + 1 < m_rows; ++r)
        for (int c = 0; c + 1 < m_cols; ++c)
            m_lowered[CellIndex(r, c)] = anyCornerWithout(r, c);
    SettleLoweredCells();

    switch (range) {
    case SolidZRange::Automatic: {
        double lowest = std::numeric_limits<double>::infinity();
        for (int r = 0; r + 1 < m_rows; ++r)
            for (int c = 0; c + 1 < m_cols; ++c)
                if (!Lowered(r, c))
                    for (const auto& [pr, pc] : {std::pair(r, c), std::pair(r, c + 1), std::pair(r + 1, c),
                                                 std::pair(r + 1, c + 1)})
                        lowest = std::min(lowest, surface.BoxHeight(surface.Height(pr, pc)));
        m_floor = std::isfinite(lowest) ? lowest : 0;
        break;
    }
    }

    // A height too large for single precision once scaled has no place in the file: its cells are
    // lowered like those without a height.
    bool overflowed = false;
    for (int r = 0; r < m_rows; ++r) {
        for (int c = 0; c < m_cols; ++c) {
            float& z = m_z[PointIndex(r, c)];
            if (std::isnan(z))
                continue;
            z = static_cast<float>(size.base + (surface.BoxHeight(surface.Height(r, c)) - m_floor) * m_scale);
            if (!std::isfinite(z)) {
                z = kNoHeight;
                overflowed = true;
            }
        }
    }
    if (overflowed) {
        for (int r = 0; r + 1 < m_rows; ++r)
            for (int c = 0; c + 1 < m_cols; ++c)
                m_lowered[CellIndex(r, c)] = m_lowered[CellIndex(r, c)] || anyCornerWithout(r, c);
        SettleLoweredCells();
    }

    std::uint64_t walls = 0;
    auto count = [&walls](const SolidTriangle&) {
        ++walls;
        return true;
    };
    EmitWalls(count);
    const std::uint64_t rowSteps = static_cast<std::uint64_t>(m_rows) - 1;
    const std::uint64_t columnSteps = static_cast<std::uint64_t>(m_cols) - 1;
    m_triangleCount = 2 * rowSteps * columnSteps + walls + 2 * (rowSteps + columnSteps);
}

void SurfaceSolid::SettleLoweredCells()
{
    std::vector<std::pair<int, int>> pending;
    for (int r = 1; r + 1 < m_rows; ++r) {
        for (int c = 1; c + 1 < m_cols; ++c) {
            pending.emplace_back(r, c);
            while (!pending.empty()) {
                const auto [pr, pc] = pending.back();
                pending.pop_back();
                // The cells around the point, in turn: below left, below right, above right, above left.
                const bool belowLeft = Lowered(pr - 1, pc - 1);
                const bool belowRight = Lowered(pr - 1, pc);
                const bool aboveRight = Lowered(pr, pc);
                const bool aboveLeft = Lowered(pr, pc - 1);
                if (belowLeft != aboveRight || belowRight != aboveLeft || belowLeft == belowRight)
                    continue;
                const int lowerRow = pr - 1;
                const int lowerColumn = belowLeft ? pc : pc - 1;
                m_lowered[CellIndex(lowerRow, lowerColumn)] = 1;
                // Its other corners may now stand between kept cells that meet only there.
                for (const int cr : {lowerRow, lowerRow + 1})
                    for (const int cc : {lowerColumn, lowerColumn + 1})
                        if (cr > 0 && cr + 1 < m_rows && cc > 0 && cc + 1 < m_cols)
                            pending.emplace_back(cr, cc);
            }
        }
    }
}

float SurfaceSolid::TopAt(int cellRow, int cellColumn, int row, int column) const
{
    return Lowered(cellRow, cellColumn) ? m_base : m_z[PointIndex(row, column)];
}

SurfaceSolid::Levels SurfaceSolid::LevelsAt(int row, int column) const
{
    bool lowered = false;
    bool kept = false;
    for (int r = std::max(row - 1, 0); r <= std::min(row, m_rows - 2); ++r)
        for (int c = std::max(column - 1, 0); c <= std::min(column, m_cols - 2); ++c)
            (Lowered(r, c) ? lowered : kept) = true;
    Levels levels;
    if (row == 0 || column == 0 || row == m_rows - 1 || column == m_cols - 1)
        levels.value[levels.count++] = 0;
    if (lowered)
        levels.value[levels.count++] = m_base;
    // A kept point as low as the base's top is the same level.
    const float z = m_z[PointIndex(row, column)];
    if (kept && (levels.count == 0 || z > levels.value[levels.count - 1]))
        levels.value[levels.count++] = z;
    return levels;
}

template <class Take>
bool SurfaceSolid::EmitWall(Take& take, int rowP, int columnP, float fromP, float toP, int rowQ, int columnQ,
                            float fromQ, float toQ, int axis, int sign) const
{
    // Each end holds every level of its line between the wall's bottom and top, so that the faces
    // meeting on that line share its pieces as edges.
    const auto chainOf = [this](int row, int column, float from, float to) {
        const Levels levels = LevelsAt(row, column);
        Chain chain;
        for (int k = 0; k < levels.count; ++k)
            if (levels.value[k] >= from && levels.value[k] <= to)
                chain.value[chain.count++] = levels.value[k];
        return chain;
    };
    const Chain p = chainOf(rowP, columnP, fromP, toP);
    const Chain q = chainOf(rowQ, columnQ, fromQ, toQ);
    // Up the two ends together, the lower next level first: each triangle has two corners on one
    // end's line and one on the other's, so none is without area.
    int i = 0;
    int j = 0;
    while (i + 1 < p.count || j + 1 < q.count) {
        const bool upP = j + 1 >= q.count || (i + 1 < p.count && p.value[i + 1] <= q.value[j + 1]);
        SolidTriangle triangle{At(rowP, columnP, p.value[i]), At(rowQ, columnQ, q.value[j]),
                               upP ? At(rowP, columnP, p.value[i + 1]) : At(rowQ, columnQ, q.value[j + 1])};
        Face(triangle, axis, sign);
        if (!take(triangle))
            return false;
        (upP ? i : j) += 1;
    }
    return true;
}

template <class Take>
bool SurfaceSolid::EmitTop(Take& take) const
{
    for (int r = 0; r + 1 < m_rows; ++r) {
        for (int c = 0; c + 1 < m_cols; ++c) {
            const SolidPoint p00 = At(r, c, TopAt(r, c, r, c));
            const SolidPoint p01 = At(r, c + 1, TopAt(r, c, r, c + 1));
            const SolidPoint p10 = At(r + 1, c, TopAt(r, c, r + 1, c));
            const SolidPoint p11 = At(r + 1, c + 1, TopAt(r, c, r + 1, c + 1));
            if (!take(SolidTriangle{p00, p01, p11}) || !take(SolidTriangle{p00, p11, p10}))
                return false;
        }
    }
    return true;
}

template <class Take>
bool SurfaceSolid::EmitWalls(Take& take) const
{
    const float base = m_base;
    // Between a kept cell and a lowered one, from the base's top to the kept cell's edge, facing the
    // lowered one: first across the columns' lines, then across the rows'.
    for (int r = 0; r + 1 < m_rows; ++r) {
        for (int c = 1; c + 1 < m_cols; ++c) {
            const bool left = Lowered(r, c - 1);
            const bool right = Lowered(r, c);
            if (left != right
                && !EmitWall(take, r, c, base, m_z[PointIndex(r, c)], r + 1, c, base, m_z[PointIndex(r + 1, c)], 0,
                             right ? 1 : -1))
                return false;
        }
    }
    for (int r = 1; r + 1 < m_rows; ++r) {
        for (int c = 0; c + 1 < m_cols; ++c) {
            const bool below = Lowered(r - 1, c);
            const bool above = Lowered(r, c);
            if (below != above
                && !EmitWall(take, r, c, base, m_z[PointIndex(r, c)], r, c + 1, base, m_z[PointIndex(r, c + 1)], 1,
                             above ? 1 : -1))
                return false;
        }
    }
    // Round the edge of the ground, from the bottom to the top of the cell inside.
    const int lastRow = m_rows - 1;
    const int lastColumn = m_cols - 1;
    for (int c = 0; c < lastColumn; ++c) {
        if (!EmitWall(take, 0, c, 0, TopAt(0, c, 0, c), 0, c + 1, 0, TopAt(0, c, 0, c + 1), 1, -1)
            || !EmitWall(take, lastRow, c, 0, TopAt(lastRow - 1, c, lastRow, c), lastRow, c + 1, 0,
                         TopAt(lastRow - 1, c, lastRow, c + 1), 1, 1))
            return false;
    }
    for (int r = 0; r < lastRow; ++r) {
        if (!EmitWall(take, r, 0, 0, TopAt(r, 0, r, 0), r + 1, 0, 0, TopAt(r, 0, r + 1, 0), 0, -1)
            || !EmitWall(take, r, lastColumn, 0, TopAt(r, lastColumn - 1, r, lastColumn), r + 1, lastColumn, 0,
                         TopAt(r, lastColumn - 1, r + 1, lastColumn), 0, 1))
            return false;
    }
    return true;
}

template <class Take>
bool SurfaceSolid::EmitBase(Take& take) const
{
    const int lastRow = m_rows - 1;
    const int lastColumn = m_cols - 1;
    const SolidPoint middle{m_xs[lastColumn] / 2, m_ys[lastRow] / 2, 0};
    // Round the edge counter-clockwise seen from above; each triangle turned to face down.
    const auto fan = [&](int rowFrom, int columnFrom, int rowTo, int columnTo) {
        return take(SolidTriangle{middle, At(rowTo, columnTo, 0), At(rowFrom, columnFrom, 0)});
    };
    for (int c = 0; c < lastColumn; ++c)
        if (!fan(0, c, 0, c + 1))
            return false;
    for (int r = 0; r < lastRow; ++r)
        if (!fan(r, lastColumn, r + 1, lastColumn))
            return false;
    for (int c = lastColumn; c > 0; --c)
        if (!fan(lastRow, c, lastRow, c - 1))
            return false;
    for (int r = lastRow; r > 0; --r)
        if (!fan(r, 0, r - 1, 0))
            return false;
    return true;
}

bool SurfaceSolid::ForEachTriangle(const std::function<bool(const SolidTriangle&)>& take) const
{
    return EmitTop(take) && EmitWalls(take) && EmitBase(take);
}

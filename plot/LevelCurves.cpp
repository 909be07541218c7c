#include "plot/LevelCurves.h"

#include <algorithm>
#include <cmath>

#include "plot/SharedWork.h"
#include "pool/WorkerPool.h"

namespace {

// A cell's corners in the order that runs round it: 0 (r, c), 1 (r, c + 1), 2 (r + 1, c + 1) and
// 3 (r + 1, c). Edge k (CellEdge's order) joins corner k to the next, so corner k lies between edge
// k - 1 and edge k.

struct EdgePair
{
    CellEdge from;
    CellEdge to;
};

// The segments of each set of corners above the level (bit k for corner k), the heights above on
// the left of each: round a run of corners above, from the edge after its last corner to the edge
// before its first. A saddle (5 or 10) has two runs, and its first two entries are for a mean
// below the level, its last two for a mean at or above it, where the runs join through the middle
// and the corners below are cut off instead, each from the edge before it to the edge after it.
struct CornerCase
{
    int count;
    EdgePair segments[2];
};

constexpr CellEdge E0 = CellEdge::LowRow;
constexpr CellEdge E1 = CellEdge::HighColumn;
constexpr CellEdge E2 = CellEdge::HighRow;
constexpr CellEdge E3 = CellEdge::LowColumn;

constexpr CornerCase kCases[16] = {
    {0, {}},
    {1, {{E0, E3}}},
    {1, {{E1, E0}}},
    {1, {{E1, E3}}},
    {1, {{E2, E1}}},
    {2, {{E0, E3}, {E2, E1}}},
    {1, {{E2, E0}}},
    {1, {{E2, E3}}},
    {1, {{E3, E2}}},
    {1, {{E0, E2}}},
    {2, {{E1, E0}, {E3, E2}}},
    {1, {{E1, E2}}},
    {1, {{E3, E1}}},
    {1, {{E0, E1}}},
    {1, {{E3, E0}}},
    {0, {}},
};
constexpr EdgePair kJoinedSaddle5[2] = {{E0, E1}, {E2, E3}};
constexpr EdgePair kJoinedSaddle10[2] = {{E3, E0}, {E1, E2}};

// Each edge's two corners, lower index first.
constexpr int kEdgeCorners[4][2] = {{0, 1}, {1, 2}, {3, 2}, {0, 3}};

int EdgeIndex(CellEdge edge)
{
    return static_cast<int>(edge);
}

} // namespace

void LevelCurves::Find(const float* heights, std::ptrdiff_t stride, int rows, int cols, std::vector<double> levels)
{
    levels.erase(std::remove_if(levels.begin(), levels.end(), [](double level) { return !std::isfinite(level); }),
                 levels.end());
    std::sort(levels.begin(), levels.end());
    levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
    if (levels.size() > kMostLevels)
        levels.resize(kMostLevels);
    m_levels = std::move(levels);
    m_heights = heights;
    m_stride = stride;
    m_rows = std::max(rows, 0);
    m_cols = std::max(cols, 0);
    m_bands.resize(static_cast<std::size_t>(m_rows) * static_cast<std::size_t>(m_cols));

    // A point's band is most often its neighbour's or next to it: a search only for a jump further.
    const double* levelsAt = m_levels.data();
    const int levelCount = static_cast<int>(m_levels.size());
    auto noteRows = [&](int from, int to) {
        for (int r = from; r < to; ++r) {
            const float* row = heights + static_cast<std::ptrdiff_t>(r) * stride;
            std::uint16_t* bands = m_bands.data() + static_cast<std::size_t>(r) * static_cast<std::size_t>(m_cols);
            int band = 0;
            for (int c = 0; c < m_cols; ++c) {
                const double height = row[c];
                if (!std::isfinite(height)) {
                    bands[c] = kNotFinite;
                    continue;
                }
                if (band < levelCount && levelsAt[band] <= height) {
                    if (++band < levelCount && levelsAt[band] <= height)
                        band = static_cast<int>(std::upper_bound(levelsAt, levelsAt + levelCount, height) - levelsAt);
                } else if (band > 0 && levelsAt[band - 1] > height) {
                    if (--band > 0 && levelsAt[band - 1] > height)
                        band = static_cast<int>(std::upper_bound(levelsAt, levelsAt + levelCount, height) - levelsAt);
                }
                bands[c] = static_cast<std::uint16_t>(band);
            }
        }
    };
    const int threads = WorkerPool::ThreadsHere();
    if (threads == 1 || static_cast<long long>(m_rows) * m_cols < SharedWork().meshPoints) {
        noteRows(0, m_rows);
        return;
    }
    const int pieces = WorkBands(m_rows);
    WorkerPool::Run(pieces, [&](int piece, int) {
        const MeshBand band = BandOf(m_rows, piece, pieces);
        noteRows(band.first - 1, band.last);
    });
}

bool LevelCurves::Below(int r, int c, int level) const
{
    if (r < 0 || c < 0 || r >= m_rows || c >= m_cols)
        return false;
    const std::size_t k = static_cast<std::size_t>(r) * static_cast<std::size_t>(m_cols) + static_cast<std::size_t>(c);
    const std::uint16_t band = m_bands[k];
    return band != kNotFinite && band <= level;
}

int LevelCurves::SegmentsOfLevel(int r, int c, int level, LevelSegment* segments) const
{
    const double at = m_levels[static_cast<std::size_t>(level)];
    const double heights[4] = {Height(r, c), Height(r, c + 1), Height(r + 1, c + 1), Height(r + 1, c)};
    int above = 0;
    for (int k = 0; k < 4; ++k)
        above |= (heights[k] >= at ? 1 : 0) << k;

    const CornerCase& found = kCases[above];
    const EdgePair* pairs = found.segments;
    if (above == 5 || above == 10) {
        const double mean = (heights[0] + heights[1] + heights[2] + heights[3]) / 4;
        if (mean >= at)
            pairs = above == 5 ? kJoinedSaddle5 : kJoinedSaddle10;
    }

    // Runs of two corners both at the level lie along the edge between them; the cell below or to
    // the left gives the same segment when its other corners are below too.
    if (above == 3 || above == 9) {
        const int along = above == 3 ? 0 : 3;
        const int c0 = kEdgeCorners[along][0];
        const int c1 = kEdgeCorners[along][1];
        if (heights[c0] == at && heights[c1] == at) {
            const bool given = above == 3 ? Below(r - 1, c, level) && Below(r - 1, c + 1, level)
                                          : Below(r, c - 1, level) && Below(r + 1, c - 1, level);
            if (given)
                return 0;
        }
    }

    auto pointOn = [&](CellEdge edge) {
        const int* corners = kEdgeCorners[EdgeIndex(edge)];
        const double low = heights[corners[0]];
        const double high = heights[corners[1]];
        return static_cast<float>((at - low) / (high - low));
    };
    int count = 0;
    for (int i = 0; i < found.count; ++i) {
        const EdgePair& pair = pairs[i];
        const LevelSegment segment{pointOn(pair.from), pointOn(pair.to), pair.from, pair.to,
                                   static_cast<std::uint16_t>(level)};
        // Ends at one point: a corner at the level, alone above it.
        const CellOffset from = segment.From().Offset();
        const CellOffset to = segment.To().Offset();
        if (from.row == to.row && from.column == to.column)
            continue;
        segments[count++] = segment;
    }
    return count;
}

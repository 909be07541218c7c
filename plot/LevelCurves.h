#pragma once
// Level curves by marching squares over a mesh of heights: in each cell, the pieces of the curves
// of the given levels that cross it, as segments between points on the cell's edges. A point is a
// fraction along an edge, so whatever places the mesh's points (the surface's projection, the floor
// of the box, a map) places the curves too.
//
// A corner exactly at a level counts as above it. An edge crosses a level where one end is above
// and the other below, at the point found by linear interpolation between those two heights from
// the end of lower index: the two cells sharing an edge agree on whether and where it crosses, so a
// curve passes from cell to cell without a gap. Two segments are left out so that none is drawn
// twice or as a point: one whose ends come to one point (a corner at the level, alone above it), and
// one along an edge whose two corners are at the level when the cell on the other side, of lower
// index, gives the same segment (a ridge at the level exactly along a mesh line).
//
// A cell whose four corners straddle a level diagonally (a saddle) is decided by the mean of its
// corners: at or above the level, the two corners above are joined through the cell. A cell with
// a corner that is not a finite number has no curve.
//
// The cells' segments are not stored: each cell's are found when asked, from its corners and the
// band of levels each mesh point lies in, noted once for the mesh.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

// The sides of cell (r, c), whose corners are (r, c), (r, c + 1), (r + 1, c + 1) and (r + 1, c):
// each is measured from its corner of lower index.
enum class CellEdge : std::uint8_t
{
    LowRow,     // row r, from (r, c) to (r, c + 1)
    HighColumn, // column c + 1, from (r, c + 1) to (r + 1, c + 1)
    HighRow,    // row r + 1, from (r + 1, c) to (r + 1, c + 1)
    LowColumn,  // column c, from (r, c) to (r + 1, c)
};

// Where a point lies in its cell, in rows and columns from corner (r, c), each from 0 to 1.
struct CellOffset
{
    float row;
    float column;
};

// A point where a curve crosses an edge: along is 0 at the edge's corner of lower index, 1 at the other.
struct CurvePoint
{
    CellEdge edge;
    float along;

    CellOffset Offset() const
    {
        switch (edge) {
        case CellEdge::LowRow: return {0, along};
        case CellEdge::HighColumn: return {along, 1};
        case CellEdge::HighRow: return {1, along};
        default: return {along, 0};
        }
    }
};

// One piece of the curve of level Levels()[level] inside a cell. Going from `from` to `to`, with
// columns to the right and rows up (as a map shows the mesh), the heights above the level lie on
// the left.
struct LevelSegment
{
    float fromAlong;
    float toAlong;
    CellEdge fromEdge;
    CellEdge toEdge;
    std::uint16_t level;

    CurvePoint From() const { return {fromEdge, fromAlong}; }
    CurvePoint To() const { return {toEdge, toAlong}; }
};

class LevelCurves
{
public:
    // More levels than this are left out, the highest first.
    static constexpr std::size_t kMostLevels = 1000;

    // For a mesh of rows by cols heights, point (r, c) at heights[r * stride + c], and levels in the
    // heights' units: notes each point's band of levels. The levels are taken in ascending order,
    // each once, those that are not finite left out. The heights must stay as they are while the
    // curves are asked for.
    void Find(const float* heights, std::ptrdiff_t stride, int rows, int cols, std::vector<double> levels);

    const std::vector<double>& Levels() const { return m_levels; }

    // visit(const LevelSegment&) for each segment of cell (r, c), 0 <= r < rows - 1 and
    // 0 <= c < cols - 1 of the last Find, the levels in ascending order. A cell that no level crosses costs a
    // glance at its corners' bands.
    template <typename Visit>
    void ForEachInCell(int r, int c, const Visit& visit) const
    {
        const std::size_t cols = static_cast<std::size_t>(m_cols);
        const std::size_t k = static_cast<std::size_t>(r) * cols + static_cast<std::size_t>(c);
        // Most cells lie within one band: two loads of neighbouring bands and two comparisons tell.
        std::uint32_t lowPair, highPair;
        std::memcpy(&lowPair, &m_bands[k], sizeof lowPair);
        std::memcpy(&highPair, &m_bands[k + cols], sizeof highPair);
        if (lowPair == highPair && (lowPair >> 16) == (lowPair & 0xFFFFu))
            return;
        const std::uint16_t b0 = m_bands[k];
        const std::uint16_t b1 = m_bands[k + 1];
        const std::uint16_t b2 = m_bands[k + 1 + cols];
        const std::uint16_t b3 = m_bands[k + cols];
        const std::uint16_t low = Least(Least(b0, b1), Least(b2, b3));
        const std::uint16_t high = Greatest(Greatest(b0, b1), Greatest(b2, b3));
        if (high == kNotFinite)
            return;
        LevelSegment segments[2];
        for (int level = low; level < high; ++level) {
            const int count = SegmentsOfLevel(r, c, level, segments);
            for (int i = 0; i < count; ++i)
                visit(segments[i]);
        }
    }

private:
    // The band of a height that is not a finite number.
    static constexpr std::uint16_t kNotFinite = 0xFFFF;
    static std::uint16_t Least(std::uint16_t a, std::uint16_t b) { return a < b ? a : b; }
    static std::uint16_t Greatest(std::uint16_t a, std::uint16_t b) { return a < b ? b : a; }

    double Height(int r, int c) const { return m_heights[static_cast<std::ptrdiff_t>(r) * m_stride + c]; }
    // Cell (r, c)'s segments of one level that crosses it, into segments; how many (0 to 2).
    int SegmentsOfLevel(int r, int c, int level, LevelSegment* segments) const;
    // Whether point (r, c) lies in the mesh, its height finite and below Levels()[level].
    bool Below(int r, int c, int level) const;

    const float* m_heights = nullptr;
    std::ptrdiff_t m_stride = 0;
    int m_rows = 0;
    int m_cols = 0;
    std::vector<double> m_levels;
    // Point (r, c)'s band, at r * m_cols + c: how many levels lie at or below its height.
    std::vector<std::uint16_t> m_bands;
};

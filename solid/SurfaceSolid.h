#pragma once
// The closed solid that a sampled surface makes for printing, in millimetres: the surface on top,
// four walls down to a flat base, and the base under it all.
//
// Its ground has the box's proportions, its longer side SolidSize::longestSide; x runs along the
// columns and y along the rows, from 0, and a box unit is Scale() millimetres every way. The point
// of row r and column c stands at x = c / (cols - 1) * groundX * Scale(),
// y = r / (rows - 1) * groundY * Scale() and z = base + (BoxHeight(height) - Floor()) * Scale(),
// all rounded to single precision: the lowest point of the top is a base's thickness above the
// bottom, at z = 0.
//
// The triangles, each with its corners counter-clockwise seen from outside:
// - the top, two a cell, split along the diagonal from its first row and column to its last;
// - a cell with a corner that is no number (or a height beyond single precision once scaled) is
//   lowered to the base's top (z = base), so that it is a hole down to the base as it is a gap in the
//   picture, and walls stand between it and the cells around it that keep their heights. Two kept
//   cells that meet only at a corner between two lowered ones would share the walls' edge there four
//   times; one of them is lowered too;
// - four outer walls, two triangles for each step along the edge of the ground, and more where a
//   wall between kept and lowered cells meets them;
// - the base, a fan from the middle of the ground to every point of its edge.
// Without lowered cells that is 2 (rows - 1)(cols - 1) + 6 (rows - 1) + 6 (cols - 1) triangles.
// Every edge is shared by exactly two triangles, and where a wall's end would shrink to nothing, at
// a point of the top as low as the base's top, the wall has no triangle there.

#include <cstdint>
#include <functional>
#include <vector>

#include "solid/SolidSize.h"
#include "solid/SolidSurface.h"

struct SolidPoint
{
    float x;
    float y;
    float z;
};

struct SolidTriangle
{
    SolidPoint a;
    SolidPoint b;
    SolidPoint c;
};

// The heights the solid spans. Only Automatic for now: from the lowest height of the cells it
// keeps, with nothing cut off. A z range would give two planes, the top cut flat at the upper one
// and the solid starting at the lower one; Floor() is then that plane.
enum class SolidZRange
{
    Automatic,
};

class SurfaceSolid
{
public:
    // surface's heights are read here and not kept; its ground sides must be above zero.
    SurfaceSolid(const SolidSurface& surface, const SolidSize& size, SolidZRange range = SolidZRange::Automatic);

    std::uint64_t TriangleCount() const { return m_triangleCount; }
    // Hands each triangle to take, in order: the top row by row, the walls between kept and lowered
    // cells, the outer walls, the base. Stops when take returns false, and returns false then.
    bool ForEachTriangle(const std::function<bool(const SolidTriangle&)>& take) const;

    // Millimetres per box unit.
    double Scale() const { return m_scale; }
    // The box height that lies at the base's top.
    double Floor() const { return m_floor; }
    // Whether the cell of rows row, row + 1 and columns column, column + 1 is lowered to the base.
    bool Lowered(int row, int column) const { return m_lowered[CellIndex(row, column)] != 0; }

private:
    // The heights a vertical line through a point of the grid is cut at by the faces that meet it,
    // lowest first: the bottom at its edge, the base's top by a lowered cell, its own height by a kept one.
    struct Levels
    {
        float value[3];
        int count = 0;
    };

    std::size_t CellIndex(int row, int column) const { return static_cast<std::size_t>(row) * (m_cols - 1) + column; }
    std::size_t PointIndex(int row, int column) const { return static_cast<std::size_t>(row) * m_cols + column; }
    SolidPoint At(int row, int column, float z) const { return {m_xs[column], m_ys[row], z}; }
    // The top's height at a point, as the cell's own corner.
    float TopAt(int cellRow, int cellColumn, int row, int column) const;
    Levels LevelsAt(int row, int column) const;
    // Lowers one of two kept cells that meet only at a corner of two lowered ones, until none do.
    void SettleLoweredCells();
    template <class Take>
    bool EmitTop(Take& take) const;
    template <class Take>
    bool EmitWalls(Take& take) const;
    template <class Take>
    bool EmitBase(Take& take) const;
    // The wall over the step from point (rowP, columnP) to (rowQ, columnQ), between the heights from
    // and to at each end (from below to), facing along axis (0: x, 1: y) to the side of sign.
    template <class Take>
    bool EmitWall(Take& take, int rowP, int columnP, float fromP, float toP, int rowQ, int columnQ, float fromQ,
                  float toQ, int axis, int sign) const;

    int m_rows;
    int m_cols;
    double m_scale = 1;
    double m_floor = 0;
    float m_base;
    std::vector<float> m_xs;
    std::vector<float> m_ys;
    // Each point's z, not a number where the surface has no height.
    std::vector<float> m_z;
    std::vector<unsigned char> m_lowered;
    std::uint64_t m_triangleCount = 0;
};

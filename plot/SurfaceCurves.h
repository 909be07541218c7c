#pragma once
// The level curves drawn with a surface: found once a sampling and set of levels (LevelCurves.h),
// then placed cell by cell as the walks come to the cells. On the surface a curve's point lies
// between its edge's two projected corners; on the base, at the same place of the box's floor.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "device/CDC.h"
#include "plot/LevelCurves.h"
#include "plot/ProjectedMesh.h"
#include "plot/ScreenInt.h"
#include "plot/SurfaceProjection.h"

class SampledSurface;

// A piece of a curve as placed on the screen, in its level's colour level.
struct PlacedCurve
{
    std::int32_t x1, y1, x2, y2;
    std::int32_t colourLevel;
};

// How the curves are coloured: each in its level's colour, or all in one colour.
struct CurveColours
{
    bool byLevel = false;
    COLORREF colour = 0;
};

class SurfaceCurves
{
public:
    // Finds the curves of levels (in the formula's units) over the drawn mesh of surface; keeps
    // what it found when neither the heights nor the levels changed since (fresh says the heights did).
    void Find(const SampledSurface& surface, const std::vector<double>& levels, bool fresh);
    bool Any() const { return !m_curves.Levels().empty(); }
    // The levels found, in the sampled heights' units, ascending.
    const std::vector<double>& Levels() const { return m_curves.Levels(); }

    // segment(x1, y1, x2, y2, colourLevel) for each piece of a curve in the mesh's cell whose
    // corner of least grid index is lowest, placed on the surface as the mesh was projected.
    template <typename Segment>
    void OnSurface(const ProjectedMesh& mesh, std::ptrdiff_t lowest, const Segment& segment) const
    {
        const std::int32_t* xs = mesh.ScreenX()[0];
        const std::int32_t* ys = mesh.ScreenY()[0];
        // A drawn cell's corner lies past column 0, a whole column clear of a multiple of the
        // stride, so the product truncates to its row without the cost of a division.
        const int row = static_cast<int>(static_cast<double>(lowest) * m_inverseStride);
        const int column = static_cast<int>(lowest - static_cast<std::ptrdiff_t>(row) * m_stride);
        m_curves.ForEachInCell(row - 1, column - 1, [&](const LevelSegment& piece) {
            auto place = [&](const CurvePoint& point, int& x, int& y) {
                std::ptrdiff_t a = lowest, b = lowest;
                Ends(point.edge, a, b);
                // In doubles: a degenerate projection's positions saturate, and their differences
                // would not fit an int.
                x = TruncateToScreenInt(std::round(xs[a] + point.along * (static_cast<double>(xs[b]) - xs[a])));
                y = TruncateToScreenInt(std::round(ys[a] + point.along * (static_cast<double>(ys[b]) - ys[a])));
            };
            int x1, y1, x2, y2;
            place(piece.From(), x1, y1);
            place(piece.To(), x2, y2);
            segment(x1, y1, x2, y2, m_colourLevels[piece.level]);
        });
    }

    // Every piece of every curve on the floor of the box, at its lowest drawn height.
    std::vector<PlacedCurve> OnBase(const SurfaceProjection& projection) const;

private:
    // The grid indices of an edge's two corners, from the cell's corner of least index in a and b.
    void Ends(CellEdge edge, std::ptrdiff_t& a, std::ptrdiff_t& b) const
    {
        switch (edge) {
        case CellEdge::LowRow: b = a + 1; break;
        case CellEdge::HighColumn: a += 1; b = a + m_stride; break;
        case CellEdge::HighRow: a += m_stride; b = a + 1; break;
        case CellEdge::LowColumn: b = a + m_stride; break;
        }
    }

    LevelCurves m_curves;
    std::vector<double> m_levels;
    // Each level's colour level, as the mesh's points get theirs.
    std::vector<int> m_colourLevels;
    std::ptrdiff_t m_stride = 1;
    double m_inverseStride = 1;
    int m_rows = 0;
    int m_cols = 0;
};

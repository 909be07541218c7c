#pragma once
// The second stage of a drawing: the sampled mesh as the projection placed it on the screen. Every
// point's screen position and colour level, and the notes the drawing's walk reads: which mesh lines
// run one way across the screen, and the columns each run of cells reaches. All of it is written by
// Project and only read afterwards.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "plot/MeshGrid.h"
#include "plot/SlabClip.h"
#include "plot/SurfaceProjection.h"

class SampledSurface;

// Point (r, c) counted from the corner of the mesh nearest the viewer, as an index into the grids,
// and the steps to the next row and column so counted.
struct MeshOrder
{
    int rows;
    int cols;
    std::ptrdiff_t stride;
    bool colsReversed;
    bool rowsReversed;

    std::ptrdiff_t At(int r, int c) const
    {
        return static_cast<std::ptrdiff_t>(rowsReversed ? rows + 1 - r : r) * stride + (colsReversed ? cols + 1 - c : c);
    }
    std::ptrdiff_t RowStep() const { return rowsReversed ? -stride : stride; }
    std::ptrdiff_t ColStep() const { return colsReversed ? -1 : 1; }
};

// The least and greatest screen column that some cells' corners reach.
struct ColumnSpan
{
    std::int32_t low;
    std::int32_t high;
};

class ProjectedMesh
{
public:
    // Cells are noted in runs of this many along a grid row.
    static constexpr int kCellRun = 32;

    // Fits the sampled mesh into the rectangle and gives every mesh point its screen position and a
    // colour level; draws nothing. Any rotation is drawn as the same angle modulo 360 degrees.
    const SurfaceProjection& Project(const SampledSurface& surface, int left, int top, int right, int bottom,
                                     float rotation, float inclination);

    // The projection the last Project placed the mesh by.
    const SurfaceProjection& Projection() const { return m_projection; }

    // Rows 1..Rows() and columns 1..Cols() are the projected mesh.
    int Rows() const { return m_nRows; }
    int Cols() const { return m_nCols; }
    const MeshGrid<std::int32_t>& ScreenX() const { return m_nScreenX; }
    const MeshGrid<std::int32_t>& ScreenY() const { return m_nScreenY; }
    const MeshGrid<std::int32_t>& Levels() const { return m_nLevel; }
    // The grids' indices counted from the front corner, as the walk takes them.
    MeshOrder Order() const;

    // Whether the mesh line through grid index first with steps of step (a row or a column of the
    // grids) runs one way across the screen.
    bool RunsOneWay(std::ptrdiff_t first, std::ptrdiff_t step) const;
    // The columns that the corners of run `run` of the cells between grid rows row and row + 1 reach:
    // grid cells 1 + run * kCellRun on, kCellRun of them or up to the last.
    ColumnSpan CellRunColumns(int row, int run) const
    {
        return m_cellRuns[static_cast<std::size_t>(row - 1) * CellRuns() + static_cast<std::size_t>(run)];
    }
    int CellRuns() const { return (m_nCols - 2) / kCellRun + 1; }

    // The slab a z range keeps, and the heights it is cut by (indexed as the grids), as the surface
    // projected last had them; no slab without a z range (SlabCut.h).
    const HeightSlab* Slab() const { return m_slab ? &*m_slab : nullptr; }
    const float* SampledHeights() const { return m_heights; }
    // Whether some height is not a number, as the surface projected last had it.
    bool HasGaps() const { return m_gaps; }
    // Where a point between the mesh's points, at a sampled height, lies on the screen.
    ScreenPoint ScreenAt(double row, double column, double sampled) const { return m_projection.At(row, column, sampled); }

private:
    // The tests build stages from made-up values (tests/support/StageAccess.h).
    friend struct StageAccess;

    void SizeMesh(int rows, int cols);
    void ProjectRows(const SampledSurface& surface, int firstRow, int lastRow, std::int32_t* rise, std::int32_t* fall);
    // Row j's notes: whether it runs one way, and past its band's first row the ways each column
    // steps into it from row j - 1, into rise and fall, and the columns of the cells above it.
    void NoteRow(int j, int bandFirst, std::int32_t* rise, std::int32_t* fall);
    // The cells between row j - 1 and row j, and each column's steps into row j, for a band's first row.
    void NoteStepInto(int j, std::int32_t* rise, std::int32_t* fall);
    void NoteCellRuns(int row);

    MeshGrid<std::int32_t> m_nScreenX;
    MeshGrid<std::int32_t> m_nScreenY;
    MeshGrid<std::int32_t> m_nLevel;
    std::int32_t m_nRows = 0;
    std::int32_t m_nCols = 0;
    SurfaceProjection m_projection;
    std::optional<HeightSlab> m_slab;
    const float* m_heights = nullptr;
    bool m_gaps = false;
    // Each column's terms, for the projection's loop.
    std::vector<SurfaceProjection::ColumnTerms> m_columnTerms;
    // Which lines run one way: the grid's columns by column, its rows by row.
    std::vector<char> m_columnOneWay;
    std::vector<char> m_rowOneWay;
    // CellRunColumns, row by row.
    std::vector<ColumnSpan> m_cellRuns;
};

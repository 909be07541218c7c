/*
 * Places each sampled height on the screen with a colour level, and notes the extents and
 * directions that let a later walk skip work. Project sizes the grids, fits the projection, then
 * hands bands of rows to the worker pool, where ProjectRows writes a row and NoteRow reads it back
 * at once. Bands share no output: each has its own rows and its own slice of the rise and fall
 * arrays. What spans two bands is noted after the pool has finished.
 */
#include "plot/ProjectedMesh.h"

#include <algorithm>

#include "plot/LevelColour.h"
#include "plot/LineWays.h"
#include "plot/SampledSurface.h"
#include "plot/ScreenInt.h"
#include "plot/SharedWork.h"
#include "pool/WorkerPool.h"

void ProjectedMesh::SizeMesh(int rows, int cols)
{
    // The counts are set before anything else because CellRuns, used for the last resize, reads
    // m_nCols. Points are numbered from 1, so the arrays have one slot more than there are rows or
    // columns. The one-way notes are refilled with 1 on each call, since an earlier drawing may
    // have cleared some.
    m_nRows = rows;
    m_nCols = cols;
    m_nScreenX.Resize(rows, cols);
    m_nScreenY.Resize(rows, cols);
    m_nLevel.Resize(rows, cols);
    const std::size_t stride = static_cast<std::size_t>(cols) + 1;
    m_rowOneWay.assign(static_cast<std::size_t>(rows) + 1, 1);
    m_columnOneWay.assign(stride, 1);
    m_cellRuns.resize(static_cast<std::size_t>(rows - 1) * CellRuns());
}

MeshOrder ProjectedMesh::Order() const
{
    // The stride is measured as the distance between two row pointers, so it holds whatever width
    // the grid gives its rows.
    return MeshOrder{m_nRows, m_nCols, m_nScreenX[1] - m_nScreenX[0], m_projection.colsReversed,
                     m_projection.rowsReversed};
}

bool ProjectedMesh::RunsOneWay(std::ptrdiff_t first, std::ptrdiff_t step) const
{
    const std::ptrdiff_t stride = m_nScreenX[1] - m_nScreenX[0];
    const bool columnLine = step == stride || step == -stride;
    // A grid index is row * stride + column, so the remainder is the column and the quotient the
    // row. With a stride of 35, index 75 is row 2, column 5: a step of 35 or -35 looks up column
    // 5, a step of 1 or -1 looks up row 2.
    return (columnLine ? m_columnOneWay[static_cast<std::size_t>(first % stride)]
                       : m_rowOneWay[static_cast<std::size_t>(first / stride)]) != 0;
}

// Row by row, the order the mesh lies in memory; each point stands alone, so the rows are projected
// in bands, shared out among the worker threads. Each band notes its own rows as it writes them,
// while their points are still in the caches; the steps into each band's first row are noted once
// all are written.
const SurfaceProjection& ProjectedMesh::Project(const SampledSurface& surface, int left, int top, int right,
                                                int bottom, float rotation, float inclination)
{
    SizeMesh(surface.Rows(), surface.Cols());
    m_projection = SurfaceProjection::Fit(surface.Shape(), left, top, right, bottom, rotation, inclination);
    m_slab = surface.Slab();
    // This points into the surface's own grid and copies nothing, so the surface must outlive the
    // use of SampledHeights and not be sampled anew meanwhile.
    m_heights = surface.Heights()[0];
    m_gaps = surface.HasGaps();
    m_columnTerms.resize(static_cast<std::size_t>(m_nCols) + 1);
    for (int i = 1; i <= m_nCols; ++i)
        m_columnTerms[i] = m_projection.ColumnAt(m_projection.shape.ColumnStep(i));

    // Small meshes stay in one band, where handing out work would cost more than it saves. The
    // product is taken in long long so that it cannot overflow an int.
    const bool shared = static_cast<long long>(m_nRows) * m_nCols >= SharedWork().meshPoints;
    const int bands = shared ? WorkBands(m_nRows) : 1;
    const std::size_t width = m_columnOneWay.size();
    std::vector<std::int32_t> rises(static_cast<std::size_t>(bands) * width);
    std::vector<std::int32_t> falls(rises.size());
    WorkerPool::Run(bands, [&](int band, int) {
        const MeshBand rows = BandOf(m_nRows, band, bands);
        ProjectRows(surface, rows.first, rows.last, rises.data() + band * width, falls.data() + band * width);
    });
    for (int band = 0; band < bands; ++band) {
        const MeshBand rows = BandOf(m_nRows, band, bands);
        std::int32_t* rise = rises.data() + band * width;
        std::int32_t* fall = falls.data() + band * width;
        // A band cannot note the step into its first row itself, as the row above belongs to
        // another band that may still be writing it. Row 1 has no row above, and an empty band has
        // no first row.
        if (rows.first > 1 && rows.first <= rows.last)
            NoteStepInto(rows.first, rise, fall);
        for (std::size_t c = 0; c < width; ++c)
            m_columnOneWay[c] &= (rise[c] & fall[c]) == 0;
    }
    return m_projection;
}

void ProjectedMesh::ProjectRows(const SampledSurface& surface, int firstRow, int lastRow, std::int32_t* rise,
                                std::int32_t* fall)
{
    const SurfaceProjection& projection = m_projection;
    const MeshShape& shape = projection.shape;
    const double least = surface.Least();
    // Formed first, then multiplied: 8/49 * 49 is 7.999999999999999, which keeps the top at level 7.
    const double levelFactor = kHeightLevels / (static_cast<double>(surface.Greatest()) - least);
    // A point cut away takes the level of the plane nearest to it: the level a segment from it
    // starts in where the slab cuts it.
    const HeightSlab* slab = Slab();
    for (int j = firstRow; j <= lastRow; ++j) {
        const float* heights = surface.Heights()[j];
        std::int32_t* screenX = m_nScreenX[j];
        std::int32_t* screenY = m_nScreenY[j];
        std::int32_t* levels = m_nLevel[j];
        const double rowStep = shape.RowStep(j);
        for (int i = 1; i <= m_nCols; ++i) {
            const double z = heights[i];
            const ScreenPoint at = projection.AtColumn(rowStep, m_columnTerms[i], projection.DrawnHeight(z));
            screenX[i] = TruncateToScreenInt(at.x);
            screenY[i] = TruncateToScreenInt(at.y);
            // Levels divide the range of all heights, not the slab. With eight levels and heights
            // from 0 to 16 the factor is 0.5, so height 5 gives 2.5 and level 2; under a slab
            // ending at 10, height 15 counts as 10 and takes level 5.
            levels[i] = TruncateToScreenInt(levelFactor * ((slab != nullptr ? slab->Clamp(z) : z) - least));
        }
        NoteRow(j, firstRow, rise, fall);
    }
}

void ProjectedMesh::NoteRow(int j, int bandFirst, std::int32_t* rise, std::int32_t* fall)
{
    // Each row has a whole char of its own, so bands can write neighbouring entries at the same
    // time; packed bits would make them collide.
    m_rowOneWay[static_cast<std::size_t>(j)] = RowRunsOneWay(m_nScreenX[j], 1, m_nCols);
    if (j > bandFirst)
        NoteStepInto(j, rise, fall);
}

void ProjectedMesh::NoteStepInto(int j, std::int32_t* rise, std::int32_t* fall)
{
    NoteColumnSteps(rise, fall, m_nScreenX[j - 1], m_nScreenX[j], static_cast<int>(m_columnOneWay.size()));
    // Cell row j - 1 lies between point rows j - 1 and j, so both must be written by now.
    NoteCellRuns(j - 1);
}

void ProjectedMesh::NoteCellRuns(int row)
{
    const std::int32_t* above = m_nScreenX[row];
    const std::int32_t* below = m_nScreenX[row + 1];
    ColumnSpan* spans = m_cellRuns.data() + static_cast<std::size_t>(row - 1) * CellRuns();
    for (int run = 0; run < CellRuns(); ++run) {
        const int first = 1 + run * kCellRun;
        // The last run may be short. With 40 columns there are 39 cells: run 0 takes cells 1 to 32
        // and run 1 cells 33 to 39.
        const int last = std::min(m_nCols - 1, first + kCellRun - 1);
        std::int32_t low = std::min(above[first], below[first]);
        std::int32_t high = std::max(above[first], below[first]);
        // Cell c has corners at points c and c + 1, so the scan goes one point past the last cell.
        // Neighbouring runs therefore share a point: run 0 reads points 1 to 33, and run 1 starts
        // at 33.
        for (int c = first + 1; c <= last + 1; ++c) {
            low = std::min(low, std::min(above[c], below[c]));
            high = std::max(high, std::max(above[c], below[c]));
        }
        spans[run] = ColumnSpan{low, high};
    }
}

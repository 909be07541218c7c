/*
 * Finds the level curves of a sampled surface and lays them on the floor of its box. Find hands
 * the heights to m_curves and keeps the stride, sizes and colour levels that the placing methods
 * read, so it must run before OnBase or OnSurface.
 */
#include "plot/SurfaceCurves.h"

#include "plot/LevelColour.h"
#include "plot/SampledSurface.h"
#include "plot/ScreenInt.h"

void SurfaceCurves::Find(const SampledSurface& surface, const std::vector<double>& levels, bool fresh)
{
    // Only fresh reveals changed heights; equal levels and sizes do not.
    if (!fresh && levels == m_levels && m_rows == surface.Rows() && m_cols == surface.Cols())
        return;
    m_levels = levels;
    m_rows = surface.Rows();
    m_cols = surface.Cols();
    m_stride = surface.Heights()[1] - surface.Heights()[0];
    m_inverseStride = 1.0 / static_cast<double>(m_stride);
    const double perUnit = surface.Shape().heightPerUnit;
    std::vector<double> sampled;
    sampled.reserve(levels.size());
    for (double level : levels)
        sampled.push_back(level * perUnit);
    // Skips row 0 and column 0, so m_curves counts cells from 0 while the mesh counts from 1.
    m_curves.Find(surface.Heights()[1] + 1, m_stride, m_rows, m_cols, std::move(sampled));
    const double least = surface.Least();
    const double levelFactor = kHeightLevels / (static_cast<double>(surface.Greatest()) - least);
    // Built from the levels m_curves holds, because piece.level indexes this list; a level midway
    // between least and greatest gets half of kHeightLevels.
    m_colourLevels.clear();
    for (double level : m_curves.Levels())
        m_colourLevels.push_back(TruncateToScreenInt(levelFactor * (level - least)));
}

std::vector<PlacedCurve> SurfaceCurves::OnBase(const SurfaceProjection& projection) const
{
    std::vector<PlacedCurve> placed;
    const MeshShape& shape = projection.shape;
    for (int r = 0; r + 1 < m_rows; ++r)
        for (int c = 0; c + 1 < m_cols; ++c)
            m_curves.ForEachInCell(r, c, [&](const LevelSegment& piece) {
                // Mesh rows and columns count from 1; the cell's corner of least index is (r + 1, c + 1).
                auto place = [&](const CurvePoint& point) {
                    // With r = 2 and a row offset of 0.25, the point is placed at row 3.25.
                    const CellOffset offset = point.Offset();
                    return projection.AtSteps(shape.RowStep(r + 1 + offset.row),
                                              shape.ColumnStep(c + 1 + offset.column), shape.minHeight);
                };
                const ScreenPoint from = place(piece.From());
                const ScreenPoint to = place(piece.To());
                placed.push_back({TruncateToScreenInt(from.x), TruncateToScreenInt(from.y), TruncateToScreenInt(to.x),
                                  TruncateToScreenInt(to.y), m_colourLevels[piece.level]});
            });
    return placed;
}

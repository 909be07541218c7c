#include "plot/FillLineStride.h"

#include <algorithm>
#include <cmath>

#include "plot/SurfaceProjection.h"

namespace {

// The least k with k * gap at least the least gap, at most `most`.
int EveryFor(double gap, int most)
{
    if (most <= 1)
        return 1;
    if (!(gap > 0) || !std::isfinite(gap))
        return most;
    const double needed = std::ceil(FillLineStride::kLeastGap / gap - 1e-9);
    return static_cast<int>(std::clamp(needed, 1.0, static_cast<double>(most)));
}

} // namespace

FillLineStride FillLineStrideFor(const SurfaceProjection& p)
{
    const MeshShape& s = p.shape;
    FillLineStride stride;
    const MeshCorners corners = p.Corners();
    stride.frontRow = corners.frontRow;
    stride.frontCol = corners.frontCol;
    stride.backRow = corners.backRow;
    stride.backCol = corners.backCol;
    if (s.rows < 2 || s.cols < 2)
        return stride;
    // One mesh step along a row (to the next column) and along a column (to the next row), in pixels.
    const double columnSteps = s.columnSpan / (s.cols - 1);
    const double rowSteps = s.rowSpan / (s.rows - 1);
    const double colX = columnSteps * s.columnAcross * static_cast<double>(p.sinRot) * static_cast<double>(p.Gx);
    const double colY = columnSteps * s.columnDeep * static_cast<double>(p.P) * static_cast<double>(p.Gy);
    const double rowX = rowSteps * static_cast<double>(p.Q) * static_cast<double>(p.Gx);
    const double rowY = -rowSteps * static_cast<double>(p.R) * static_cast<double>(p.Gy);
    // Lines of constant column run along the row step; their gap is the column step across that.
    const double area = std::fabs(colX * rowY - colY * rowX);
    const double rowLength = std::hypot(rowX, rowY);
    const double colLength = std::hypot(colX, colY);
    const double columnGap = rowLength > 0 ? area / rowLength : colLength;
    const double rowGap = colLength > 0 ? area / colLength : rowLength;
    stride.colEvery = EveryFor(columnGap, s.cols - 1);
    stride.rowEvery = EveryFor(rowGap, s.rows - 1);
    return stride;
}

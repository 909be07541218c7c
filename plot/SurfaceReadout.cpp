#include "plot/SurfaceReadout.h"

#include <algorithm>
#include <vector>

#include "device/PolygonSpans.h"
#include "plot/CSurfacePlot.h"
#include "plot/PlotPicture.h"
#include "res/ViewTexts.h"

namespace {

// A device that draws nothing and remembers the corners of the last cell that covered one pixel.
class CellPickDC : public CDC
{
public:
    CellPickDC(int x, int y) : m_clip{x, y, x + 1, y + 1} {}
    COLORREF SetPixel(int, int, COLORREF colour) override { return colour; }
    void FillSolidRect(int, int, int, int, COLORREF) override {}
    void FillPolygon(const CPoint* points, int count, COLORREF) override
    {
        if (count != 4)
            return;
        // Most cells lie wholly to one side of the pixel: their corners tell at once.
        int left = points[0].x, right = points[0].x, top = points[0].y, bottom = points[0].y;
        for (int k = 1; k < 4; ++k) {
            left = std::min(left, points[k].x);
            right = std::max(right, points[k].x);
            top = std::min(top, points[k].y);
            bottom = std::max(bottom, points[k].y);
        }
        if (right < m_clip.left || left > m_clip.left || bottom < m_clip.top || top > m_clip.top)
            return;
        bool covers = false;
        PolygonSpans::ForEach(points, count, m_clip, [&](int, int, int) { covers = true; });
        if (covers) {
            for (int k = 0; k < 4; ++k)
                corners[k] = points[k];
            found = true;
        }
    }
    COLORREF SetTextColor(COLORREF colour) override { return colour; }
    COLORREF SetBkColor(COLORREF colour) override { return colour; }
    bool TextOut(int, int, const char*, int) override { return true; }
    CSize GetTextExtent(const char*, int) override { return CSize{}; }
    CRect GetClipBox() const override { return m_clip; }

    bool found = false;
    CPoint corners[4];

private:
    CRect m_clip;
};

long long Distance2(long long dx, long long dy) { return dx * dx + dy * dy; }

// The mesh point drawn at (x, y) that has a neighbour drawn at (otherX, otherY): the end of that
// segment, told from other points drawn on the same pixel.
bool FindEnd(const CSurfacePlot& plot, int x, int y, int otherX, int otherY, int& row, int& column)
{
    bool found = false;
    for (int r = 1; r <= plot.m_nRows; ++r)
        for (int c = 1; c <= plot.m_nCols; ++c) {
            if (plot.m_nScreenX[r][c] != x || plot.m_nScreenY[r][c] != y)
                continue;
            const int neighbours[4][2] = {{r - 1, c}, {r + 1, c}, {r, c - 1}, {r, c + 1}};
            for (const auto& n : neighbours) {
                if (n[0] < 1 || n[0] > plot.m_nRows || n[1] < 1 || n[1] > plot.m_nCols)
                    continue;
                if (plot.m_nScreenX[n[0]][n[1]] == otherX && plot.m_nScreenY[n[0]][n[1]] == otherY) {
                    row = r;
                    column = c;
                    return true;
                }
            }
            if (!found) {
                row = r;
                column = c;
                found = true;
            }
        }
    return found;
}

} // namespace

// The picture's surface under its label, which DrawPlotPicture paints over it: the mesh's pixels, or
// with fill on the cells', at the corner of the cell shown nearest to the pixel.
std::optional<SurfaceReadout> ReadSurfaceAt(const PlotRequest& request, CSurfacePlot& workspace, int x, int y)
{
    const CSize client = request.frame.size;
    const CRect label = LabelBox(request);
    if (request.settings.fill) {
        const bool underLabel = x >= label.left && x < label.right && y >= label.top && y < label.bottom;
        if (underLabel || x < 0 || y < 0 || x >= client.cx || y >= client.cy)
            return std::nullopt;
        return ReadFilledSurfaceAt(workspace, x, y);
    }
    const std::optional<MeshPoint> point =
        workspace.PointDrawnNear(x, y, request.settings.hidden != 0 ? 1 : 0, CRect{0, 0, client.cx, client.cy}, label);
    if (!point)
        return std::nullopt;
    return SurfaceReadout{point->row, point->column, workspace.MeshX(point->column), workspace.MeshY(point->row),
                          static_cast<double>(workspace.m_fHeight[point->row][point->column]) / CSurfacePlot::kScale};
}

std::optional<SurfaceReadout> ReadFilledSurfaceAt(CSurfacePlot& workspace, int x, int y)
{
    CellPickDC dc(x, y);
    workspace.DrawFilled(&dc, ColourScale::Levels, false, 0);
    if (!dc.found)
        return std::nullopt;
    // The corners go round the cell, so each one's neighbour in the list is its neighbour in the mesh.
    int nearest = 0;
    for (int k = 1; k < 4; ++k)
        if (Distance2(dc.corners[k].x - x, dc.corners[k].y - y) <
            Distance2(dc.corners[nearest].x - x, dc.corners[nearest].y - y))
            nearest = k;
    const CPoint& corner = dc.corners[nearest];
    const CPoint& other = dc.corners[(nearest + 1) % 4];
    int row = 0, column = 0;
    if (!FindEnd(workspace, corner.x, corner.y, other.x, other.y, row, column))
        return std::nullopt;
    return SurfaceReadout{row, column, workspace.MeshX(column), workspace.MeshY(row),
                          static_cast<double>(workspace.m_fHeight[row][column]) / CSurfacePlot::kScale};
}

std::string SurfaceReadoutText(const SurfaceReadout& readout)
{
    return ViewTexts::SurfaceReadout(readout.x, readout.y, readout.z);
}

#include "plot/SurfaceReadout.h"

#include <cstdio>
#include <vector>

#include "device/PolygonSpans.h"
#include "plot/CSurfacePlot.h"
#include "res/TextFormat.h"
#include "res/ViewTexts.h"

namespace {

struct Segment
{
    int x1, y1, x2, y2;
};

// A device that draws nothing and remembers, for each pixel of a small window, the segment that
// set it last: the one the picture shows there. Its clip box is the window, so the drawers skip
// the rest of each segment, while the horizons still take every row of the window's columns.
class PickDC : public CDC
{
public:
    PickDC(int x, int y, int radius)
        : m_clip{x - radius, y - radius, x + radius + 1, y + radius + 1}, m_side(2 * radius + 1),
          m_owner(static_cast<std::size_t>(m_side) * m_side, -1)
    {
    }
    COLORREF SetPixel(int x, int y, COLORREF colour) override
    {
        if (x >= m_clip.left && x < m_clip.right && y >= m_clip.top && y < m_clip.bottom)
            m_owner[static_cast<std::size_t>(y - m_clip.top) * m_side + (x - m_clip.left)] = m_current;
        return colour;
    }
    void FillSolidRect(int, int, int, int, COLORREF) override {}
    COLORREF SetTextColor(COLORREF colour) override { return colour; }
    COLORREF SetBkColor(COLORREF colour) override { return colour; }
    bool TextOut(int, int, const char*, int) override { return true; }
    CSize GetTextExtent(const char*, int) override { return CSize{}; }
    CRect GetClipBox() const override { return m_clip; }
    void BeginSegment(int x1, int y1, int x2, int y2) override
    {
        m_segments.push_back(Segment{x1, y1, x2, y2});
        m_current = static_cast<int>(m_segments.size()) - 1;
    }

    // The segment shown at (x, y) inside the window, or -1.
    int OwnerAt(int x, int y) const
    {
        return m_owner[static_cast<std::size_t>(y - m_clip.top) * m_side + (x - m_clip.left)];
    }
    const Segment& SegmentAt(int index) const { return m_segments[static_cast<std::size_t>(index)]; }

private:
    CRect m_clip;
    int m_side;
    std::vector<int> m_owner;
    std::vector<Segment> m_segments;
    int m_current = -1;
};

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

std::string Significant(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.4g", value);
    const std::string written = text;
    return written == "-0" ? "0" : written;
}

} // namespace

std::optional<SurfaceReadout> ReadSurfaceAt(CSurfacePlot& workspace, int x, int y, bool hidden)
{
    PickDC dc(x, y, kReadoutRadius);
    workspace.DrawMesh(&dc, hidden ? 1 : 0, 0, 0);

    long long best = -1;
    int bestX = 0, bestY = 0, otherX = 0, otherY = 0;
    const long long reach = Distance2(kReadoutRadius, 0);
    for (int dy = -kReadoutRadius; dy <= kReadoutRadius; ++dy)
        for (int dx = -kReadoutRadius; dx <= kReadoutRadius; ++dx) {
            if (Distance2(dx, dy) > reach)
                continue;
            const int owner = dc.OwnerAt(x + dx, y + dy);
            if (owner < 0)
                continue;
            const Segment& s = dc.SegmentAt(owner);
            const long long d1 = Distance2(s.x1 - x, s.y1 - y);
            const long long d2 = Distance2(s.x2 - x, s.y2 - y);
            const bool first = d1 <= d2;
            const long long d = first ? d1 : d2;
            if (best < 0 || d < best) {
                best = d;
                bestX = first ? s.x1 : s.x2;
                bestY = first ? s.y1 : s.y2;
                otherX = first ? s.x2 : s.x1;
                otherY = first ? s.y2 : s.y1;
            }
        }
    if (best < 0)
        return std::nullopt;
    int row = 0, column = 0;
    if (!FindEnd(workspace, bestX, bestY, otherX, otherY, row, column))
        return std::nullopt;
    return SurfaceReadout{row, column, workspace.MeshX(column), workspace.MeshY(row),
                          static_cast<double>(workspace.m_fHeight[row][column]) / CSurfacePlot::kScale};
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
    return FormatText(ViewTexts::kSurfaceReadout, {Significant(readout.x), Significant(readout.y), Significant(readout.z)});
}

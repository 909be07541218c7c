#include <cmath>
#include <cstddef>
#include <cstdint>

#include "device/PolygonSpans.h"
#include "plot/CSurfacePlot.h"
#include "plot/HeightColours.h"
#include "plot/SurfaceLineTarget.h"

namespace {

// Sets a cell's pixels on the device: straight into its buffer when it offers one, the same pixels
// FillPolygon would set.
class CellTarget
{
public:
    explicit CellTarget(CDC& dc) : m_dc(dc), m_buffer(dc.DirectPixels())
    {
        if (m_buffer != nullptr)
            m_clip = CRect{0, 0, m_buffer->Width(), m_buffer->Height()};
    }

    void Fill(const CPoint (&corners)[4], COLORREF colour) const
    {
        if (m_buffer == nullptr) {
            m_dc.FillPolygon(corners, 4, colour);
            return;
        }
        const std::uint32_t pixel = PixelOf(colour);
        PixelBuffer& buffer = *m_buffer;
        PolygonSpans::ForEach(corners, 4, m_clip, [&](int y, int left, int right) {
            std::uint32_t* row = buffer.Row(y);
            for (int x = left; x < right; ++x)
                row[x] = pixel;
        });
    }

private:
    CDC& m_dc;
    PixelBuffer* m_buffer;
    CRect m_clip;
};

} // namespace

// For a height field seen under a parallel projection from above, a cell can hide only cells that
// lie further back in both its row and its column: so painting the rows from the back to the front,
// and each row's cells from the back to the front, paints every cell after all those it may cover.
// Indices are counted from the front corner as DrawMesh counts them: row 1 and column m_nCols are
// nearest the viewer. Each cell draws the edges it shares with the cells behind it, and on the front
// border its front edges too: an edge drawn by the cell behind would be painted over by the cell in
// front and then drawn again by it, the same pixels in the same colour.
void CSurfacePlot::DrawFilled(CDC* pDC, ColourScale scale, bool lines, COLORREF colour)
{
    const int rows = m_nRows;
    const int cols = m_nCols;
    const std::int32_t* xs = m_nScreenX[0];
    const std::int32_t* ys = m_nScreenY[0];
    const float* heights = m_fHeight[0];
    const std::ptrdiff_t stride = m_nScreenX[1] - m_nScreenX[0];
    const bool colsReversed = m_projection.colsReversed;
    const bool rowsReversed = m_projection.rowsReversed;
    auto at = [=](int r, int c) {
        return static_cast<std::ptrdiff_t>(rowsReversed ? rows + 1 - r : r) * stride +
               (colsReversed ? cols + 1 - c : c);
    };
    const double least = m_fMin;
    const double range = static_cast<double>(m_fMax) - m_fMin;

    const CellTarget cells(*pDC);
    const SurfaceLineTarget edges(*pDC);
    const auto edge = [&](std::ptrdiff_t from, std::ptrdiff_t to) {
        if (std::isfinite(heights[from]) && std::isfinite(heights[to]))
            edges.DrawPlain(xs[from], ys[from], xs[to], ys[to], 0, 0, colour);
    };

    for (int r = rows - 1; r >= 1; --r) {
        for (int c = 1; c < cols; ++c) {
            const std::ptrdiff_t front = at(r, c + 1);     // nearest corner
            const std::ptrdiff_t side = at(r, c);
            const std::ptrdiff_t back = at(r + 1, c);      // furthest corner
            const std::ptrdiff_t across = at(r + 1, c + 1);
            const double z0 = heights[side], z1 = heights[front], z2 = heights[across], z3 = heights[back];
            if (std::isfinite(z0) && std::isfinite(z1) && std::isfinite(z2) && std::isfinite(z3)) {
                const double mean = (z0 + z1 + z2 + z3) / 4;
                const CPoint corners[4] = {
                    {xs[side], ys[side]}, {xs[front], ys[front]}, {xs[across], ys[across]}, {xs[back], ys[back]}};
                cells.Fill(corners, HeightColour(scale, (mean - least) / range));
            }
            if (!lines)
                continue;
            // One path side, back, across, front, which a recording device keeps as one polyline.
            edge(side, back);
            edge(back, across);
            if (c == cols - 1)
                edge(across, front);
            if (r == 1)
                edge(side, front);
        }
    }
}

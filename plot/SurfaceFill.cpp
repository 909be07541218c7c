#include <algorithm>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "device/PolygonSpans.h"
#include "plot/CSurfacePlot.h"
#include "plot/HeightColours.h"
#include "plot/MeshPasses.h"
#include "plot/MeshStrips.h"
#include "plot/SurfaceLineTarget.h"
#include "pool/WorkerPool.h"

namespace {

// Sets a cell's pixels on the device: straight into its buffer when it offers one, by the raster
// device's own fill, and then only those of columns firstColumn..endColumn - 1.
class CellTarget
{
public:
    explicit CellTarget(CDC& dc, int firstColumn = INT_MIN, int endColumn = INT_MAX)
        : m_dc(dc), m_buffer(dc.DirectPixels())
    {
        if (m_buffer != nullptr)
            m_clip = CRect{std::max(0, firstColumn), 0, std::min(m_buffer->Width(), endColumn), m_buffer->Height()};
    }

    void Fill(const CPoint (&corners)[4], COLORREF colour) const
    {
        if (m_buffer == nullptr) {
            m_dc.FillPolygon(corners, 4, colour);
            return;
        }
        PolygonSpans::FillInto(*m_buffer, corners, 4, m_clip, PixelOf(colour));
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
//
// A dense mesh on a device that allows it is painted in strips of screen columns, one thread to a
// strip, each walking every cell in the same order and setting only its own columns: every column
// sees the same cells and lines in the same order as in one walk. Each strip passes over the runs of
// cells that miss its columns by the runs' bounds, found once for all strips.
void CSurfacePlot::DrawFilled(CDC* pDC, ColourScale scale, bool lines, COLORREF colour)
{
    const int rows = m_nRows;
    const int cols = m_nCols;
    const std::int32_t* xs = m_nScreenX[0];
    const std::int32_t* ys = m_nScreenY[0];
    const float* heights = m_fHeight[0];
    const MeshOrder order = DrawingOrder();
    const double least = m_fMin;
    const double range = static_cast<double>(m_fMax) - m_fMin;

    // Cells in runs of kRun along a row, each run with the least and greatest column its corners
    // reach, so that a strip passes over the runs that miss it at a glance.
    constexpr int kRun = 32;
    const int runs = (cols - 2) / kRun + 1;
    std::vector<std::int32_t> runLeft;
    std::vector<std::int32_t> runRight;

    // Paints the cells that reach columns left..right; with run bounds, skips the runs that miss them.
    auto paint = [&](const CellTarget& cells, const SurfaceLineTarget& edges, int left, int right) {
        const auto edge = [&](std::ptrdiff_t from, std::ptrdiff_t to) {
            if (std::isfinite(heights[from]) && std::isfinite(heights[to]))
                edges.DrawPlain(xs[from], ys[from], xs[to], ys[to], 0, 0, colour);
        };
        const std::ptrdiff_t colStep = order.ColStep();
        for (int r = rows - 1; r >= 1; --r) {
            for (int run = 0; run < runs; ++run) {
                const int first = 1 + run * kRun;
                const int last = std::min(cols - 1, first + kRun - 1);
                if (!runLeft.empty()) {
                    const std::size_t k = static_cast<std::size_t>(r - 1) * runs + run;
                    if (runRight[k] < left || runLeft[k] > right)
                        continue;
                }
                // Counted from the front corner: side (r, c), front (r, c + 1), back (r + 1, c), across
                // (r + 1, c + 1); the front corner is the nearest, the back one the furthest.
                std::ptrdiff_t side = order.At(r, first);
                std::ptrdiff_t back = order.At(r + 1, first);
                for (int c = first; c <= last; ++c, side += colStep, back += colStep) {
                    const std::ptrdiff_t front = side + colStep;
                    const std::ptrdiff_t across = back + colStep;
                    // A cell's pixels, and its edges', lie between its corners' columns.
                    const std::int32_t x0 = xs[side], x1 = xs[front], x2 = xs[across], x3 = xs[back];
                    if (std::max(std::max(x0, x1), std::max(x2, x3)) < left ||
                        std::min(std::min(x0, x1), std::min(x2, x3)) > right)
                        continue;
                    const double z0 = heights[side], z1 = heights[front], z2 = heights[across], z3 = heights[back];
                    if (std::isfinite(z0) && std::isfinite(z1) && std::isfinite(z2) && std::isfinite(z3)) {
                        const double mean = (z0 + z1 + z2 + z3) / 4;
                        const CPoint corners[4] = {
                            {x0, ys[side]}, {x1, ys[front]}, {x2, ys[across]}, {x3, ys[back]}};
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
    };

    const PixelBuffer* buffer = pDC->DrawsInColumnStrips() ? pDC->DirectPixels() : nullptr;
    const int columns = buffer == nullptr ? 0 : buffer->Width();
    const int threads = WorkerPool::ThreadsHere();
    const std::vector<int> stripEdges = MeshStripEdges(xs, order.stride, rows, cols, buffer, columns, threads);
    if (stripEdges.empty()) {
        paint(CellTarget(*pDC), SurfaceLineTarget(*pDC), INT_MIN, INT_MAX);
        return;
    }
    const int strips = static_cast<int>(stripEdges.size()) - 1;
    runLeft.resize(static_cast<std::size_t>(rows - 1) * runs);
    runRight.resize(runLeft.size());
    const int bands = std::min(rows - 1, 4 * threads);
    WorkerPool::Run(bands, [&](int band, int) {
        const auto [from, to] = BandOf(rows - 1, band, bands);
        for (int r = from; r <= to; ++r)
            for (int run = 0; run < runs; ++run) {
                const int first = 1 + run * kRun;
                const int last = std::min(cols - 1, first + kRun - 1);
                std::int32_t low = INT32_MAX, high = INT32_MIN;
                for (const int row : {r, r + 1})
                    for (int c = first; c <= last + 1; ++c) {
                        const std::int32_t x = xs[order.At(row, c)];
                        low = std::min(low, x);
                        high = std::max(high, x);
                    }
                const std::size_t k = static_cast<std::size_t>(r - 1) * runs + run;
                runLeft[k] = low;
                runRight[k] = high;
            }
    });
    WorkerPool::Run(strips, [&](int strip, int) {
        const int left = stripEdges[static_cast<std::size_t>(strip)];
        const int end = stripEdges[static_cast<std::size_t>(strip) + 1];
        paint(CellTarget(*pDC, left, end), SurfaceLineTarget(*pDC, 0, left, end), left, end - 1);
    });
}

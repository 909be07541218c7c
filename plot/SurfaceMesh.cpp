#include "plot/CSurfacePlot.h"
#include "plot/MeshPasses.h"
#include "plot/MeshStrips.h"
#include "plot/SurfaceLineTarget.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "plot/SharedWork.h"
#include "pool/WorkerPool.h"

SharedWorkLimits& SharedWork()
{
    static SharedWorkLimits limits;
    return limits;
}


// The front corner is column m_nCols and row 1 unless Project found the mesh seen from another side;
// the passes (MeshPasses.h) run over indices counted from that corner, so every side is drawn as the
// mesh turned to put its nearest corner there.
//
// The horizons are kept per screen column, so a dense mesh on a device that allows it is drawn in
// strips of columns, one thread to a strip: each strip walks the segments that reach it, clipped to
// its columns, in the passes' order, against the horizons of its own columns. Every column sees the
// same visits in the same order as in one walk, so the pixels and the horizons come out the same.
void CSurfacePlot::DrawMesh(CDC* pDC, int hidden, int levelColour, COLORREF colour)
{
    const int rows = m_nRows;
    const int cols = m_nCols;
    const std::int32_t* xs = m_nScreenX[0];
    const std::int32_t* ys = m_nScreenY[0];
    const std::int32_t* levels = m_nLevel[0];
    const MeshOrder order = DrawingOrder();
    const std::ptrdiff_t stride = order.stride;

    std::int32_t* top = m_nHorizonTop;
    std::int32_t* bottom = m_nHorizonBottom;
    auto drawers = [&](const SurfaceLineTarget& target) {
        const auto plain = [&target, levelColour, colour](int x1, int y1, int x2, int y2, int level, std::ptrdiff_t,
                                                          std::ptrdiff_t) {
            target.DrawPlain(x1, y1, x2, y2, levelColour, level, colour);
        };
        const auto behind = [&target, levelColour, colour, top, bottom](int x1, int y1, int x2, int y2, int level,
                                                                        std::ptrdiff_t, std::ptrdiff_t) {
            target.DrawHidden(x1, y1, x2, y2, levelColour, level, colour, top, bottom, kHorizonColumns);
        };
        return std::make_pair(plain, behind);
    };

    // The columns strips share out: those of the buffer, and with hidden lines those the horizons hold.
    const PixelBuffer* buffer = pDC->DrawsInColumnStrips() ? pDC->DirectPixels() : nullptr;
    const int columns =
        buffer == nullptr ? 0 : (hidden != 0 ? std::min(buffer->Width(), kHorizonColumns) : buffer->Width());
    const int threads = WorkerPool::ThreadsHere();
    const std::vector<int> edges = MeshStripEdges(xs, stride, rows, cols, buffer, columns, threads);
    if (edges.empty()) {
        const SurfaceLineTarget target(*pDC, kHorizonColumns);
        const auto [plain, behind] = drawers(target);
        auto chain = [&](std::ptrdiff_t first, std::ptrdiff_t step, int segments, const auto& draw) {
            DrawChain(xs, ys, levels, first, step, segments, draw);
        };
        WalkMeshPasses(order, hidden != 0, chain, [this](int firstColumn) { ResetHorizons(firstColumn); }, plain,
                       behind);
        return;
    }

    if (m_rowOneWay.size() != static_cast<std::size_t>(rows) + 1)
        NoteLineWays();
    const std::vector<char>& columnOneWay = m_columnOneWay;
    const std::vector<char>& rowOneWay = m_rowOneWay;
    auto runsOneWay = [&](std::ptrdiff_t first, std::ptrdiff_t step) {
        const bool columnLine = step == stride || step == -stride;
        return (columnLine ? columnOneWay[static_cast<std::size_t>(first % stride)]
                           : rowOneWay[static_cast<std::size_t>(first / stride)]) != 0;
    };

    // Columns no strip holds stand fresh, as the passes' resets leave them.
    if (hidden != 0)
        ResetHorizons(columns);
    WorkerPool::Run(static_cast<int>(edges.size()) - 1, [&](int strip, int) {
        const int left = edges[static_cast<std::size_t>(strip)];
        const int end = edges[static_cast<std::size_t>(strip) + 1];
        const int right = end - 1;
        const SurfaceLineTarget target(*pDC, kHorizonColumns, left, end);
        const auto [plain, behind] = drawers(target);
        auto chain = [&](std::ptrdiff_t first, std::ptrdiff_t step, int segments, const auto& draw) {
            DrawChainWithin(xs, ys, levels, first, step, segments, runsOneWay(first, step), left, right, draw);
        };
        auto reset = [&](int firstColumn) {
            for (int x = std::max(left, firstColumn); x < end; ++x) {
                top[x] = kFreshHorizonTop;
                bottom[x] = kFreshHorizonBottom;
            }
        };
        WalkMeshPasses(order, hidden != 0, chain, reset, plain, behind);
    });
}

MeshOrder CSurfacePlot::DrawingOrder() const
{
    return MeshOrder{m_nRows, m_nCols, m_nScreenX[1] - m_nScreenX[0], m_projection.colsReversed,
                     m_projection.rowsReversed};
}

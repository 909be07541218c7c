#include "plot/CSurfacePlot.h"
#include "plot/SurfaceLineTarget.h"

#include <cstddef>
#include <cstdint>

namespace {

// The segments of one mesh line, point to point: from the point at index first, `segments` steps of
// step through the grids, each segment in the level of its first point. Each point's values are
// loaded once, for the segment it ends and the one it starts.
template <typename Draw>
void DrawChain(const std::int32_t* xs, const std::int32_t* ys, const std::int32_t* levels, std::ptrdiff_t first,
               std::ptrdiff_t step, int segments, const Draw& draw)
{
    std::int32_t x1 = xs[first];
    std::int32_t y1 = ys[first];
    std::int32_t level = levels[first];
    for (int k = 1; k <= segments; ++k) {
        const std::ptrdiff_t next = first + k * step;
        const std::int32_t x2 = xs[next];
        const std::int32_t y2 = ys[next];
        draw(x1, y1, x2, y2, level);
        x1 = x2;
        y1 = y2;
        level = levels[next];
    }
}

} // namespace

// Lines are taken from the front of the surface to the back, so a floating horizon hides what lies
// behind. The front corner is column m_nCols and row 1 unless Project found the mesh seen from
// another side; the passes run over indices counted from that corner, so every side is drawn as the
// mesh turned to put its nearest corner there. Each segment is drawn once in each direction, in
// passes of their own, because within a pass the direction decides which of a segment's own pixels
// stay visible.
void CSurfacePlot::DrawMesh(CDC* pDC, int hidden, int levelColour, COLORREF colour)
{
    const int rows = m_nRows;
    const int cols = m_nCols;
    const std::int32_t* xs = m_nScreenX[0];
    const std::int32_t* ys = m_nScreenY[0];
    const std::int32_t* levels = m_nLevel[0];
    // Point (r, c) counted from the front corner, as an index into the grids, and the steps to the
    // next row and column so counted.
    const std::ptrdiff_t stride = m_nScreenX[1] - m_nScreenX[0];
    const bool colsReversed = m_projection.colsReversed;
    const bool rowsReversed = m_projection.rowsReversed;
    auto at = [=](int r, int c) {
        return static_cast<std::ptrdiff_t>(rowsReversed ? rows + 1 - r : r) * stride +
               (colsReversed ? cols + 1 - c : c);
    };
    const std::ptrdiff_t rowStep = rowsReversed ? -stride : stride;
    const std::ptrdiff_t colStep = colsReversed ? -1 : 1;

    const SurfaceLineTarget target(*pDC, kHorizonColumns);
    auto chain = [&](std::ptrdiff_t first, std::ptrdiff_t step, int segments, const auto& draw) {
        DrawChain(xs, ys, levels, first, step, segments, draw);
    };

    if (hidden == 0) {
        const auto plain = [&](int x1, int y1, int x2, int y2, int level) {
            target.DrawPlain(x1, y1, x2, y2, levelColour, level, colour);
        };
        for (int c = cols; c >= 1; --c)
            chain(at(rows, c), -rowStep, rows - 1, plain);
        for (int r = 1; r <= rows; ++r)
            chain(at(r, 1), colStep, cols - 1, plain);
        return;
    }

    std::int32_t* top = m_nHorizonTop;
    std::int32_t* bottom = m_nHorizonBottom;
    const auto behind = [&](int x1, int y1, int x2, int y2, int level) {
        target.DrawHidden(x1, y1, x2, y2, levelColour, level, colour, top, bottom, kHorizonColumns);
    };

    ResetHorizons(0);
    for (int c = cols; c >= 1; --c)
        chain(at(1, c), rowStep, rows - 1, behind);

    ResetHorizons(0);
    for (int c = cols; c >= 1; --c)
        chain(at(rows, c), -rowStep, rows - 1, behind);

    ResetHorizons(0);
    for (int r = 1; r <= rows; ++r)
        chain(at(r, 1), colStep, cols - 1, behind);

    // Column 0 keeps what pass 3 left there.
    ResetHorizons(1);
    for (int r = 1; r <= rows; ++r)
        chain(at(r, cols), -colStep, cols - 1, behind);
}

#include "plot/CSurfacePlot.h"
#include "plot/SurfaceLineTarget.h"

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
    const bool colsReversed = m_bColsReversed;
    const bool rowsReversed = m_bRowsReversed;
    auto col = [cols, colsReversed](int c) { return colsReversed ? cols + 1 - c : c; };
    auto row = [rows, rowsReversed](int r) { return rowsReversed ? rows + 1 - r : r; };

    const SurfaceLineTarget target(*pDC, kHorizonColumns);
    // From point (r1, c1) to (r2, c2), counted from the front corner, in the level of the first.
    auto plain = [&](int r1, int c1, int r2, int c2) {
        const int pr1 = row(r1), pc1 = col(c1), pr2 = row(r2), pc2 = col(c2);
        target.DrawPlain(m_nScreenX[pr1][pc1], m_nScreenY[pr1][pc1], m_nScreenX[pr2][pc2], m_nScreenY[pr2][pc2],
                         levelColour, m_nLevel[pr1][pc1], colour);
    };
    auto behind = [&](int r1, int c1, int r2, int c2) {
        const int pr1 = row(r1), pc1 = col(c1), pr2 = row(r2), pc2 = col(c2);
        target.DrawHidden(m_nScreenX[pr1][pc1], m_nScreenY[pr1][pc1], m_nScreenX[pr2][pc2], m_nScreenY[pr2][pc2],
                          levelColour, m_nLevel[pr1][pc1], colour, m_nHorizonTop, m_nHorizonBottom,
                          kHorizonColumns);
    };

    if (hidden == 0) {
        for (int c = cols; c >= 1; --c)
            for (int r = rows - 1; r >= 1; --r)
                plain(r + 1, c, r, c);
        for (int r = 1; r <= rows; ++r)
            for (int c = 1; c <= cols - 1; ++c)
                plain(r, c, r, c + 1);
        return;
    }

    ResetHorizons(0);
    for (int c = cols; c >= 1; --c)
        for (int r = 1; r <= rows - 1; ++r)
            behind(r, c, r + 1, c);

    ResetHorizons(0);
    for (int c = cols; c >= 1; --c)
        for (int r = rows - 1; r >= 1; --r)
            behind(r + 1, c, r, c);

    ResetHorizons(0);
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= cols - 1; ++c)
            behind(r, c, r, c + 1);

    // Column 0 keeps what pass 3 left there.
    ResetHorizons(1);
    for (int r = 1; r <= rows; ++r)
        for (int c = cols; c >= 2; --c)
            behind(r, c, r, c - 1);
}

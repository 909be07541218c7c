#include "plot/CSurfacePlot.h"

// Lines are taken from the front of the surface (column m_nCols, row 1) to the back, so a floating
// horizon hides what lies behind. Each segment is drawn once in each direction, in passes of their
// own, because within a pass the direction decides which of a segment's own pixels stay visible.
void CSurfacePlot::DrawMesh(CDC* pDC, int hidden, int levelColour, COLORREF colour)
{
    m_nHorizonWidth = 1900;
    const int rows = m_nRows;
    const int cols = m_nCols;

    if (hidden == 0) {
        for (int c = cols; c >= 1; --c)
            for (int r = rows - 1; r >= 1; --r)
                DrawLine(pDC, m_nScreenX[r + 1][c], m_nScreenY[r + 1][c], m_nScreenX[r][c], m_nScreenY[r][c],
                         levelColour, m_nLevel[r + 1][c], colour);
        for (int r = 1; r <= rows; ++r)
            for (int c = 1; c <= cols - 1; ++c)
                DrawLine(pDC, m_nScreenX[r][c], m_nScreenY[r][c], m_nScreenX[r][c + 1], m_nScreenY[r][c + 1],
                         levelColour, m_nLevel[r][c], colour);
        return;
    }

    ResetHorizons(0);
    for (int c = cols; c >= 1; --c)
        for (int r = 1; r <= rows - 1; ++r)
            DrawLineHidden(pDC, m_nScreenX[r][c], m_nScreenY[r][c], m_nScreenX[r + 1][c], m_nScreenY[r + 1][c],
                           levelColour, m_nLevel[r][c], colour);

    ResetHorizons(0);
    for (int c = cols; c >= 1; --c)
        for (int r = rows - 1; r >= 1; --r)
            DrawLineHidden(pDC, m_nScreenX[r + 1][c], m_nScreenY[r + 1][c], m_nScreenX[r][c], m_nScreenY[r][c],
                           levelColour, m_nLevel[r + 1][c], colour);

    ResetHorizons(0);
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= cols - 1; ++c)
            DrawLineHidden(pDC, m_nScreenX[r][c], m_nScreenY[r][c], m_nScreenX[r][c + 1], m_nScreenY[r][c + 1],
                           levelColour, m_nLevel[r][c], colour);

    // Column 0 keeps what pass 3 left there.
    ResetHorizons(1);
    for (int r = 1; r <= rows; ++r)
        for (int c = cols; c >= 2; --c)
            DrawLineHidden(pDC, m_nScreenX[r][c], m_nScreenY[r][c], m_nScreenX[r][c - 1], m_nScreenY[r][c - 1],
                           levelColour, m_nLevel[r][c], colour);
}

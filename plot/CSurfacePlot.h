#pragma once
// The workspace of one drawing of a surface: samples a formula over a fixed grid, projects the grid
// onto a rectangle of a device and draws the wire mesh, plainly or against floating horizons.
// A plain fixed-size object meant to live on the stack of the drawing: no heap, no virtual functions.

#include <cstdint>

#include "plot/CDC.h"

class CSurfacePlot
{
public:
    // Screen columns that the floating horizons hold: 0 up to the right edge of the widest client,
    // on which the far corner of the mesh lands.
    static constexpr int kHorizonColumns = kMaxClientWidth + 1;
    static constexpr int kGridSize = 50;

    CSurfacePlot();

    // Fills the heights and their range. Compiles formula once, which normalises the caller's text in place.
    void Sample(char* formula);

    // Gives every grid point a screen position in the rectangle and a colour level, then draws the mesh.
    void Project(CDC* pDC, int left, int top, int right, int bottom, float rotation, float inclination,
                 int hidden, int levelColour, COLORREF colour);

    void DrawMesh(CDC* pDC, int hidden, int levelColour, COLORREF colour);

    // Both set their pixels on pDC in the colour of level, or in colour when levelColour is zero: into
    // the device's pixel buffer when it offers one, else by SetPixel calls.
    void DrawLine(CDC* pDC, int x1, int y1, int x2, int y2, int levelColour, int level, COLORREF colour);
    // Sets only the pixels on or outside the horizons of their column, widening the horizons as it goes.
    // Visits in columns that no horizon holds (below 0, beyond kHorizonColumns - 1) are skipped.
    void DrawLineHidden(CDC* pDC, int x1, int y1, int x2, int y2, int levelColour, int level, COLORREF colour);

    std::int32_t m_nScreenX[kGridSize][kGridSize];
    std::int32_t m_nScreenY[kGridSize][kGridSize];
    std::int32_t m_nLevel[kGridSize][kGridSize];
    std::int32_t m_nHorizonTop[kHorizonColumns];
    std::int32_t m_nHorizonBottom[kHorizonColumns];
    float m_fHeight[kGridSize][kGridSize];
    float m_fMax;
    float m_fMin;
    std::int32_t m_nScale;
    std::int32_t m_nRows;
    std::int32_t m_nCols;
    std::int32_t m_nDepthOffset;
    std::int32_t m_nDepthOffsetSign;
    std::int32_t m_nSpacing;
    std::int32_t m_nDepthSpacing;
    float m_fSinRot;
    float m_fCosRot;
    float m_fSinInc;
    float m_fCosInc;
    std::int32_t m_nHorizonWidth;

private:
    // A reset covers every column held, so no drawing ever meets a horizon it did not set.
    void ResetHorizons(int firstColumn);
};

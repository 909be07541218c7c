#include <cmath>

#include "plot/CSurfacePlot.h"
#include "plot/ScreenInt.h"

// Every named value is rounded to single precision when it is formed and the arithmetic inside each
// formula is double: those roundings move some points by a pixel, and the pictures depend on them.
void CSurfacePlot::Project(CDC* pDC, int left, int top, int right, int bottom, float rotation, float inclination,
                           int hidden, int levelColour, COLORREF colour)
{
    // 1/57.29578, a little below pi/180.
    const double degreesToRadians = 0.01745329237161969;
    const double radRot = rotation * degreesToRadians;
    const float radInc = static_cast<float>(inclination * degreesToRadians);
    m_fSinRot = static_cast<float>(std::sin(radRot));
    // The unrounded cosine, not m_fCosRot, enters P and Q.
    const double cosRot = std::cos(radRot);
    m_fCosRot = static_cast<float>(cosRot);
    m_fSinInc = static_cast<float>(std::sin(static_cast<double>(radInc)));
    m_fCosInc = static_cast<float>(std::cos(static_cast<double>(radInc)));

    const double sinRot = m_fSinRot;
    const double sinInc = m_fSinInc;
    const double cosInc = m_fCosInc;
    const float H = static_cast<float>(m_nDepthOffsetSign * m_nDepthOffset + m_nScale * 0.5);
    const float P = static_cast<float>(cosRot * sinInc);
    const float Q = static_cast<float>(m_nSpacing * cosRot);
    const float R = static_cast<float>((cosInc * sinRot) * m_nDepthSpacing);
    const float U = static_cast<float>(m_nSpacing * sinRot + Q);
    const float S = static_cast<float>((m_nCols * m_nSpacing) * sinRot + m_nRows * static_cast<double>(Q));
    const float T = static_cast<float>(((m_nCols * m_nDepthSpacing + static_cast<double>(H)) * P - R)
                                       - cosInc * m_fMin);
    const float V = static_cast<float>(((m_nDepthSpacing + static_cast<double>(H)) * P - m_nRows * static_cast<double>(R))
                                       - cosInc * m_fMax);
    // 64-bit differences: the edges may be any ints.
    const float Gx = static_cast<float>(static_cast<double>(static_cast<long long>(right) - left) / (static_cast<double>(S) - U));
    const float Gy = static_cast<float>(static_cast<double>(static_cast<long long>(bottom) - top - 1)
                                        / (static_cast<double>(T) - V));
    // Formed first, then multiplied: 8/49 * 49 is 7.999999999999999, which keeps the top at level 7.
    const double levelFactor = 8.0 / (static_cast<double>(m_fMax) - m_fMin);
    const double rowOrigin = static_cast<long long>(top) + 1;

    for (int i = 1; i <= m_nCols; ++i) {
        const float Xi = static_cast<float>(i * m_nSpacing);
        const float Yi = static_cast<float>(i * m_nDepthSpacing + static_cast<double>(H));
        for (int j = 1; j <= m_nRows; ++j) {
            const double z = m_fHeight[j][i];
            const double px = j * static_cast<double>(Q) + Xi * sinRot;
            const double py = (Yi * static_cast<double>(P) - j * static_cast<double>(R)) - cosInc * z;
            m_nScreenX[j][i] = TruncateToScreenInt((px - U) * Gx + left);
            m_nScreenY[j][i] = TruncateToScreenInt((py - V) * Gy + rowOrigin);
            m_nLevel[j][i] = TruncateToScreenInt(levelFactor * (z - m_fMin));
        }
    }

    DrawMesh(pDC, hidden, levelColour, colour);
}

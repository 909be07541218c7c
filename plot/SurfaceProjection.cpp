#include <cmath>

#include "plot/CSurfacePlot.h"
#include "plot/ScreenInt.h"

namespace {

// The same angle in [0, 360): a whole number of degrees comes out exact.
double WithinOneTurn(float degrees)
{
    double turned = std::fmod(static_cast<double>(degrees), 360.0);
    if (turned < 0)
        turned += 360.0;
    return turned;
}

// Which of an angle's sine and cosine are below zero, from the angle in degrees in [0, 360). Taken
// from the angle, not from the rounded sine and cosine: where one is zero (rotation 270, inclination
// 90) those leave a residue of either sign, and a zero counts as not negative.
struct NegativeFactors
{
    explicit NegativeFactors(double degrees) : sine(degrees > 180), cosine(degrees > 90 && degrees < 270) {}
    bool sine;
    bool cosine;
};

} // namespace

// Every named value is rounded to single precision when it is formed and the arithmetic inside each
// formula is double: those roundings move some points by a pixel, and the pictures depend on them.
void CSurfacePlot::Project(CDC* pDC, int left, int top, int right, int bottom, float rotation, float inclination,
                           int hidden, int levelColour, COLORREF colour)
{
    ProjectPoints(left, top, right, bottom, rotation, inclination);
    DrawMesh(pDC, hidden, levelColour, colour);
}

void CSurfacePlot::ProjectPoints(int left, int top, int right, int bottom, float rotation, float inclination)
{
    // 1/57.29578, a little below pi/180.
    const double degreesToRadians = 0.01745329237161969;
    const double turnedRotation = WithinOneTurn(rotation);
    const double radRot = turnedRotation * degreesToRadians;
    const float radInc = static_cast<float>(inclination * degreesToRadians);
    m_fSinRot = static_cast<float>(std::sin(radRot));
    // The cosine enters P and Q unrounded.
    const double cosRot = std::cos(radRot);
    m_fSinInc = static_cast<float>(std::sin(static_cast<double>(radInc)));
    m_fCosInc = static_cast<float>(std::cos(static_cast<double>(radInc)));

    const double sinRot = m_fSinRot;
    const double sinInc = m_fSinInc;
    const double cosInc = m_fCosInc;
    const float H = static_cast<float>(m_nDepthOffsetSign * m_nDepthOffset + m_nScale * 0.5);
    const float P = static_cast<float>(cosRot * sinInc);
    const float Q = static_cast<float>(m_nSpacing * cosRot);
    const float R = static_cast<float>((cosInc * sinRot) * m_nDepthSpacing);

    // Down the screen a point lies at (column P - row R) on the ground: the front of the mesh, lowest
    // on the screen, is column m_nCols unless P is negative and row 1 unless R is.
    const NegativeFactors rotationSigns(turnedRotation);
    const NegativeFactors inclinationSigns(WithinOneTurn(inclination));
    m_bColsReversed = rotationSigns.cosine != inclinationSigns.sine;
    m_bRowsReversed = inclinationSigns.cosine != rotationSigns.sine;

    // The fit takes its extents at the corners that are extreme for these angles. Across the screen
    // a point lies at (column sin + row cos) spacings.
    const int leftCol = rotationSigns.sine ? m_nCols : 1;
    const int leftRow = rotationSigns.cosine ? m_nRows : 1;
    const int rightCol = rotationSigns.sine ? 1 : m_nCols;
    const int rightRow = rotationSigns.cosine ? 1 : m_nRows;
    const float U = static_cast<float>((leftCol * m_nSpacing) * sinRot + leftRow * static_cast<double>(Q));
    const float S = static_cast<float>((rightCol * m_nSpacing) * sinRot + rightRow * static_cast<double>(Q));
    // Down the screen: T at the front corner at the height that lies lowest, V at the back corner
    // at the height that lies highest.
    const int frontCol = m_bColsReversed ? 1 : m_nCols;
    const int frontRow = m_bRowsReversed ? m_nRows : 1;
    const int backCol = m_bColsReversed ? m_nCols : 1;
    const int backRow = m_bRowsReversed ? 1 : m_nRows;
    const double lowestHeight = inclinationSigns.cosine ? m_fMax : m_fMin;
    const double highestHeight = inclinationSigns.cosine ? m_fMin : m_fMax;
    const float T = static_cast<float>(((frontCol * m_nDepthSpacing + static_cast<double>(H)) * P
                                        - frontRow * static_cast<double>(R))
                                       - cosInc * lowestHeight);
    const float V = static_cast<float>(((backCol * m_nDepthSpacing + static_cast<double>(H)) * P
                                        - backRow * static_cast<double>(R))
                                       - cosInc * highestHeight);
    // 64-bit differences: the edges may be any ints.
    const float Gx = static_cast<float>(static_cast<double>(static_cast<long long>(right) - left) / (static_cast<double>(S) - U));
    const float Gy = static_cast<float>(static_cast<double>(static_cast<long long>(bottom) - top - 1)
                                        / (static_cast<double>(T) - V));
    // Formed first, then multiplied: 8/49 * 49 is 7.999999999999999, which keeps the top at level 7.
    const double levelFactor = 8.0 / (static_cast<double>(m_fMax) - m_fMin);
    const double rowOrigin = static_cast<long long>(top) + 1;

    // Row by row, the order the mesh lies in memory; each point stands alone.
    for (int j = 1; j <= m_nRows; ++j) {
        const float* heights = m_fHeight[j];
        std::int32_t* screenX = m_nScreenX[j];
        std::int32_t* screenY = m_nScreenY[j];
        std::int32_t* levels = m_nLevel[j];
        const double rowX = j * static_cast<double>(Q);
        const double rowY = j * static_cast<double>(R);
        for (int i = 1; i <= m_nCols; ++i) {
            const float Xi = static_cast<float>(i * m_nSpacing);
            const float Yi = static_cast<float>(i * m_nDepthSpacing + static_cast<double>(H));
            const double z = heights[i];
            const double px = rowX + Xi * sinRot;
            const double py = (Yi * static_cast<double>(P) - rowY) - cosInc * z;
            screenX[i] = TruncateToScreenInt((px - U) * Gx + left);
            screenY[i] = TruncateToScreenInt((py - V) * Gy + rowOrigin);
            levels[i] = TruncateToScreenInt(levelFactor * (z - m_fMin));
        }
    }
}

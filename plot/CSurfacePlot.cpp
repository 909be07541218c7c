#include "plot/CSurfacePlot.h"

#include <cmath>
#include <limits>

#include "expr/CEvaluator.h"

CSurfacePlot::CSurfacePlot()
    : m_nScale(1024), m_nRows(32), m_nCols(34), m_nDepthOffset(20), m_nDepthOffsetSign(-1), m_nSpacing(20),
      m_nDepthSpacing(10)
{
}

void CSurfacePlot::Sample(char* formula)
{
    // Bounds that every height passes, so the range found is the true one whatever the heights' size.
    m_fMax = -std::numeric_limits<float>::infinity();
    m_fMin = std::numeric_limits<float>::infinity();
    for (auto& row : m_fHeight)
        for (float& height : row)
            height = 0.0f;

    // x runs along the columns but takes its step from the row count, and y the other way round.
    const float xStep = static_cast<float>(20.0 / m_nRows);
    const float yStep = static_cast<float>(20.0 / m_nCols);
    const int halfRows = m_nRows / 2;
    const int halfCols = m_nCols / 2;

    CEvaluator evaluator;
    evaluator.Evaluate(formula, 0.0, 0.0);
    for (int i = -halfCols; i <= halfCols; ++i) {
        const double x = i * static_cast<double>(xStep);
        for (int j = -halfRows; j <= halfRows; ++j) {
            const double y = j * static_cast<double>(yStep);
            const double v = evaluator.EvaluateAt(x, y) * m_nScale;
            m_fHeight[j + halfRows][i + halfCols] = static_cast<float>(v);
            if (v > m_fMax)
                m_fMax = static_cast<float>(v);
            // Written as "not at least" so that a NaN takes the place, and the next height replaces it.
            if (!(v >= m_fMin))
                m_fMin = static_cast<float>(v);
        }
    }

    // A flat surface still needs a range to divide the levels by.
    if (m_fMax == m_fMin || std::isnan(m_fMax) || std::isnan(m_fMin))
        m_fMax = static_cast<float>(m_fMax + 1.0);
}

void CSurfacePlot::ResetHorizons(int firstColumn)
{
    for (int x = firstColumn; x < kHorizonColumns; ++x) {
        m_nHorizonTop[x] = 3000;
        m_nHorizonBottom[x] = 0;
    }
}

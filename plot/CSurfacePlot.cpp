#include "plot/CSurfacePlot.h"

#include <cmath>
#include <cstring>

#include "expr/CEvaluator.h"

namespace {

// The fixed grid: x runs along the columns but takes its step from the row count, and y the other
// way round; column 17 and row 16 hold 0.
const float kFixedXStep = static_cast<float>(20.0 / CSurfacePlot::kDefaultRows);
const float kFixedYStep = static_cast<float>(20.0 / CSurfacePlot::kDefaultCols);
constexpr int kFixedHalfRows = CSurfacePlot::kDefaultRows / 2;
constexpr int kFixedHalfCols = CSurfacePlot::kDefaultCols / 2;

double FixedGridX(int column)
{
    return (column - kFixedHalfCols) * static_cast<double>(kFixedXStep);
}

double FixedGridY(int row)
{
    return (row - kFixedHalfRows) * static_cast<double>(kFixedYStep);
}

// Point k of points from `from` to `to`, both ends exact. As a weighted mean, points placed
// symmetrically about 0 are exact negatives of each other.
double MeshCoordinate(double from, double to, int k, int points)
{
    if (k == 0)
        return from;
    if (k == points - 1)
        return to;
    const double last = points - 1;
    return (from * (last - k) + to * k) / last;
}

} // namespace

PlotDomain DefaultPlotDomain()
{
    return PlotDomain{FixedGridX(1),
                      FixedGridX(CSurfacePlot::kDefaultCols),
                      FixedGridY(1),
                      FixedGridY(CSurfacePlot::kDefaultRows),
                      CSurfacePlot::kDefaultCols,
                      CSurfacePlot::kDefaultRows};
}

CSurfacePlot::CSurfacePlot()
    : m_nScale(1024), m_nRows(kDefaultRows), m_nCols(kDefaultCols), m_nDepthOffset(20), m_nDepthOffsetSign(-1),
      m_nSpacing(20), m_nDepthSpacing(10)
{
    SizeMesh(m_nRows, m_nCols);
}

void CSurfacePlot::SizeMesh(int rows, int cols)
{
    m_nRows = rows;
    m_nCols = cols;
    m_nScreenX.Resize(rows, cols);
    m_nScreenY.Resize(rows, cols);
    m_nLevel.Resize(rows, cols);
    m_fHeight.Resize(rows, cols);
}

void CSurfacePlot::Sample(char* formula)
{
    Sample(formula, std::nullopt);
}

void CSurfacePlot::Sample(char* formula, const std::optional<PlotDomain>& domain)
{
    std::optional<PlotDomain> used = domain;
    if (used && CheckPlotDomain(*used) != PlotDomainFault::None)
        used.reset();

    if (m_bSampled && m_sampledDomain == used && m_sampledText == formula) {
        std::strcpy(formula, m_normalisedText.c_str());
        return;
    }
    m_bSampled = false;
    m_sampledText = formula;

    // Bounds that every height passes, so the range found is the true one whatever the heights' size.
    m_fMax = -std::numeric_limits<float>::infinity();
    m_fMin = std::numeric_limits<float>::infinity();
    if (used)
        SizeMesh(used->rows, used->cols);
    else
        SizeMesh(kDefaultRows, kDefaultCols);
    m_fHeight.Fill(0.0f);

    CEvaluator evaluator;
    evaluator.Evaluate(formula, 0.0, 0.0);
    if (used)
        SampleDomain(evaluator, *used);
    else
        SampleFixedGrid(evaluator);

    // A flat surface still needs a range to divide the levels by.
    if (m_fMax == m_fMin || std::isnan(m_fMax) || std::isnan(m_fMin))
        m_fMax = static_cast<float>(m_fMax + 1.0);

    m_normalisedText = formula;
    m_sampledDomain = used;
    m_bSampled = true;
}

namespace {

// Stores one height and takes it into the range.
struct HeightRange
{
    float& max;
    float& min;
    void Take(float& height, double v) const
    {
        height = static_cast<float>(v);
        if (v > max)
            max = static_cast<float>(v);
        // Written as "not at least" so that a NaN takes the place, and the next height replaces it.
        if (!(v >= min))
            min = static_cast<float>(v);
    }
};

} // namespace

// Row 0 and column 0 are sampled too, and count in the range.
void CSurfacePlot::SampleFixedGrid(CEvaluator& evaluator)
{
    const HeightRange range{m_fMax, m_fMin};
    for (int c = 0; c <= m_nCols; ++c) {
        const double x = FixedGridX(c);
        for (int r = 0; r <= m_nRows; ++r)
            range.Take(m_fHeight[r][c], evaluator.EvaluateAt(x, FixedGridY(r)) * m_nScale);
    }
}

// Only the drawn points, and so only they count in the range.
void CSurfacePlot::SampleDomain(CEvaluator& evaluator, const PlotDomain& domain)
{
    const HeightRange range{m_fMax, m_fMin};
    for (int c = 1; c <= m_nCols; ++c) {
        const double x = MeshCoordinate(domain.xFrom, domain.xTo, c - 1, m_nCols);
        for (int r = 1; r <= m_nRows; ++r) {
            const double y = MeshCoordinate(domain.yFrom, domain.yTo, r - 1, m_nRows);
            range.Take(m_fHeight[r][c], evaluator.EvaluateAt(x, y) * m_nScale);
        }
    }
}

void CSurfacePlot::ResetHorizons(int firstColumn)
{
    for (int x = firstColumn; x < kHorizonColumns; ++x) {
        m_nHorizonTop[x] = kFreshHorizonTop;
        m_nHorizonBottom[x] = kFreshHorizonBottom;
    }
}

#include "plot/CSurfacePlot.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "expr/CEvaluator.h"
#include "expr/FormulaCheck.h"
#include "expr/GridProgram.h"
#include "pool/WorkerPool.h"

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

// The heights' range as the points were always taken, one after another: the greatest height, and
// the least, where a NaN takes the least's place until the next height replaces it, so the order
// decides the result. Rounding to float keeps every comparison with the float bounds as it was for
// the double value. A run of heights taken alone and then joined to the range before it (Then)
// leaves what taking its heights one by one would.
struct HeightRange
{
    float max = -std::numeric_limits<float>::infinity();
    float min = std::numeric_limits<float>::infinity();
    bool sawNaN = false;

    void Take(float v)
    {
        if (v > max)
            max = v;
        // Written as "not at least" so that a NaN takes the place, and the next height replaces it.
        if (!(v >= min))
            min = v;
        sawNaN = sawNaN || std::isnan(v);
    }

    // later: a run of at least one height, taken from a fresh range. From the run's last NaN on, its
    // own least is what any range before it would come to; without a NaN its least is one more height.
    void Then(const HeightRange& later)
    {
        if (later.max > max)
            max = later.max;
        if (later.sawNaN || !(later.min >= min))
            min = later.min;
        sawNaN = sawNaN || later.sawNaN;
    }
};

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

double CSurfacePlot::MeshX(int column) const
{
    if (!m_sampledDomain)
        return FixedGridX(column);
    return MeshCoordinate(m_sampledDomain->xFrom, m_sampledDomain->xTo, column - 1, m_nCols);
}

double CSurfacePlot::MeshY(int row) const
{
    if (!m_sampledDomain)
        return FixedGridY(row);
    return MeshCoordinate(m_sampledDomain->yFrom, m_sampledDomain->yTo, row - 1, m_nRows);
}

CSurfacePlot::CSurfacePlot()
    : m_nRows(kDefaultRows), m_nCols(kDefaultCols)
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
    // Noted of the points as they were projected.
    m_columnOneWay.clear();
    m_rowOneWay.clear();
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

    // A formula the plot command accepts is evaluated a grid at a time; any other text the workspace
    // is given still gets the point-by-point values.
    const int verdict = CheckFormula(formula);
    const bool batch = verdict == 0 || verdict == kFormulaNotChecked;
    CEvaluator evaluator;
    evaluator.Evaluate(formula, 0.0, 0.0);
    if (used)
        SampleDomain(evaluator, batch, *used);
    else
        SampleFixedGrid(evaluator, batch);

    // A flat surface still needs a range to divide the levels by.
    m_bFlat = m_fMax == m_fMin;
    if (m_fMax == m_fMin || std::isnan(m_fMax) || std::isnan(m_fMin))
        m_fMax = static_cast<float>(m_fMax + 1.0);

    m_normalisedText = formula;
    m_sampledDomain = used;
    m_bSampled = true;
}

namespace {

// Rows of the grid evaluated together: enough for the program's work on x alone to be shared, few
// enough that the values in flight stay small beside the heights.
constexpr std::size_t kSampleBandPoints = 32768;

} // namespace

// Row 0 and column 0 are sampled too, and count in the range.
void CSurfacePlot::SampleFixedGrid(CEvaluator& evaluator, bool batch)
{
    std::vector<double> xs(m_nCols + 1), ys(m_nRows + 1);
    for (int c = 0; c <= m_nCols; ++c)
        xs[c] = FixedGridX(c);
    for (int r = 0; r <= m_nRows; ++r)
        ys[r] = FixedGridY(r);
    SamplePoints(evaluator, batch, xs, ys, 0);
}

// Only the drawn points, and so only they count in the range.
void CSurfacePlot::SampleDomain(CEvaluator& evaluator, bool batch, const PlotDomain& domain)
{
    std::vector<double> xs(m_nCols), ys(m_nRows);
    for (int c = 0; c < m_nCols; ++c)
        xs[c] = MeshCoordinate(domain.xFrom, domain.xTo, c, m_nCols);
    for (int r = 0; r < m_nRows; ++r)
        ys[r] = MeshCoordinate(domain.yFrom, domain.yTo, r, m_nRows);
    SamplePoints(evaluator, batch, xs, ys, 1);
}

// Heights at (xs[c], ys[r]) into row first + r, column first + c, and their range. The bands of rows
// are independent, each evaluated with scratch of its own, so a grid of several bands shares them out
// among the worker threads; the range is then taken in one order whatever the threads.
void CSurfacePlot::SamplePoints(CEvaluator& evaluator, bool batch, const std::vector<double>& xs,
                                const std::vector<double>& ys, int first)
{
    const int nx = static_cast<int>(xs.size());
    const int ny = static_cast<int>(ys.size());
    const int bandRows = std::max(1, static_cast<int>(kSampleBandPoints / xs.size()));
    const int bands = (ny + bandRows - 1) / bandRows;
    const std::size_t bandValues = static_cast<std::size_t>(std::min(bandRows, ny)) * nx;

    // Band b's values, from the band's scratch, into the heights, and the range of each of its
    // columns, taken down the column.
    std::vector<HeightRange> runs(static_cast<std::size_t>(bands) * nx);
    auto store = [&](int band, const double* values) {
        const int r0 = band * bandRows;
        const int rows = std::min(bandRows, ny - r0);
        HeightRange* columns = runs.data() + static_cast<std::size_t>(band) * nx;
        for (int r = 0; r < rows; ++r) {
            float* heights = m_fHeight[first + r0 + r] + first;
            const double* row = values + static_cast<std::size_t>(r) * nx;
            for (int c = 0; c < nx; ++c) {
                heights[c] = static_cast<float>(row[c] * kScale);
                columns[c].Take(heights[c]);
            }
        }
    };
    auto bandOf = [&](int band) {
        const int r0 = band * bandRows;
        return std::pair<const double*, int>(ys.data() + r0, std::min(bandRows, ny - r0));
    };

    if (!batch) {
        // The point-by-point evaluator keeps its state in one object: one thread.
        std::vector<double> values(bandValues);
        for (int band = 0; band < bands; ++band) {
            const auto [bandYs, rows] = bandOf(band);
            for (int r = 0; r < rows; ++r)
                for (int c = 0; c < nx; ++c)
                    values[static_cast<std::size_t>(r) * nx + c] = evaluator.EvaluateAt(xs[c], bandYs[r]);
            store(band, values.data());
        }
    } else {
        GridProgram program(evaluator);
        if (bands == 1 || WorkerPool::ThreadsHere() == 1) {
            std::vector<double> values(bandValues);
            for (int band = 0; band < bands; ++band) {
                const auto [bandYs, rows] = bandOf(band);
                program.EvaluateGrid(xs.data(), nx, bandYs, rows, values.data());
                store(band, values.data());
            }
        } else {
            // A program and values for each thread, copies of the one program: they give its values.
            struct Scratch
            {
                std::optional<GridProgram> program;
                std::vector<double> values;
            };
            std::vector<Scratch> scratch(static_cast<std::size_t>(WorkerPool::Threads()));
            WorkerPool::Run(bands, [&](int band, int slot) {
                Scratch& own = scratch[static_cast<std::size_t>(slot)];
                if (!own.program) {
                    own.program.emplace(program);
                    own.values.resize(bandValues);
                }
                const auto [bandYs, rows] = bandOf(band);
                own.program->EvaluateGrid(xs.data(), nx, bandYs, rows, own.values.data());
                store(band, own.values.data());
            });
        }
    }

    // The range is taken column by column, the order in which the points were always sampled: each
    // band's run of every column, then the runs in the bands' order.
    HeightRange range{m_fMax, m_fMin};
    for (int c = 0; c < nx; ++c)
        for (int band = 0; band < bands; ++band)
            range.Then(runs[static_cast<std::size_t>(band) * nx + c]);
    m_fMax = range.max;
    m_fMin = range.min;
}

void CSurfacePlot::ResetHorizons(int firstColumn)
{
    for (int x = firstColumn; x < kHorizonColumns; ++x) {
        m_nHorizonTop[x] = kFreshHorizonTop;
        m_nHorizonBottom[x] = kFreshHorizonBottom;
    }
}

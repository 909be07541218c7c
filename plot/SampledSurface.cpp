#include "plot/SampledSurface.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

#include "expr/CEvaluator.h"
#include "expr/FormulaCheck.h"
#include "expr/GridProgram.h"
#include "plot/DomainBox.h"
#include "plot/TrimmedZRange.h"
#include "pool/WorkerPool.h"

namespace {

// The fixed grid: x runs along the columns but takes its step from the row count, and y the other
// way round; column 17 and row 16 hold 0.
const float kFixedXStep = static_cast<float>(20.0 / SampledSurface::kDefaultRows);
const float kFixedYStep = static_cast<float>(20.0 / SampledSurface::kDefaultCols);
constexpr int kFixedHalfRows = SampledSurface::kDefaultRows / 2;
constexpr int kFixedHalfCols = SampledSurface::kDefaultCols / 2;

// The ground's fixed terms: a column is kSpacing wide and a row kDepthSpacing deep, and rows start
// kDepthOffset back (kDepthOffsetSign) from the height scale's middle.
constexpr std::int32_t kDepthOffset = 20;
constexpr std::int32_t kDepthOffsetSign = -1;
constexpr std::int32_t kSpacing = 20;
constexpr std::int32_t kDepthSpacing = 10;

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

// The range of the finite heights: a height that is not a number has no place in it, so neither the
// order the points are taken in nor where the NaNs lie changes it, and a run of heights taken alone
// joins the range before it as its heights one by one would.
struct HeightRange
{
    float max = -std::numeric_limits<float>::infinity();
    float min = std::numeric_limits<float>::infinity();
    bool gaps = false; // some height was not a number

    void Take(float v)
    {
        if (v > max)
            max = v;
        if (v < min)
            min = v;
        gaps = gaps || std::isnan(v);
    }

    void Then(const HeightRange& later)
    {
        max = std::max(max, later.max);
        min = std::min(min, later.min);
        gaps = gaps || later.gaps;
    }
};

// Rows of the grid evaluated together: enough for the program's work on x alone to be shared, few
// enough that the values in flight stay small beside the heights.
constexpr std::size_t kSampleBandPoints = 32768;

// The grid of points a sampling evaluates, cut into bands of rows.
struct SampleBands
{
    SampleBands(const std::vector<double>& xs, const std::vector<double>& ys)
        : xs(xs), ys(ys), nx(static_cast<int>(xs.size())), ny(static_cast<int>(ys.size())),
          bandRows(std::max(1, static_cast<int>(kSampleBandPoints / xs.size()))), count((ny + bandRows - 1) / bandRows)
    {
    }
    int FirstRow(int band) const { return band * bandRows; }
    int RowsOf(int band) const { return std::min(bandRows, ny - band * bandRows); }
    std::size_t Values() const { return static_cast<std::size_t>(std::min(bandRows, ny)) * nx; }

    const std::vector<double>& xs;
    const std::vector<double>& ys;
    int nx;
    int ny;
    int bandRows;
    int count;
};

// Calls store(band, values) with every band's values, the band's rows one after another. A grid
// program shares the bands out among the worker threads, each with scratch of its own; the
// point-by-point evaluator keeps its state in one object, and takes them in turn.
template <typename Store>
void EvaluateBands(CEvaluator& evaluator, bool batch, const SampleBands& bands, const Store& store)
{
    const double* xs = bands.xs.data();
    if (!batch) {
        std::vector<double> values(bands.Values());
        for (int band = 0; band < bands.count; ++band) {
            for (int r = 0; r < bands.RowsOf(band); ++r)
                for (int c = 0; c < bands.nx; ++c)
                    values[static_cast<std::size_t>(r) * bands.nx + c] =
                        evaluator.EvaluateAt(xs[c], bands.ys[static_cast<std::size_t>(bands.FirstRow(band) + r)]);
            store(band, values.data());
        }
        return;
    }
    // Copies of the one program: they give its values.
    const GridProgram program(evaluator);
    struct Scratch
    {
        std::optional<GridProgram> program;
        std::vector<double> values;
    };
    std::vector<Scratch> scratch(static_cast<std::size_t>(WorkerPool::Threads()));
    WorkerPool::Run(bands.count, [&](int band, int slot) {
        Scratch& own = scratch[static_cast<std::size_t>(slot)];
        if (!own.program) {
            own.program.emplace(program);
            own.values.resize(bands.Values());
        }
        own.program->EvaluateGrid(xs, bands.nx, bands.ys.data() + bands.FirstRow(band), bands.RowsOf(band),
                                  own.values.data());
        store(band, own.values.data());
    });
}

} // namespace

PlotDomain DefaultPlotDomain()
{
    return PlotDomain{FixedGridX(1),
                      FixedGridX(SampledSurface::kDefaultCols),
                      FixedGridY(1),
                      FixedGridY(SampledSurface::kDefaultRows),
                      SampledSurface::kDefaultCols,
                      SampledSurface::kDefaultRows};
}

SampledSurface::SampledSurface()
{
    SizeMesh(m_nRows, m_nCols);
}

double SampledSurface::MeshX(int column) const
{
    if (!m_sampledDomain)
        return FixedGridX(column);
    return MeshCoordinate(m_sampledDomain->xFrom, m_sampledDomain->xTo, column - 1, m_nCols);
}

double SampledSurface::MeshY(int row) const
{
    if (!m_sampledDomain)
        return FixedGridY(row);
    return MeshCoordinate(m_sampledDomain->yFrom, m_sampledDomain->yTo, row - 1, m_nRows);
}

void SampledSurface::SizeMesh(int rows, int cols)
{
    m_nRows = rows;
    m_nCols = cols;
    m_fHeight.Resize(rows, cols);
}

namespace {

bool SameLetters(const PlotParameters& a, const PlotParameters& b)
{
    if (a.count != b.count)
        return false;
    for (int i = 0; i < a.count && i < kMaxParameters; ++i)
        if (a.entries[i].letter != b.entries[i].letter)
            return false;
    return true;
}

} // namespace

void SampledSurface::Sample(char* formula, const std::optional<PlotDomain>& domain, const PlotParameters& parameters,
                            const PlotZRange& zRange)
{
    std::optional<PlotDomain> used = domain;
    if (used && CheckPlotDomain(*used) != PlotDomainFault::None)
        used.reset();

    const bool compiled = m_bCompiled && m_sampledText == formula && SameLetters(m_sampledParameters, parameters);
    if (compiled && m_bSampled && m_sampledDomain == used && m_sampledParameters == parameters) {
        std::strcpy(formula, m_normalisedText.c_str());
        if (zRange != m_zRange) {
            // A new cut changes the box the heights stand in: what was found in it is found again.
            CutToZRange(zRange);
            ++m_samplings;
        }
        return;
    }
    m_bSampled = false;
    ++m_samplings;

    // Bounds that every height passes, so the range found is the true one whatever the heights' size.
    m_fMax = -std::numeric_limits<float>::infinity();
    m_fMin = std::numeric_limits<float>::infinity();
    if (used)
        SizeMesh(used->rows, used->cols);
    else
        SizeMesh(kDefaultRows, kDefaultCols);
    m_fHeight.Fill(0.0f);

    // A formula the plot command accepts is evaluated a grid at a time; any other text the surface
    // is given still gets the point-by-point values.
    if (compiled) {
        for (int i = 0; i < parameters.count && i < kMaxParameters; ++i)
            m_evaluator.SetParameterValue(i, parameters.entries[i].value);
        std::strcpy(formula, m_normalisedText.c_str());
    } else {
        m_bCompiled = false;
        m_sampledText = formula;
        const int verdict = CheckFormula(formula, parameters);
        m_bBatch = verdict == 0 || verdict == kFormulaNotChecked;
        m_evaluator.SetParameters(parameters);
        m_evaluator.Evaluate(formula, 0.0, 0.0);
        m_normalisedText = formula;
        m_bCompiled = true;
    }
    m_sampledParameters = parameters;
    if (used)
        SampleDomain(m_evaluator, m_bBatch, *used);
    else
        SampleFixedGrid(m_evaluator, m_bBatch);

    // Without a finite height the range is no number, and nothing is drawn nor marked. A flat surface
    // still needs a range to divide the levels by.
    if (m_fMin > m_fMax)
        m_fMin = std::numeric_limits<float>::quiet_NaN();
    m_bFlat = m_fMax == m_fMin;
    if (m_fMax == m_fMin || std::isnan(m_fMin))
        m_fMax = static_cast<float>(m_fMax + 1.0);

    m_sampledDomain = used;
    m_bSampled = true;
    CutToZRange(zRange);
}

// Only a domain's mesh stands in a box that a slab can span.
void SampledSurface::CutToZRange(const PlotZRange& zRange)
{
    m_zRange = zRange;
    m_slab.reset();
    if (!m_sampledDomain || CheckPlotZRange(zRange) != PlotZRangeFault::None)
        return;
    if (zRange.choice == ZRangeChoice::Given)
        m_slab = HeightSlab{zRange.zFrom * kScale, zRange.zTo * kScale};
    else if (zRange.choice == ZRangeChoice::Trimmed)
        m_slab = TrimmedZRange(m_fHeight, m_nRows, m_nCols, kScale);
}

// Row 0 and column 0 are sampled too, and count in the range.
void SampledSurface::SampleFixedGrid(CEvaluator& evaluator, bool batch)
{
    std::vector<double> xs(m_nCols + 1), ys(m_nRows + 1);
    for (int c = 0; c <= m_nCols; ++c)
        xs[c] = FixedGridX(c);
    for (int r = 0; r <= m_nRows; ++r)
        ys[r] = FixedGridY(r);
    SamplePoints(evaluator, batch, xs, ys, 0);
}

// Only the drawn points, and so only they count in the range.
void SampledSurface::SampleDomain(CEvaluator& evaluator, bool batch, const PlotDomain& domain)
{
    std::vector<double> xs(m_nCols), ys(m_nRows);
    for (int c = 0; c < m_nCols; ++c)
        xs[c] = MeshCoordinate(domain.xFrom, domain.xTo, c, m_nCols);
    for (int r = 0; r < m_nRows; ++r)
        ys[r] = MeshCoordinate(domain.yFrom, domain.yTo, r, m_nRows);
    SamplePoints(evaluator, batch, xs, ys, 1);
}

// Heights at (xs[c], ys[r]) into row first + r, column first + c, and their range. The bands of rows
// are independent, so they are evaluated apart, and the range is then taken in one order whatever
// the threads.
void SampledSurface::SamplePoints(CEvaluator& evaluator, bool batch, const std::vector<double>& xs,
                                  const std::vector<double>& ys, int first)
{
    const SampleBands bands(xs, ys);
    const int nx = bands.nx;
    // Each band's run of every column, taken down the column.
    std::vector<HeightRange> runs(static_cast<std::size_t>(bands.count) * nx);
    EvaluateBands(evaluator, batch, bands, [&](int band, const double* values) {
        HeightRange* columns = runs.data() + static_cast<std::size_t>(band) * nx;
        for (int r = 0; r < bands.RowsOf(band); ++r) {
            float* heights = m_fHeight[first + bands.FirstRow(band) + r] + first;
            const double* row = values + static_cast<std::size_t>(r) * nx;
            for (int c = 0; c < nx; ++c) {
                // An infinite height is no number: a range that took it would leave the finite
                // heights nothing to be drawn in, so it is stored as heights that are not numbers
                // are, and the range never sees it.
                const float height = static_cast<float>(row[c] * kScale);
                if (std::isinf(height)) {
                    heights[c] = std::numeric_limits<float>::quiet_NaN();
                    columns[c].gaps = true;
                    continue;
                }
                heights[c] = height;
                columns[c].Take(height);
            }
        }
    });

    // Each band's runs joined: the bands were taken apart, on any threads.
    HeightRange range{m_fMax, m_fMin, false};
    for (int c = 0; c < nx; ++c)
        for (int band = 0; band < bands.count; ++band)
            range.Then(runs[static_cast<std::size_t>(band) * nx + c]);
    m_fMax = range.max;
    m_fMin = range.min;
    m_bGaps = range.gaps;
}

MeshShape SampledSurface::Shape() const
{
    MeshShape shape;
    shape.rows = m_nRows;
    shape.cols = m_nCols;
    shape.columnAcross = kSpacing;
    shape.columnDeep = kDepthSpacing;
    shape.rowAcross = kSpacing;
    shape.rowDeep = kDepthSpacing;
    shape.depthOrigin = kDepthOffsetSign * kDepthOffset + kScale * 0.5;
    shape.minHeight = m_fMin;
    shape.maxHeight = m_fMax;
    shape.heightPerUnit = kScale;
    shape.valueMin = static_cast<double>(m_fMin) / kScale;
    shape.valueMax = static_cast<double>(m_bFlat ? m_fMin : m_fMax) / kScale;
    // The box spans the slab, whatever the heights inside it.
    const double base = m_slab ? m_slab->low : m_fMin;
    const bool flat = m_bFlat && !m_slab;
    if (m_slab) {
        shape.valueMin = m_slab->low / kScale;
        shape.valueMax = m_slab->high / kScale;
    }
    // The fixed grid's ground, 33 column steps by 31 row steps, is shared among a domain's steps.
    shape.columnSpan = kDefaultCols - 1;
    shape.rowSpan = kDefaultRows - 1;
    if (m_sampledDomain) {
        // Each ground step goes as far in depth as across, so the box keeps its proportions.
        const DomainBox box = DomainBoxFor(*m_sampledDomain);
        shape.columnAcross = box.alongX / shape.columnSpan;
        shape.columnDeep = shape.columnAcross;
        shape.rowAcross = box.alongY / shape.rowSpan;
        shape.rowDeep = shape.rowAcross;
        shape.oneScale = true;
        shape.heightBase = base;
        if (flat) {
            shape.heightScale = 0;
            shape.heightOffset = DomainBox::kHeight / 2;
        } else {
            shape.heightScale =
                DomainBox::kHeight / (m_slab ? m_slab->high - m_slab->low : static_cast<double>(m_fMax) - m_fMin);
        }
        shape.minHeight = 0;
        shape.maxHeight = DomainBox::kHeight;
    }
    const PlotDomain domain = m_sampledDomain ? *m_sampledDomain : DefaultPlotDomain();
    shape.xFirst = domain.xFrom;
    shape.xStep = (domain.xTo - domain.xFrom) / (domain.cols - 1);
    shape.yFirst = domain.yFrom;
    shape.yStep = (domain.yTo - domain.yFrom) / (domain.rows - 1);
    return shape;
}

#include "plot/SurfaceBreaks.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "expr/CEvaluator.h"
#include "expr/FormulaCheck.h"
#include "expr/IntervalProgram.h"
#include "plot/SampledSurface.h"
#include "plot/SharedWork.h"
#include "pool/WorkerPool.h"

namespace {

// How far inside a segment, as a fraction of it, an end the division rule set to 0 is taken instead.
constexpr double kBeside = 1.0 / 1024;

// A pair of points whose ends passed the end test, by grid row and column.
struct Candidate
{
    int row1, col1, row2, col2;
    bool broken;
};

// A bound the end test's float differences are held to that errs towards passing: a segment a
// rounding would let through is only tested in full.
float FloatQuarter(double quarter) { return static_cast<float>(quarter) * (1 - 1e-6f); }

// How many neighbours along row here, and down to row next, differ by more than about quarter:
// a loop without branches, so that the rows with none, nearly all of them, cost one pass.
int CountJumps(const float* here, const float* next, int cols, double quarter)
{
    const float bound = FloatQuarter(quarter);
    int count = 0;
    for (int c = 1; c < cols; ++c)
        count += std::fabs(here[c + 1] - here[c]) > bound ? 1 : 0;
    for (int c = 1; c <= cols; ++c)
        count += std::fabs(next[c] - here[c]) > bound ? 1 : 0;
    return count;
}

class BreakTest
{
public:
    BreakTest(const SampledSurface& surface, const IntervalProgram& program, double quarter,
              const std::vector<double>& xs, const std::vector<double>& ys)
        : m_surface(surface), m_program(program), m_quarter(quarter), m_xs(xs), m_ys(ys)
    {
    }

    // Whether the formula breaks between the two points, over the box they span.
    bool Broken(const Candidate& pair, int boxRow, int boxCol, int boxRows, int boxCols)
    {
        const ValueInterval over = m_program.Evaluate(m_xs[boxCol], m_xs[boxCol + boxCols], m_ys[boxRow],
                                                    m_ys[boxRow + boxRows]);
        if (!over.Suspect())
            return false;
        const double a = EndHeight(pair.row1, pair.col1, pair.row2, pair.col2);
        const double b = EndHeight(pair.row2, pair.col2, pair.row1, pair.col1);
        return !(std::fabs(a - b) <= m_quarter);
    }

private:
    // The height of end (r, c) towards (r2, c2): its sample, or beside it where a divisor is zero.
    double EndHeight(int r, int c, int r2, int c2)
    {
        const double height = m_surface.Height(r, c);
        if (height != 0)
            return height;
        const double x = m_xs[c], y = m_ys[r];
        if (!m_program.Evaluate(x, x, y, y).divisorMayBeBad)
            return height;
        const double bx = x + (m_xs[c2] - x) * kBeside;
        const double by = y + (m_ys[r2] - y) * kBeside;
        const ValueInterval beside = m_program.Evaluate(bx, bx, by, by);
        if (!std::isfinite(beside.low) || !std::isfinite(beside.high))
            return std::nan("");
        return (beside.low / 2 + beside.high / 2) * SampledSurface::kScale;
    }

    const SampledSurface& m_surface;
    IntervalProgram m_program;  // its own copy: it keeps scratch
    double m_quarter;
    const std::vector<double>& m_xs;
    const std::vector<double>& m_ys;
};

// Band span's pairs of neighbours whose ends differ by more than quarter, into own.
void EndTest(const SampledSurface& surface, MeshBand span, double quarter, std::vector<Candidate>& own)
{
    const int rows = surface.Rows();
    const int cols = surface.Cols();
    for (int r = span.first; r <= span.last; ++r) {
        const float* here = surface.Heights()[r];
        const float* next = r < rows ? surface.Heights()[r + 1] : here;
        if (CountJumps(here, next, cols, quarter) == 0)
            continue;
        for (int c = 1; c < cols; ++c)
            if (std::fabs(static_cast<double>(here[c]) - here[c + 1]) > quarter)
                own.push_back({r, c, r, c + 1, false});
        if (r == rows)
            continue;
        for (int c = 1; c <= cols; ++c)
            if (std::fabs(static_cast<double>(here[c]) - next[c]) > quarter)
                own.push_back({r, c, r + 1, c, false});
    }
}

// The end test, over every segment, and the intervals of those that pass it: bands of rows shared
// out among the worker threads, each thread with its own copy of the program. The candidates, each
// told broken or not, in the bands' order.
std::vector<std::vector<Candidate>> TestedCandidates(const SampledSurface& surface, const IntervalProgram& program,
                                                     double quarter)
{
    const int rows = surface.Rows();
    const int cols = surface.Cols();
    std::vector<double> xs(static_cast<std::size_t>(cols) + 1), ys(static_cast<std::size_t>(rows) + 1);
    for (int c = 1; c <= cols; ++c)
        xs[c] = surface.MeshX(c);
    for (int r = 1; r <= rows; ++r)
        ys[r] = surface.MeshY(r);
    const bool shared = static_cast<long long>(rows) * cols >= SharedWork().meshPoints;
    const int bands = shared ? WorkBands(rows) : 1;
    std::vector<std::vector<Candidate>> found(static_cast<std::size_t>(bands));
    std::vector<std::optional<BreakTest>> tests(static_cast<std::size_t>(WorkerPool::Threads()));
    WorkerPool::Run(bands, [&](int band, int slot) {
        std::vector<Candidate>& own = found[static_cast<std::size_t>(band)];
        EndTest(surface, BandOf(rows, band, bands), quarter, own);
        if (own.empty())
            return;
        std::optional<BreakTest>& test = tests[static_cast<std::size_t>(slot)];
        if (!test)
            test.emplace(surface, program, quarter, xs, ys);
        for (Candidate& s : own) {
            const bool alongRow = s.row1 == s.row2;
            s.broken = test->Broken(s, s.row1, s.col1, alongRow ? 0 : 1, alongRow ? 1 : 0);
        }
    });
    return found;
}

} // namespace

bool SurfaceBreaks::KeepFound(const SampledSurface& surface, const char* formula, const PlotParameters& parameters,
                              double least, double greatest)
{
    const int rows = surface.Rows();
    const int cols = surface.Cols();
    const double corners[4] = {surface.MeshX(1), surface.MeshX(cols), surface.MeshY(1), surface.MeshY(rows)};
    if (m_found && m_formula == formula && m_parameters == parameters && m_rows == rows && m_cols == cols
        && m_least == least && m_greatest == greatest && std::equal(corners, corners + 4, m_corners))
        return true;
    m_found = true;
    m_formula = formula;
    m_parameters = parameters;
    m_rows = rows;
    m_cols = cols;
    m_least = least;
    m_greatest = greatest;
    std::copy(corners, corners + 4, m_corners);
    return false;
}

void SurfaceBreaks::Find(const SampledSurface& surface, const char* formula, const PlotParameters& parameters,
                         double least, double greatest)
{
    if (KeepFound(surface, formula, parameters, least, greatest))
        return;
    m_any = false;
    m_brokenSegments = 0;
    m_brokenCells = 0;

    // Only a formula the plot command accepts is compiled into slots the interval program reads.
    const int verdict = CheckFormula(formula, parameters);
    if ((verdict != 0 && verdict != kFormulaNotChecked) || m_rows < 1 || m_cols < 1)
        return;
    CEvaluator evaluator;
    evaluator.SetParameters(parameters);
    std::string text = formula;
    evaluator.Evaluate(text.data(), 0.0, 0.0);
    const IntervalProgram program(evaluator);

    const std::vector<std::vector<Candidate>> found = TestedCandidates(surface, program, (greatest - least) / 4);
    bool anyBroken = false;
    for (const std::vector<Candidate>& own : found)
        for (const Candidate& s : own)
            anyBroken = anyBroken || s.broken;
    if (!anyBroken)
        return;
    m_bits.Resize(m_rows, m_cols);
    m_bits.Fill(0);
    for (const std::vector<Candidate>& own : found)
        for (const Candidate& s : own)
            if (s.broken)
                MarkSegment(s.row1, s.col1, s.row1 == s.row2);
    m_any = m_brokenSegments > 0 || m_brokenCells > 0;
}

void SurfaceBreaks::MarkSegment(int row, int col, bool alongRow)
{
    m_bits[row][col] |= alongRow ? kAlongRow : kAlongColumn;
    ++m_brokenSegments;
    // The cells on either side of the segment.
    if (alongRow)
        MarkCell(row - 1, col);
    else
        MarkCell(row, col - 1);
    MarkCell(row, col);
}

void SurfaceBreaks::MarkCell(int row, int col)
{
    if (row < 1 || col < 1 || row >= m_rows || col >= m_cols || (m_bits[row][col] & kCell) != 0)
        return;
    m_bits[row][col] |= kCell;
    ++m_brokenCells;
}

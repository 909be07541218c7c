// A grid evaluated by GridProgram against the same points through CEvaluator::EvaluateAt, value for
// value; and the interval program's bounds over boxes between the grid's points, which must hold every
// point value inside them (poles, jumps and points without a number included). The input is a formula, then optionally a NUL and points: each 8 bytes after it are one double
// (little-endian), taken in turn as a column and as a row. Besides those, every grid has zeros of both
// signs, huge and tiny values, infinities and a NaN, and more columns than one chunk of the program.
// The letters a, b, t and k are parameters; after the first grid they take new values, without compiling.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "expr/CEvaluator.h"
#include "expr/FormulaCheck.h"
#include "expr/GridProgram.h"
#include "expr/IntervalProgram.h"
#include "fuzz/FuzzCheck.h"

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kSpecialColumns[] = {
    0.0, -0.0, 1.0, -1.0, 2.0, -0.5, 10.625, -10.625, 1e-300, -1e300, 1e308, 710.0, -745.5,
    kInfinity, -kInfinity, std::numeric_limits<double>::quiet_NaN(), 5e-324, 3.141592653589793,
};
constexpr double kSpecialRows[] = {0.0,  -0.0, -9.411765098571777, 1.0, 1e308, -kInfinity, 0.5882353186607361,
                                  std::numeric_limits<double>::quiet_NaN()};
// Each parameter's value for the first grid and for the second.
constexpr char kParameterLetters[] = {'a', 'b', 't', 'k'};
constexpr double kFirstValues[] = {1.0, -0.0, -2.0, std::numeric_limits<double>::quiet_NaN()};
constexpr double kSecondValues[] = {0.0, 1e308, -kInfinity, 0.5};
constexpr int kMostInputPoints = 16;  // of each axis
constexpr int kSweep = 240;           // with the special columns, past one chunk

// Every bit the same, or both NaN: which NaN an operation on two NaNs gives depends on the operand order
// the compiler chose for the instruction.
bool SameValue(double a, double b)
{
    return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::uint8_t* end = data + size;
    const std::uint8_t* nul = static_cast<const std::uint8_t*>(std::memchr(data, 0, size));
    const std::size_t formulaLength = nul != nullptr ? static_cast<std::size_t>(nul - data) : size;
    std::string formula(reinterpret_cast<const char*>(data), formulaLength);

    // What the plot command compiles: a formula the check accepts, or one of blanks only.
    CEvaluator evaluator;
    PlotParameters parameters;
    for (const char letter : kParameterLetters) {
        parameters.entries[parameters.count] = {letter, kFirstValues[parameters.count], -5, 5};
        ++parameters.count;
    }
    evaluator.SetParameters(parameters);
    bool blank = true;
    for (char c : formula)
        blank = blank && CEvaluator::IsDropped(static_cast<unsigned char>(c));
    if (!blank && CheckSyntax(formula, parameters) != 0)
        return 0;

    std::vector<double> xs(std::begin(kSpecialColumns), std::end(kSpecialColumns));
    std::vector<double> ys(std::begin(kSpecialRows), std::end(kSpecialRows));
    if (nul != nullptr) {
        const std::uint8_t* p = nul + 1;
        for (int i = 0; p + sizeof(double) <= end && i < 2 * kMostInputPoints; ++i, p += sizeof(double)) {
            double value;
            std::memcpy(&value, p, sizeof value);
            (i % 2 == 0 ? xs : ys).push_back(value);
        }
    }
    for (int c = 0; c < kSweep; ++c)
        xs.push_back(-11.0 + c * (22.0 / (kSweep - 1)));

    evaluator.Evaluate(formula.data(), 0.0, 0.0);
    GridProgram program(evaluator);
    const int nx = static_cast<int>(xs.size());
    const int ny = static_cast<int>(ys.size());
    std::vector<double> grid(static_cast<std::size_t>(nx) * ny);
    for (const double* values : {kFirstValues, kSecondValues}) {
        for (int i = 0; i < parameters.count; ++i) {
            evaluator.SetParameterValue(i, values[i]);
            program.SetParameterValue(i, values[i]);
        }
        program.EvaluateGrid(xs.data(), nx, ys.data(), ny, grid.data());
        for (int r = 0; r < ny; ++r)
            for (int c = 0; c < nx; ++c)
                Require(SameValue(grid[static_cast<std::size_t>(r) * nx + c], evaluator.EvaluateAt(xs[c], ys[r])),
                        "the grid has EvaluateAt's value at every point");
    }

    // One row alone, shorter than a chunk, gives the same values as in the grid.
    const int n = nx < 20 ? nx : 20;
    std::vector<double> row(n);
    program.EvaluateRow(ys[ny - 1], xs.data(), n, row.data());
    for (int c = 0; c < n; ++c)
        Require(SameValue(row[c], grid[static_cast<std::size_t>(ny - 1) * nx + c]), "a row alone as in the grid");

    // Boxes between neighbouring finite points of the sweep and the finite rows, each holding the grid's
    // values at its corners and the values of a few points inside, sampled here.
    IntervalProgram intervals(evaluator);
    const int firstSweep = nx - kSweep;
    for (int r = 0; r + 1 < ny; ++r) {
        const double y1 = std::fmin(ys[r], ys[r + 1]), y2 = std::fmax(ys[r], ys[r + 1]);
        if (!std::isfinite(y1) || !std::isfinite(y2) || y2 - y1 > 1e6)
            continue;
        for (int c = firstSweep; c + 1 < nx; c += 7) {
            const double x1 = xs[c], x2 = xs[c + 1];
            const ValueInterval over = intervals.Evaluate(x1, x2, y1, y2);
            for (int i = 0; i <= 4; ++i)
                for (int j = 0; j <= 4; ++j) {
                    const double x = i == 4 ? x2 : x1 + (x2 - x1) * i / 4;
                    const double y = j == 4 ? y2 : y1 + (y2 - y1) * j / 4;
                    const double v = evaluator.EvaluateAt(x, y);
                    Require(std::isnan(v) ? over.maybeNaN : over.low <= v && v <= over.high,
                            "the interval over a box holds every point value inside it");
                }
        }
    }
    return 0;
}

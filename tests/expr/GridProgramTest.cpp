#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "expr/CEvaluator.h"
#include "expr/FormulaCheck.h"
#include "expr/GridProgram.h"

namespace {

// Points where formulas break: zeros of both signs, the sampled grid's own values, huge and tiny
// values, and values that turn functions and powers into infinities and NaNs.
std::vector<double> SpecialValues()
{
    const double inf = std::numeric_limits<double>::infinity();
    return {0.0,     -0.0,     1.0,    -1.0,    2.0,      -2.0,    0.5,       -0.5,      -10.625,
            10.625,  0.625,    -9.411765098571777, 9.411765098571777, 0.5882353186607361, 1e-300, -1e-300,
            1e300,   -1e300,   1e308,  -1e308,  710.0,    -745.5,  3.141592653589793, 1.5707963267948966,
            inf,     -inf,     std::numeric_limits<double>::quiet_NaN(), 5e-324, 20.0, -20.0};
}

// More columns than one chunk of the program holds, so that chunk edges and a short last chunk are
// crossed: the special values, then a sweep over the plotted range and beyond.
std::vector<double> Columns()
{
    std::vector<double> xs = SpecialValues();
    for (int c = 0; c < 300; ++c)
        xs.push_back(-12.0 + c * (24.0 / 299));
    return xs;
}

std::vector<double> Rows()
{
    std::vector<double> ys = SpecialValues();
    for (int r = 0; r < 9; ++r)
        ys.push_back(-9.41 + r * 2.35);
    return ys;
}

// Two values are the same when every bit is, or when both are NaN. Which NaN an operation on two NaNs
// passes on, the sign included, the processor decides by the order of the operands in its instruction,
// and for "+" and "*" that order is the compiler's choice, not the source's: EvaluateAt's own NaNs may
// change sign with the compiler. No other value may differ in a bit.
template <typename Number>
bool SameBits(Number a, Number b)
{
    return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof a) == 0;
}

const char* const kFormulas[] = {
    // The default surface and the worked examples.
    "(sin(x)+cos(y))/60",
    "exponencial(-(x*x+y*y)/20)*seno(x*y)",
    "exponencial(-(x*x+y*y)/20)",
    "-x^2+3*y/2",
    "sin(sin(x))",
    "sin(x)*sin(y)",
    // Every name of every function.
    "asn(x/11)+arcoseno(y/10)",
    "acs(x/11)-arcocoseno(y/10)",
    "atn(x)*arcotangente(y)",
    "cos(x*y)+coseno(x-y)",
    "sin(x)+sen(y)+seno(x*y)",
    "tan(x)-tangente(y)",
    "exp(x/4)+exponencial(y/4)",
    "abs(x)-abs(y)",
    "sinh(x/3)+cosh(y/3)-tanh(x*y)",
    "sqrt(x)+raiz(y)",
    "ln(x)-log(y)",
    "log10(x*y)",
    "pi*x+e*y",
    // Roots and logarithms: of both, of x alone, of y alone, of constants, of infinities, as divisors.
    "sin(sqrt(x*x+y*y))/sqrt(x*x+y*y)",
    "sqrt(x*x+y*y)",
    "ln(x*x+y*y)*log10(abs(y))",
    "sqrt(ln(x))+log10(sqrt(y))",
    "raiz(pi)*x+ln(e)*y-log10(2)",
    "ln(y)*sqrt(3)+x",
    "ln(exp(x))+sqrt(exp(y*y*y))",
    "1/ln(x)",
    "y/sqrt(x)",
    "x/log10(y)+1/raiz(x*y)",
    "e^x-exp(x)",
    "x^pi+y^e",
    "-pi^2+e*e/x",
    "asn(x)+acs(y)",
    "exp(x*x*x)",
    "cosh(x*100)-cosh(y*100)",
    // Functions of values along x only, along y only and of constants.
    "sin(3)*x+cos(2)*y",
    "abs(-4)+exp(1)",
    "tan(y)*atn(x)",
    // Division by zero and by NaN: along x, along y, at single points, in constants and inner groups.
    "1/x",
    "sin(x)/x",
    "x/(y-y)",
    "(1/x)+y",
    "1/(0*(0-x))",
    "1/asn(x)",
    "cos(1/x)*exp(y)",
    "x/y",
    "1/(x*y)",
    "(x+y)/(x-y)",
    "y/(x-2)+x/(y+2)",
    "1/(x-y)+1/y",
    "2/0",
    "x+3/0",
    "0/0",
    "x/(y/y-1)",
    "1/(x^0.5)",
    "(1/y)/(1/x)",
    "exp(710)-exp(710)",
    "x/exp(-x*1000)",
    // Powers: chains, negative bases, fractional and huge exponents.
    "2^3^2",
    "x^y",
    "y^x",
    "x^2^y",
    "x^0.5+y^0.5",
    "(-x)^(1/3)",
    "x^(-2)",
    "x^999",
    "2^x*3^y",
    "x^y^x/y^x^y",
    // Rounding order inside a slot.
    "8/4/2",
    "2*3/4",
    "3*2/5*x/y",
    "x*y/y^2-x+y",
    "0.1+0.1-0.7*x",
    "2-3-4+x-y",
    "x*x*x*x-y*y*y/x",
    // Nesting.
    "((x))",
    "((((((x+y))))))",
    "(((x-(y*(x+(y/(x-(y^2))))))))",
    "sin(cos(tan(exp(abs(sinh(cosh(tanh(x))))))))",
    "-(-(-(x)))",
    "(-x)*(-y)",
    // Long formulas.
    "sin(x)+cos(y)+tan(x*y)+abs(x-y)+exp(-x*x)+sinh(y/9)+cosh(x/9)+tanh(x)+asn(y/10)+acs(x/11)",
    "x+x+x+x+x+x+x+x+x+x+y+y+y+y+y+y+y+y+y+y",
    "x*y-x/y+x^2-y^2+x*x/y-y*y/x+1/x-1/y+x-3.5",
    "(x+1)*(x+2)*(x+3)*(y+1)*(y+2)*(y+3)/(x*y)",
    // Constants and the empty formula.
    "3",
    "3.5.2",
    "x",
    "y",
    "",
};

class GridProgramTest : public testing::TestWithParam<const char*> {};

TEST_P(GridProgramTest, GridValuesAreTheValuesOfEvaluateAtBitForBit)
{
    CEvaluator evaluator;
    std::string text = GetParam();
    ASSERT_TRUE(text.empty() || CheckSyntax(text) == 0) << text;
    evaluator.Evaluate(text.data(), 0.0, 0.0);
    GridProgram program(evaluator);

    const std::vector<double> xs = Columns();
    const std::vector<double> ys = Rows();
    const int nx = static_cast<int>(xs.size());
    const int ny = static_cast<int>(ys.size());
    std::vector<double> grid(static_cast<std::size_t>(nx) * ny, 1234.5);
    program.EvaluateGrid(xs.data(), nx, ys.data(), ny, grid.data());

    int mismatches = 0;
    for (int r = 0; r < ny; ++r) {
        for (int c = 0; c < nx; ++c) {
            const double expected = evaluator.EvaluateAt(xs[c], ys[r]);
            const double got = grid[static_cast<std::size_t>(r) * nx + c];
            const bool same = SameBits(got, expected) &&
                              SameBits(static_cast<float>(got), static_cast<float>(expected));
            if (!same && ++mismatches <= 5)
                ADD_FAILURE() << GetParam() << " at x = " << xs[c] << ", y = " << ys[r] << ": " << got
                              << " instead of " << expected;
        }
    }
    EXPECT_EQ(mismatches, 0) << GetParam();
}

TEST_P(GridProgramTest, RowValuesAreTheValuesOfEvaluateAtBitForBit)
{
    CEvaluator evaluator;
    std::string text = GetParam();
    evaluator.Evaluate(text.data(), 0.0, 0.0);
    GridProgram program(evaluator);

    const std::vector<double> xs = Columns();
    for (double y : {-0.0, 1.0, 1e308, std::numeric_limits<double>::quiet_NaN()}) {
        // A row shorter than a chunk, and one of exactly one chunk's length.
        for (int n : {7, 256}) {
            std::vector<double> row(n, 1234.5);
            program.EvaluateRow(y, xs.data(), n, row.data());
            for (int c = 0; c < n; ++c)
                EXPECT_TRUE(SameBits(row[c], evaluator.EvaluateAt(xs[c], y)))
                    << GetParam() << " at x = " << xs[c] << ", y = " << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Formulas, GridProgramTest, testing::ValuesIn(kFormulas));

TEST(GridProgram, KeepsItsFormulaWhenTheEvaluatorCompilesAnother)
{
    CEvaluator evaluator;
    char first[] = "x/y+sin(x)";
    evaluator.Evaluate(first, 0.0, 0.0);
    GridProgram program(evaluator);
    const double xs[] = {1.0, 2.0, 0.0};
    double before[3];
    program.EvaluateRow(2.0, xs, 3, before);

    char second[] = "cos(y)*(x-1)^2";
    evaluator.Evaluate(second, 0.0, 0.0);
    double after[3];
    program.EvaluateRow(2.0, xs, 3, after);
    for (int c = 0; c < 3; ++c)
        EXPECT_TRUE(SameBits(after[c], before[c]));
    EXPECT_EQ(after[0], 0.5 + std::sin(1.0));
}

TEST(GridProgram, ZeroDivisorSpoilsOnlyItsOwnPoint)
{
    CEvaluator evaluator;
    char text[] = "(1/x)+y";
    evaluator.Evaluate(text, 0.0, 0.0);
    GridProgram program(evaluator);
    const double xs[] = {1.0, 0.0, -0.0, 4.0};
    double row[4];
    program.EvaluateRow(9.0, xs, 4, row);
    EXPECT_EQ(row[0], 10.0);
    EXPECT_TRUE(SameBits(row[1], 0.0));
    EXPECT_TRUE(SameBits(row[2], 0.0));
    EXPECT_EQ(row[3], 9.25);
}

TEST(GridProgram, EvaluatorThatNeverCompiledGivesZero)
{
    const CEvaluator evaluator;
    GridProgram program(evaluator);
    const double xs[] = {1.0, -3.0};
    double row[2] = {7.0, 7.0};
    program.EvaluateRow(2.0, xs, 2, row);
    EXPECT_TRUE(SameBits(row[0], 0.0));
    EXPECT_TRUE(SameBits(row[1], 0.0));
}

} // namespace

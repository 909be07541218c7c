/*
 * Checks that an IntervalProgram, built from a compiled evaluator, bounds a formula's values over
 * a box of x and y. Compiled prepares the evaluator; Evaluate then takes the bounds in the order x
 * low, x high, y low, y high and returns a ValueInterval. Its low and high are compared with
 * EvaluateAt on a lattice of points, and its flags and Suspect() with the poles, gaps and jumps
 * known for each formula.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "expr/CEvaluator.h"
#include "expr/IntervalProgram.h"

namespace {

struct Box
{
    // With two bounds given, y stays at the single value 0.5, which suits formulas in x alone.
    double xLow, xHigh, yLow = 0.5, yHigh = 0.5;
};

// Owns the formula's text next to the evaluator that compiles it, so both live as long as the test
// needs them. Evaluate takes a writable buffer, which a string literal could not be.
struct Compiled
{
    explicit Compiled(const char* formula) : text(formula)
    {
        // Run for the compilation; the value at 0, 0 is dropped. It must come before an
        // IntervalProgram is built from the evaluator.
        evaluator.Evaluate(text.data(), 0.0, 0.0);
    }
    std::string text;
    CEvaluator evaluator;
};

// Every point value on a lattice of the box, its corners and edges included, lies in the box's
// interval, and a point with no number is announced.
void ExpectHoldsEveryPoint(const char* formula, const Box& box)
{
    Compiled compiled(formula);
    IntervalProgram program(compiled.evaluator);
    const ValueInterval over = program.Evaluate(box.xLow, box.xHigh, box.yLow, box.yHigh);
    // Gives 41 values along each side. Being even, it puts a point in the middle: over -1..1, step
    // 20 is -1 + 2 * 20 / 40 = 0, right on the pole of 1/x, where EvaluateAt gives 0 and the
    // interval must hold that too.
    constexpr int kSteps = 40;
    for (int i = 0; i <= kSteps; ++i)
        for (int j = 0; j <= kSteps; ++j) {
            // The last step takes the bound itself, since the rounded sum could fall just outside
            // the box, where the interval promises nothing.
            const double x = i == kSteps ? box.xHigh : box.xLow + (box.xHigh - box.xLow) * i / kSteps;
            const double y = j == kSteps ? box.yHigh : box.yLow + (box.yHigh - box.yLow) * j / kSteps;
            // A NaN fails every comparison, so it is sorted out first and asks for the flag
            // instead of a place between the bounds.
            const double v = compiled.evaluator.EvaluateAt(x, y);
            if (std::isnan(v))
                EXPECT_TRUE(over.maybeNaN) << formula << " at " << x << ", " << y;
            else
                EXPECT_TRUE(over.low <= v && v <= over.high)
                    << formula << " at " << x << ", " << y << ": " << v << " outside " << over.low << ".." << over.high;
        }
}

} // namespace

TEST(IntervalProgram, HoldsEveryPointValue)
{
    // Several boxes have their extreme value inside, not at an end: sin(x) is about 0.932 at 1.2
    // and 0.946 at 1.9 but reaches 1 near 1.571, so bounds taken from the ends alone would fail.
    // Others overflow, as sinh(800) does, and need an infinite bound.
    const struct
    {
        const char* formula;
        Box box;
    } cases[] = {
        {"x*y-3", {-2, 1.5, -1, 3}},
        {"x*x+y*y", {-0.3, 0.2, 0.1, 0.4}},
        {"(sin(x)+cos(y))/60", {-10, 10.625, -8.8, 9.4}},
        {"sin(x)", {1.2, 1.9}},
        {"cos(x)", {-0.4, 0.3}},
        {"cos(x)", {3.0, 3.3}},
        {"tan(x)", {-1.2, 1.3}},
        {"tan(x)", {1.58, 4.6}},
        {"1/x", {0.01, 2}},
        {"1/x", {-2, -0.01}},
        {"1/x", {-1, 1}},
        {"1/(x*x+y*y)", {-1, 1, -1, 1}},
        {"x/y", {-1, 2, 0, 1}},
        {"x/y", {-1, 2, -1, 0}},
        {"sin(x)/x", {-0.5, 0.5}},
        {"x^2", {-1.5, 0.7}},
        {"x^3", {-1.5, 0.7}},
        {"x^-1", {0, 2}},
        {"x^-2", {-1, 2}},
        {"x^0.5", {-1, 2}},
        {"x^y", {0, 2, -1.5, 1.5}},
        {"x^y", {-2, 2, -1.5, 1.5}},
        {"2^x", {-3, 40}},
        {"exp(x)", {-800, 710}},
        {"exponencial(-(x*x+y*y)/8)*cos(x*y)", {-5, 5, -5, 5}},
        {"ln(x)", {-1, 3}},
        {"log10(x*y)", {0.5, 3, -1, 2}},
        {"sqrt(x)", {-1, 3}},
        {"asn(x)", {-1.5, 0.5}},
        {"acs(x)", {-0.5, 1.5}},
        {"atn(x/y)", {-1, 1, -1, 1}},
        {"sinh(x)-cosh(y)", {-3, 800, -2, 2}},
        {"tanh(50*x)", {-0.1, 0.1}},
        {"abs(x-y)", {-1, 1, -2, 0.5}},
        {"x/(y-y)", {-1, 1, 2, 2}},
        {"1/sqrt(x)", {-1, 1}},
        {"-2^2+x", {0, 1}},
    };
    for (const auto& c : cases)
        ExpectHoldsEveryPoint(c.formula, c.box);
}

// Each row: a formula over an interval of x, and whether the interval is suspect there (unbounded,
// partly undefined or possibly jumping).
TEST(IntervalProgram, TellsPolesAndJumpsFromContinuousStretches)
{
    // A zero divisor does not by itself make an interval suspect: exponencial(-1/(x*x)) tends to 0
    // from both sides of x = 0, the very value the division rule gives there. atn(1/x) stays
    // bounded but jumps at 0, so it is suspect.
    const struct
    {
        const char* formula;
        double xLow, xHigh;
        bool suspect;
    } cases[] = {
        {"1/x", -0.05, 0.05, true},
        {"1/x", 0.0, 0.1, true},
        {"1/x", 0.05, 0.15, false},
        {"tan(x)", 1.5, 1.6, true},
        {"tan(x)", -1.6, -1.5, true},
        {"tan(x)", 4.6, 4.8, true},
        {"tan(x)", 1.4, 1.5, false},
        {"tan(x)", 1.6, 1.7, false},
        {"ln(x)", 0.0, 1.0, true},
        {"ln(x)", 0.5, 1.0, false},
        {"log10(x)", -0.5, 0.5, true},
        {"exp(x)", 700, 710, true},
        {"exp(x)", 0, 1, false},
        {"sqrt(x)", -0.1, 0.1, true},
        {"atn(1/x)", -0.1, 0.1, true},
        {"sin(1/x)", -0.1, 0.1, true},
        {"sin(x)/x", 0.1, 0.2, false},
        {"tanh(50*x)", -0.1, 0.1, false},
        {"abs(x)", -0.1, 0.1, false},
        {"x*x", -0.1, 0.1, false},
        {"sqrt(x*x+1)", -0.1, 0.1, false},
        {"exponencial(-1/(x*x))", -0.1, 0.1, false},
    };
    for (const auto& c : cases) {
        Compiled compiled(c.formula);
        IntervalProgram program(compiled.evaluator);
        EXPECT_EQ(program.Evaluate(c.xLow, c.xHigh, 0.5, 0.5).Suspect(), c.suspect)
            << c.formula << " over " << c.xLow << ".." << c.xHigh;
    }
}

// Over one point the interval is the point's value, and a divisor that is zero there is told.
TEST(IntervalProgram, APointIsItsValue)
{
    Compiled quotient("x/x");
    IntervalProgram program(quotient.evaluator);
    const ValueInterval atZero = program.Evaluate(0, 0, 1, 1);
    EXPECT_TRUE(atZero.divisorMayBeBad);
    EXPECT_EQ(atZero.low, 0.0);
    EXPECT_EQ(atZero.high, 0.0);
    // Bounds widened for rounding would fail here: 0.001 / 0.001 is exactly 1, and both ends must
    // equal it.
    const ValueInterval beside = program.Evaluate(0.001, 0.001, 1, 1);
    EXPECT_FALSE(beside.divisorMayBeBad);
    EXPECT_EQ(beside.low, 1.0);
    EXPECT_EQ(beside.high, 1.0);

    Compiled sum("x+y*0.5");
    IntervalProgram exact(sum.evaluator);
    const ValueInterval v = exact.Evaluate(0.25, 0.25, 1, 1);
    EXPECT_EQ(v.low, 0.75);
    EXPECT_EQ(v.high, 0.75);
}

// A constant divisor of zero makes every value 0, as it makes every point's.
TEST(IntervalProgram, AConstantZeroDivisorIsZeroEverywhere)
{
    Compiled compiled("x/(2-2)");
    IntervalProgram program(compiled.evaluator);
    const ValueInterval v = program.Evaluate(-1, 1, -1, 1);
    EXPECT_EQ(v.low, 0.0);
    EXPECT_EQ(v.high, 0.0);
    // Every point has the same value 0, so there is no jump to tell, unlike x/x at zero beside its
    // neighbours' 1.
    EXPECT_FALSE(v.Suspect());
}

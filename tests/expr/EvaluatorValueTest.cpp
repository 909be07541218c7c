/*
 * Checks the values CEvaluator gives, from plain arithmetic to functions, constants, special
 * points and faults. ValueOf compiles a formula with Evaluate and then asks EvaluateAt for the
 * point under test; other tests keep one evaluator through several calls to see that one
 * evaluation leaves nothing behind for the next. Two rules run through the cases: a divisor that
 * is zero or not a number turns the whole result into 0, while such a value anywhere else passes
 * through the arithmetic. Comparisons are exact except in FunctionValueTest, which allows a small
 * rounding difference.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "EvaluatorTestAccess.h"
#include "expr/CEvaluator.h"

namespace {

// The value at 0, 0 is dropped, as that call is there to compile. It may well be a division by
// zero, as with sin(x)/x, and the value at x = 1 must still come out as sin(1).
double ValueOf(const char* formula, double x, double y)
{
    CEvaluator evaluator;
    std::string text = formula;
    evaluator.Evaluate(text.data(), 0.0, 0.0);
    return evaluator.EvaluateAt(x, y);
}

struct ValueCase
{
    const char* formula;
    double x, y;
    double expected;
};

// Test listings name each case by its formula.
void PrintTo(const ValueCase& c, std::ostream* out)
{
    *out << testing::PrintToString(std::string(c.formula));
}

class ExactValueTest : public testing::TestWithParam<ValueCase> {};

// Bit for bit: the passes fix the order of every rounding.
TEST_P(ExactValueTest, SlotPassesGiveTheValue)
{
    const ValueCase& c = GetParam();
    EXPECT_EQ(ValueOf(c.formula, c.x, c.y), c.expected) << c.formula << " at " << c.x << ", " << c.y;
}

// Powers come first, then divisions, multiplications, and last sums and differences, each pass
// from left to right. So 2^3^2 is 8^2 = 64, and -2^2 is 0-2^2 = -4. At 3, 4 the formula
// x*y/y^2-x+y takes 4^2 = 16, 4/16 = 0.25, 3*0.25 = 0.75, and ends at 0.75-3+4 = 1.75.
INSTANTIATE_TEST_SUITE_P(Arithmetic, ExactValueTest, testing::Values(
    ValueCase{"2^3^2", 0, 0, 64.0},
    ValueCase{"8/4/2", 0, 0, 1.0},
    ValueCase{"2*3/4", 0, 0, 1.5},
    // Every division of a slot comes before its multiplications: 3 * (2/5), not (3*2) / 5.
    ValueCase{"3*2/5", 0, 0, 3.0 * (2.0 / 5.0)},
    ValueCase{"-2^2", 0, 0, -4.0},
    ValueCase{"2-3-4", 0, 0, -5.0},
    // "+" and "-" share one rank and run left to right.
    ValueCase{"0.1+0.1-0.7", 0, 0, (0.1 + 0.1) - 0.7},
    ValueCase{"-x^2+3*y/2", 2, 4, 2.0},
    ValueCase{"abs(x)-2*y", 1, 2, -3.0},
    ValueCase{"exp(x)", 0, 0, 1.0},
    ValueCase{"sinh(x)", 0, 0, 0.0},
    ValueCase{"((x))", 7, 0, 7.0},
    ValueCase{"(sin(x)+cos(y))/60", 0, 0, 1.0 / 60.0},
    ValueCase{"(-x)", 3, 0, -3.0},
    ValueCase{"-x", 3, 0, -3.0},
    ValueCase{"x^(-2)", 2, 0, 0.25},
    ValueCase{"3.5.2", 0, 0, 3.5},
    ValueCase{".5*x", 3, 0, 1.5},
    ValueCase{"5.*y", 0, 2, 10.0},
    ValueCase{"x*y", 3, 4, 12.0},
    ValueCase{"x-y", 3, 4, -1.0},
    ValueCase{"x+y", 3, 4, 7.0},
    ValueCase{"x/y", 3, 4, 0.75},
    ValueCase{"y^x", 3, 2, 8.0},
    ValueCase{"x*y/y^2-x+y", 3, 4, 3.0 * (4.0 / 16.0) - 3.0 + 4.0},
    ValueCase{"", 3, 4, 0.0},
    ValueCase{"   ", -2, 9, 0.0}));

class FunctionValueTest : public testing::TestWithParam<ValueCase> {};

TEST_P(FunctionValueTest, FunctionSlotsApplyTheirFunctionToTheSlotBefore)
{
    const ValueCase& c = GetParam();
    // EXPECT_DOUBLE_EQ accepts up to 4 units in the last place, so a case here does not pin the
    // order of rounding as ExactValueTest does.
    EXPECT_DOUBLE_EQ(ValueOf(c.formula, c.x, c.y), c.expected) << c.formula;
}

INSTANTIATE_TEST_SUITE_P(Functions, FunctionValueTest, testing::Values(
    ValueCase{"(sin(x)+cos(y))/60", 2, 4, (std::sin(2.0) + std::cos(4.0)) / 60},
    ValueCase{"asn(x/2)", 1, 0, std::asin(0.5)},
    ValueCase{"arcocoseno(x/2)", 1, 0, std::acos(0.5)},
    ValueCase{"arcotangente(x)", 2, 0, std::atan(2.0)},
    ValueCase{"coseno(x)*tangente(y)", 2, 1, std::cos(2.0) * std::tan(1.0)},
    ValueCase{"exponencial(-(x*x+y*y)/20)", 1, 2, std::exp(-(1.0 + 4.0) / 20)},
    ValueCase{"cosh(x)-tanh(y)", 1, 2, std::cosh(1.0) - std::tanh(2.0)},
    ValueCase{"sin(sin(x))", 1, 0, std::sin(std::sin(1.0))},
    ValueCase{"sin(x)/x", 1, 0, std::sin(1.0)}));

// The constants are the doubles nearest to pi and e; the roots and logarithms give the C library's
// values.
INSTANTIATE_TEST_SUITE_P(RootsLogarithmsAndConstants, ExactValueTest, testing::Values(
    ValueCase{"pi", 0, 0, 0x1.921fb54442d18p+1},
    ValueCase{"e", 0, 0, 0x1.5bf0a8b145769p+1},
    ValueCase{"PI*x", 2, 0, 2 * 0x1.921fb54442d18p+1},
    ValueCase{"-e", 0, 0, -0x1.5bf0a8b145769p+1},
    ValueCase{"e^x", 1, 0, 0x1.5bf0a8b145769p+1},
    ValueCase{"sqrt(x)", 4, 0, 2.0},
    ValueCase{"raiz(x)", 2, 0, 0x1.6a09e667f3bcdp+0},
    ValueCase{"sqrt(x*x+y*y)", 3, 4, 5.0},
    ValueCase{"ln(x)", 1, 0, 0.0},
    ValueCase{"log(e)", 0, 0, 1.0},
    ValueCase{"ln(e^y)", 0, 3, 3.0},
    ValueCase{"log10(x)", 1000, 0, 3.0},
    ValueCase{"log10(x)", 1e-300, 0, -300.0},
    ValueCase{"log10(y)*x", 2, 100, 4.0}));

// The value at special points is the C library's own, bit for bit, except at the pole of a logarithm.
struct LibraryCase
{
    const char* formula;
    double x;
    double library;  // what the C library gives for the same argument
};

void PrintTo(const LibraryCase& c, std::ostream* out)
{
    *out << testing::PrintToString(std::string(c.formula)) << " at " << c.x;
}

class LibraryValueTest : public testing::TestWithParam<LibraryCase> {};

// The formula's y is fixed at 0. NaN is unequal even to itself and has many bit patterns, so it is
// tested by kind; other values are compared by their bytes, which tells sqrt(-0.0) = -0 from a
// plain 0.
TEST_P(LibraryValueTest, GivesTheCLibrarysValue)
{
    const LibraryCase& c = GetParam();
    const double value = ValueOf(c.formula, c.x, 0.0);
    if (std::isnan(c.library))
        EXPECT_TRUE(std::isnan(value)) << value;
    else
        EXPECT_EQ(std::memcmp(&value, &c.library, sizeof value), 0) << value << " instead of " << c.library;
}

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kLargest = std::numeric_limits<double>::max();
constexpr double kDenormal = std::numeric_limits<double>::denorm_min();
// For a floating type, min() is the smallest positive normal number, not the most negative one.
constexpr double kSmallestNormal = std::numeric_limits<double>::min();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(SpecialPoints, LibraryValueTest, testing::Values(
    LibraryCase{"sqrt(x)", 0.0, std::sqrt(0.0)},
    LibraryCase{"sqrt(x)", -0.0, std::sqrt(-0.0)},  // -0
    LibraryCase{"sqrt(x)", 1.0, std::sqrt(1.0)},
    LibraryCase{"sqrt(x)", -1.0, std::sqrt(-1.0)},  // not a number
    LibraryCase{"sqrt(x)", -1e-300, std::sqrt(-1e-300)},
    LibraryCase{"sqrt(x)", 1e300, std::sqrt(1e300)},
    LibraryCase{"sqrt(x)", kLargest, std::sqrt(kLargest)},
    LibraryCase{"sqrt(x)", kDenormal, std::sqrt(kDenormal)},
    LibraryCase{"sqrt(x)", kSmallestNormal, std::sqrt(kSmallestNormal)},
    LibraryCase{"sqrt(x)", kInf, std::sqrt(kInf)},
    LibraryCase{"sqrt(x)", -kInf, std::sqrt(-kInf)},
    LibraryCase{"raiz(x)", 10.625, std::sqrt(10.625)},
    LibraryCase{"ln(x)", 1.0, std::log(1.0)},
    LibraryCase{"ln(x)", 2.0, std::log(2.0)},
    LibraryCase{"ln(x)", -1.0, std::log(-1.0)},
    LibraryCase{"ln(x)", -kInf, std::log(-kInf)},
    LibraryCase{"ln(x)", 1e300, std::log(1e300)},
    LibraryCase{"ln(x)", kLargest, std::log(kLargest)},
    LibraryCase{"ln(x)", kDenormal, std::log(kDenormal)},
    LibraryCase{"ln(x)", kSmallestNormal, std::log(kSmallestNormal)},
    LibraryCase{"ln(x)", kInf, std::log(kInf)},
    LibraryCase{"log(x)", 0.625, std::log(0.625)},
    LibraryCase{"log10(x)", 1.0, std::log10(1.0)},
    LibraryCase{"log10(x)", 2.0, std::log10(2.0)},
    LibraryCase{"log10(x)", -1.0, std::log10(-1.0)},
    LibraryCase{"log10(x)", 1e300, std::log10(1e300)},
    LibraryCase{"log10(x)", kLargest, std::log10(kLargest)},
    LibraryCase{"log10(x)", kDenormal, std::log10(kDenormal)},
    LibraryCase{"log10(x)", kInf, std::log10(kInf)},
    LibraryCase{"sqrt(x)", kNaN, kNaN},
    LibraryCase{"ln(x)", kNaN, kNaN},
    // Infinity reached from a plotted point: exp overflows.
    LibraryCase{"ln(exp(x))", 1000.0, std::log(kInf)},
    LibraryCase{"sqrt(exp(x))", 1000.0, std::sqrt(kInf)},
    LibraryCase{"log10(x*x)", 1e200, std::log10(kInf)}));

// At 0, of either sign, the C library gives -infinity, the pole: as a height that leaves no range to
// draw, so the logarithms give what they give outside their domain, not a number.
TEST(EvaluatorValue, LogarithmOfZeroIsNotANumber)
{
    // Pins the library behaviour from which the evaluator departs on purpose in the checks below.
    ASSERT_EQ(std::log(0.0), -kInf);
    // The last two formulas reach zero by multiplying, and with x = -0.0 that product is -0, so a
    // computed zero is covered as well as a plain argument.
    for (const char* formula : {"ln(x)", "log(x)", "log10(x)", "ln(x*0)", "log10(0*x)"})
        for (double x : {0.0, -0.0})
            EXPECT_TRUE(std::isnan(ValueOf(formula, x, 0.0))) << formula << " at " << x;
    // The sum must not turn the result back into a number.
    EXPECT_TRUE(std::isnan(ValueOf("ln(x)+1", 0.0, 0.0)));
    // As a divisor it is a division by zero, like any value that is not a number.
    EXPECT_EQ(ValueOf("y/ln(x)", 0.0, 1.0), 0.0);
}

struct ZeroDivisorCase
{
    const char* formula;
    double x, y;
};

void PrintTo(const ZeroDivisorCase& c, std::ostream* out)
{
    *out << testing::PrintToString(std::string(c.formula));
}

class ZeroDivisorTest : public testing::TestWithParam<ZeroDivisorCase> {};

// The fault discards the entire result, not just the quotient: 2+1/x*3 at x = 0 gives 0 and not 2,
// and (1/x)+y at 0, 9 gives 0 and not 9. Both Evaluate and EvaluateAt must leave the error flag
// cleared, or the next evaluation on the same evaluator would start with it set.
TEST_P(ZeroDivisorTest, ZeroOrNanDivisorMakesTheWholeResultZeroAndClearsTheFlag)
{
    const ZeroDivisorCase& c = GetParam();
    CEvaluator evaluator;
    std::string text = c.formula;
    EXPECT_EQ(evaluator.Evaluate(text.data(), c.x, c.y), 0.0) << c.formula;
    EXPECT_FALSE(CEvaluatorTestAccess::MathError(evaluator));
    EXPECT_EQ(evaluator.EvaluateAt(c.x, c.y), 0.0) << c.formula;
    EXPECT_FALSE(CEvaluatorTestAccess::MathError(evaluator));
}

// In the last case, taking just 1/x as 0 would give cos(0)*exp(1), which is e; the expected result
// is still 0.
INSTANTIATE_TEST_SUITE_P(Divisors, ZeroDivisorTest, testing::Values(
    ZeroDivisorCase{"1/x", 0, 5},
    ZeroDivisorCase{"2+1/x*3", 0, 5},
    ZeroDivisorCase{"sin(x)/x", 0, 0},
    ZeroDivisorCase{"x/(y-y)", 3, 7},
    ZeroDivisorCase{"x/(y-y)", -1, 0.5},
    ZeroDivisorCase{"(1/x)+y", 0, 9},
    ZeroDivisorCase{"1/(0*(0-x))", 2, 0},     // a divisor of -0
    ZeroDivisorCase{"1/asn(x)", 2, 0},        // a NaN divisor
    ZeroDivisorCase{"cos(1/x)*exp(y)", 0, 1})); // function slots after the fault change nothing

// One compiled table serves four evaluations. Faults at x = 0, including the one during compiling,
// alternate with good points that must give 1/1 and 1/4.
TEST(EvaluatorValue, DivisionByZeroSpoilsOnlyItsOwnEvaluation)
{
    CEvaluator evaluator;
    char text[] = "1/x";
    evaluator.Evaluate(text, 0.0, 0.0);
    EXPECT_EQ(evaluator.EvaluateAt(1.0, 0.0), 1.0);
    EXPECT_EQ(evaluator.EvaluateAt(0.0, 0.0), 0.0);
    EXPECT_EQ(evaluator.EvaluateAt(4.0, 0.0), 0.25);
}

// NaN becomes 0 as a divisor but not as an operand of other operators. At x = 0.5, ln is negative,
// its root is NaN, and neither the product with 0 nor the sum with y brings a number back.
// Overflow is no fault either: exp(1000) stays infinite.
TEST(EvaluatorValue, OutOfDomainValuesPassThroughAsNotANumber)
{
    EXPECT_TRUE(std::isnan(ValueOf("asn(x)", 2, 0)));
    EXPECT_TRUE(std::isnan(ValueOf("asn(x)+1", 2, 0)));
    EXPECT_TRUE(std::isnan(ValueOf("x^0.5", -4, 0)));
    EXPECT_TRUE(std::isnan(ValueOf("sqrt(x)", -1, 0)));
    EXPECT_TRUE(std::isnan(ValueOf("ln(x)", -1, 0)));
    EXPECT_TRUE(std::isnan(ValueOf("sqrt(ln(x))*0+y", 0.5, 3)));
    EXPECT_TRUE(std::isinf(ValueOf("exp(x)", 1000, 0)));
}

// EvaluateAt may be called before any Evaluate: a new evaluator acts like one holding the empty
// formula.
TEST(EvaluatorValue, EvaluatorThatNeverCompiledGivesZero)
{
    CEvaluator evaluator;
    EXPECT_EQ(evaluator.EvaluateAt(1.0, 2.0), 0.0);
}

// Blanks and tabs are dropped when compiling, so these texts all end up as the empty formula,
// whose single operand is 0.
TEST(EvaluatorValue, EmptyFormulaIsZeroEverywhere)
{
    for (const char* formula : {"", " ", "\t \t"}) {
        CEvaluator evaluator;
        std::string text = formula;
        EXPECT_EQ(evaluator.Evaluate(text.data(), 5.0, 5.0), 0.0);
        for (double x : {-10.625, 0.0, 3.0})
            for (double y : {-9.41, 0.0, 7.5})
                EXPECT_EQ(evaluator.EvaluateAt(x, y), 0.0) << '"' << formula << "\" at " << x << ", " << y;
    }
}

// Evaluate compiles and also evaluates, at the point passed with the text: -2^2+3*(4/2) is -4+6 =
// 2. EvaluateAt then uses the same table at 1, 2, where -1+3*(2/2) is 2 as well.
TEST(EvaluatorValue, EvaluateReturnsTheValueAtItsOwnPoint)
{
    CEvaluator evaluator;
    char text[] = "-x^2+3*y/2";
    EXPECT_EQ(evaluator.Evaluate(text, 2.0, 4.0), 2.0);
    EXPECT_EQ(evaluator.EvaluateAt(1.0, 2.0), 2.0);
}

} // namespace

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "EvaluatorTestAccess.h"
#include "expr/CEvaluator.h"

namespace {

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

TEST(EvaluatorValue, DivisionByZeroSpoilsOnlyItsOwnEvaluation)
{
    CEvaluator evaluator;
    char text[] = "1/x";
    evaluator.Evaluate(text, 0.0, 0.0);
    EXPECT_EQ(evaluator.EvaluateAt(1.0, 0.0), 1.0);
    EXPECT_EQ(evaluator.EvaluateAt(0.0, 0.0), 0.0);
    EXPECT_EQ(evaluator.EvaluateAt(4.0, 0.0), 0.25);
}

TEST(EvaluatorValue, OutOfDomainValuesPassThroughAsNotANumber)
{
    EXPECT_TRUE(std::isnan(ValueOf("asn(x)", 2, 0)));
    EXPECT_TRUE(std::isnan(ValueOf("asn(x)+1", 2, 0)));
    EXPECT_TRUE(std::isnan(ValueOf("x^0.5", -4, 0)));
    EXPECT_TRUE(std::isinf(ValueOf("exp(x)", 1000, 0)));
}

TEST(EvaluatorValue, EvaluatorThatNeverCompiledGivesZero)
{
    CEvaluator evaluator;
    EXPECT_EQ(evaluator.EvaluateAt(1.0, 2.0), 0.0);
}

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

TEST(EvaluatorValue, EvaluateReturnsTheValueAtItsOwnPoint)
{
    CEvaluator evaluator;
    char text[] = "-x^2+3*y/2";
    EXPECT_EQ(evaluator.Evaluate(text, 2.0, 4.0), 2.0);
    EXPECT_EQ(evaluator.EvaluateAt(1.0, 2.0), 2.0);
}

} // namespace

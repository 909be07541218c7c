#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "expr/CEvaluator.h"
#include "expr/FormulaCheck.h"
#include "expr/GridProgram.h"

namespace {

// The order of operations and the division rule, read by each of the engine's three readers: a slot
// of one operator (EvaluateSlot), a slot of several (its passes) and the grid program. Each expected
// value is written with the grouping that the order gives; for every case of two operators the other
// grouping gives another double.
struct OperatorCase
{
    const char* formula;
    double x, y;
    double expected;
};

void PrintTo(const OperatorCase& c, std::ostream* out)
{
    *out << testing::PrintToString(std::string(c.formula)) << " at " << c.x << ", " << c.y;
}

// Every bit, or both not a number.
bool SameBits(double a, double b) { return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof a) == 0; }

class OperatorOrderTest : public testing::TestWithParam<OperatorCase> {};

TEST_P(OperatorOrderTest, EvaluatorAndGridProgramGiveTheValueOfTheOrder)
{
    const OperatorCase& c = GetParam();
    std::string text = c.formula;
    ASSERT_EQ(CheckSyntax(text), 0) << c.formula;
    CEvaluator evaluator;
    evaluator.Evaluate(text.data(), 0.0, 0.0);
    const double point = evaluator.EvaluateAt(c.x, c.y);
    EXPECT_TRUE(SameBits(point, c.expected)) << "EvaluateAt gives " << point << " instead of " << c.expected;

    GridProgram program(evaluator);
    double grid = 1234.5;
    program.EvaluateGrid(&c.x, 1, &c.y, 1, &grid);
    EXPECT_TRUE(SameBits(grid, c.expected)) << "the grid program gives " << grid << " instead of " << c.expected;
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// One operator: the slot is worked out without its passes.
INSTANTIATE_TEST_SUITE_P(OneOperator, OperatorOrderTest, testing::Values(
    OperatorCase{"x^y", 2.0, 3.0, 8.0},
    OperatorCase{"x/y", 2.0, 3.0, 2.0 / 3.0},
    OperatorCase{"x*y", 0.1, 3.0, 0.1 * 3.0},
    OperatorCase{"x+y", 0.1, 0.2, 0.1 + 0.2},
    OperatorCase{"x-y", 2.0, 3.0, -1.0}));

// Every operator before every other.
INSTANTIATE_TEST_SUITE_P(TwoOperators, OperatorOrderTest, testing::Values(
    OperatorCase{"x^y^5", 2.0, 3.0, std::pow(std::pow(2.0, 3.0), 5.0)},
    OperatorCase{"x^y/5", 2.0, 3.0, std::pow(2.0, 3.0) / 5.0},
    OperatorCase{"x^y*5", 2.0, 3.0, std::pow(2.0, 3.0) * 5.0},
    OperatorCase{"x^y+5", 2.0, 3.0, std::pow(2.0, 3.0) + 5.0},
    OperatorCase{"x^y-5", 2.0, 3.0, std::pow(2.0, 3.0) - 5.0},
    OperatorCase{"x/y^5", 2.0, 3.0, 2.0 / std::pow(3.0, 5.0)},
    OperatorCase{"x/y/5", 2.0, 3.0, (2.0 / 3.0) / 5.0},
    OperatorCase{"x/y*5", 2.0, 3.0, (2.0 / 3.0) * 5.0},
    OperatorCase{"x/y+5", 2.0, 3.0, (2.0 / 3.0) + 5.0},
    OperatorCase{"x/y-5", 2.0, 3.0, (2.0 / 3.0) - 5.0},
    OperatorCase{"x*y^5", 2.0, 3.0, 2.0 * std::pow(3.0, 5.0)},
    OperatorCase{"x*y/5", 3.0, 2.0, 3.0 * (2.0 / 5.0)},
    OperatorCase{"x*y*5", 3.0, 0.1, (3.0 * 0.1) * 5.0},
    OperatorCase{"x*y+5", 2.0, 3.0, (2.0 * 3.0) + 5.0},
    OperatorCase{"x*y-5", 2.0, 3.0, (2.0 * 3.0) - 5.0},
    OperatorCase{"x+y^5", 2.0, 3.0, 2.0 + std::pow(3.0, 5.0)},
    OperatorCase{"x+y/5", 2.0, 3.0, 2.0 + (3.0 / 5.0)},
    OperatorCase{"x+y*5", 2.0, 3.0, 2.0 + (3.0 * 5.0)},
    OperatorCase{"x+y+0.1", 2.0, 0.2, (2.0 + 0.2) + 0.1},
    OperatorCase{"x+y-5", 2.0, 0.1, (2.0 + 0.1) - 5.0},
    OperatorCase{"x-y^5", 2.0, 3.0, 2.0 - std::pow(3.0, 5.0)},
    OperatorCase{"x-y/5", 2.0, 3.0, 2.0 - (3.0 / 5.0)},
    OperatorCase{"x-y*5", 2.0, 3.0, 2.0 - (3.0 * 5.0)},
    OperatorCase{"x-y+5", 2.0, 3.0, (2.0 - 3.0) + 5.0},
    OperatorCase{"x-y-5", 2.0, 3.0, (2.0 - 3.0) - 5.0}));

// Longer slots: a pass takes its operators wherever they stand, and a leading minus is "0-".
INSTANTIATE_TEST_SUITE_P(Chains, OperatorOrderTest, testing::Values(
    // Every division of the slot before its first multiplication, not only the one beside it.
    OperatorCase{"x*y/x*y/5", 2.0, 3.0, (2.0 * (3.0 / 2.0)) * (3.0 / 5.0)},
    OperatorCase{"x-y*x^2/y+x", 0.1, 0.7, (0.1 - 0.7 * (std::pow(0.1, 2.0) / 0.7)) + 0.1},
    OperatorCase{"-x^2", 3.0, 0.0, -9.0},
    OperatorCase{"-x-y", 3.0, 4.0, (0.0 - 3.0) - 4.0},
    OperatorCase{"(x-y)*5", 2.0, 3.0, -5.0},
    OperatorCase{"y^x^y/x-y*y+x", 2.0, 3.0, std::pow(std::pow(3.0, 2.0), 3.0) / 2.0 - 3.0 * 3.0 + 2.0}));

// A divisor of zero, of either sign, or not a number makes the whole value 0; it is tested once the
// powers are folded, and no other operator tests its operand.
INSTANTIATE_TEST_SUITE_P(Divisors, OperatorOrderTest, testing::Values(
    OperatorCase{"x/y", 3.0, 0.0, 0.0},
    OperatorCase{"x/y", 3.0, -0.0, 0.0},
    OperatorCase{"x/y", 3.0, kNaN, 0.0},
    OperatorCase{"x/y", -3.0, kInf, -0.0},
    OperatorCase{"y/x", 0.0, 5.0, 0.0},
    OperatorCase{"1/(x*y)", 0.0, 2.0, 0.0},
    OperatorCase{"x/(2-2)", 3.0, 4.0, 0.0},
    OperatorCase{"x/asn(y)", 3.0, 2.0, 0.0},
    OperatorCase{"x/y^2", 3.0, 0.0, 0.0},
    OperatorCase{"x/y^0", 3.0, 0.0, 3.0},
    OperatorCase{"x/y*0", -3.0, 1.0, -0.0},
    OperatorCase{"x/y/(y-1)", 3.0, 1.0, 0.0},
    OperatorCase{"(x/y)*2+1", 3.0, 0.0, 0.0},
    OperatorCase{"(1/x)+y", 0.0, 9.0, 0.0},
    OperatorCase{"y+(x/0)", 3.0, 9.0, 0.0},
    OperatorCase{"x*y", -3.0, 0.0, -0.0},
    OperatorCase{"x^y", 0.0, -1.0, kInf},
    OperatorCase{"x-y+x", 3.0, 0.0, 6.0},
    OperatorCase{"x+y", 3.0, kNaN, kNaN}));

} // namespace

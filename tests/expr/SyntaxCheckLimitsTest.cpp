/*
 * Probes the sizes at which CheckSyntax stops accepting formulas and shows that CEvaluator stays
 * within its tables on either side of them. Short builders assemble formulas with an exact number
 * of groups, calls or operands. Accepted formulas are checked, compiled and evaluated; other tests
 * skip the check's verdict and compile longer or malformed text directly. CEvaluatorTestAccess
 * lets them read the slot texts, operands and last slot index that the compile leaves behind.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>

#include "EvaluatorTestAccess.h"
#include "expr/CEvaluator.h"
#include "expr/FormulaCheck.h"
#include "expr/SyntaxCode.h"

namespace {

// A count of zero or less gives an empty text, which Terms relies on for a single term.
std::string Repeat(const std::string& s, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

std::string Nested(int groups, const std::string& inside) { return Repeat("(", groups) + inside + Repeat(")", groups); }
// Each call costs five characters, so 14 nested calls around "x" take 71, still under the length
// limit; the refusal therefore comes from the groups.
std::string Calls(int calls, const std::string& inside) { return Repeat("sin(", calls) + inside + Repeat(")", calls); }
// Joins n terms with n - 1 plus signs: Terms(3, "x") is "x+x+x". n must be at least 1.
std::string Terms(int n, const std::string& term) { return term + Repeat("+" + term, n - 1); }

struct LimitCase
{
    // Also becomes the name of the test, so it must be unique and made of letters and digits.
    const char* name;
    std::string formula;
    int code;
    double valueAtX2; // checked when the formula is accepted; evaluated at x = 2, y = 3
};

// GoogleTest finds this overload through the argument's namespace and then prints the name instead
// of the raw bytes.
void PrintTo(const LimitCase& c, std::ostream* out) { *out << c.name; }

class LimitBoundaryTest : public testing::TestWithParam<LimitCase> {};

// At each limit the formula is accepted and compiles to its value; one step beyond, it is refused.
TEST_P(LimitBoundaryTest, AcceptedWithinTheTablesRefusedBeyond)
{
    const LimitCase& c = GetParam();
    ASSERT_EQ(CheckSyntax(c.formula), c.code) << c.formula;
    // A refused formula is not compiled here, so its valueAtX2 is never read.
    if (c.code != SyntaxCode::kOk)
        return;
    CEvaluator evaluator;
    std::string text = c.formula;
    // Compiled at the origin and evaluated elsewhere below, so the expected value cannot be a
    // leftover from the compile.
    evaluator.Evaluate(text.data(), 0.0, 0.0);
    EXPECT_LT(CEvaluatorTestAccess::LastSlot(evaluator), CEvaluator::kSlotCount);
    EXPECT_DOUBLE_EQ(evaluator.EvaluateAt(2.0, 3.0), c.valueAtX2) << c.formula;
}

// Cases come in pairs around a limit: 90 characters, 26 groups, 20 operands, 9 characters per
// number. A call weighs as much as two groups: 13 calls make 26, and so do 12 calls with 2 groups.
// A leading minus adds an operand, so "-" with 19 terms is the most allowed; at x = 2 it gives
// -2+18*2 = 34. The dot counts in a number's length, making 3.1415926 exactly nine. A second dot
// ends the value, so "3.5.2.1.0" is worth 3.5.
INSTANTIATE_TEST_SUITE_P(Limits, LimitBoundaryTest, testing::Values(
    LimitCase{"Length90", "x" + std::string(89, ' '), SyntaxCode::kOk, 2.0},
    LimitCase{"Length91", "x" + std::string(90, ' '), SyntaxCode::kTooLong, 0},
    LimitCase{"Length91Garbage", std::string(91, '!'), SyntaxCode::kTooLong, 0},
    LimitCase{"Length90Dense", "-123456789" + Repeat("+123456789", 8), SyntaxCode::kOk, 7 * 123456789.0},
    LimitCase{"Groups26", Nested(26, "x"), SyntaxCode::kOk, 2.0},
    LimitCase{"Groups27", Nested(27, "x"), SyntaxCode::kTooManyGroups, 0},
    LimitCase{"Calls13", Calls(13, "x"), SyntaxCode::kOk, [] {
        // Applies the sine from the inside out, in the order of the nested calls.
        double v = 2.0;
        for (int i = 0; i < 13; ++i)
            v = std::sin(v);
        return v;
    }()},
    LimitCase{"Calls14", Calls(14, "x"), SyntaxCode::kTooManyGroups, 0},
    LimitCase{"Calls12Groups2", Nested(2, Calls(12, "x")), SyntaxCode::kOk, [] {
        // The two plain groups leave the value alone, so only the twelve sines count.
        double v = 2.0;
        for (int i = 0; i < 12; ++i)
            v = std::sin(v);
        return v;
    }()},
    LimitCase{"Calls12Groups3", Nested(3, Calls(12, "x")), SyntaxCode::kTooManyGroups, 0},
    LimitCase{"Operands20", Terms(20, "x"), SyntaxCode::kOk, 40.0},
    LimitCase{"Operands21", Terms(21, "x"), SyntaxCode::kTooManyOperands, 0},
    LimitCase{"LeadingMinusCounts20", "-" + Terms(19, "x"), SyntaxCode::kOk, 34.0},
    LimitCase{"LeadingMinusCounts21", "-" + Terms(20, "x"), SyntaxCode::kTooManyOperands, 0},
    LimitCase{"GroupOperands20", "(" + Terms(20, "y") + ")/x", SyntaxCode::kOk, 30.0},
    LimitCase{"GroupOperands21", "(" + Terms(21, "y") + ")/x", SyntaxCode::kTooManyOperands, 0},
    LimitCase{"CallOperands21", "sin(" + Terms(21, "y") + ")", SyntaxCode::kTooManyOperands, 0},
    LimitCase{"Number9", "123456789*x", SyntaxCode::kOk, 246913578.0},
    LimitCase{"Number10", "1234567890*x", SyntaxCode::kNumberTooLong, 0},
    LimitCase{"Decimals9", "x*3.1415926", SyntaxCode::kOk, 2 * 3.1415926},
    LimitCase{"Decimals10", "x*3.14159265", SyntaxCode::kNumberTooLong, 0},
    LimitCase{"Dots9", "3.5.2.1.0", SyntaxCode::kOk, 3.5}),
    [](const testing::TestParamInfo<LimitCase>& info) { return std::string(info.param.name); });

// The dense 150-character formula fills its slot text to the last place, the added "0" included.
TEST(EvaluatorLimits, LongestTopLevelTextFitsItsSlot)
{
    CEvaluator evaluator;
    // Ten characters and fourteen more tens make 150, beyond what the check accepts, so the text
    // goes straight to the evaluator. The sum is -1+14 = 13 times 123456789.
    std::string text = "-123456789" + Repeat("+123456789", 14);
    ASSERT_EQ(text.size(), 150u);
    evaluator.Evaluate(text.data(), 0.0, 0.0);
    // A leading minus is compiled as a subtraction from zero, which lengthens the stored text by
    // one character to 151.
    EXPECT_EQ(CEvaluatorTestAccess::SlotText(evaluator, 0), "0" + text);
    EXPECT_DOUBLE_EQ(evaluator.EvaluateAt(2.0, 3.0), 13 * 123456789.0);
}

// The 26 groups and the formula around them take 27 slots, numbered 0 to 26. The last one refers
// to a slot by the letter Z, so the alphabet is used up.
TEST(EvaluatorLimits, TwentySevenSlotsReachTheLastSlotLetter)
{
    CEvaluator evaluator;
    std::string text = Nested(26, "x");
    evaluator.Evaluate(text.data(), 0.0, 0.0);
    EXPECT_EQ(CEvaluatorTestAccess::LastSlot(evaluator), CEvaluator::kSlotCount - 1);
    EXPECT_EQ(CEvaluatorTestAccess::SlotText(evaluator, 26), "aZ");
    EXPECT_EQ(CEvaluatorTestAccess::Operands(evaluator, 26), "Z");
    // Every slot merely passes on the one inside it, so x arrives unchanged.
    EXPECT_EQ(evaluator.EvaluateAt(5.0, 0.0), 5.0);
}

// Formulas that never passed the check still compile within the tables; run under the sanitizers, this
// is where an overrun would show.
struct UncheckedCase
{
    UncheckedCase(std::string text) : formula(std::move(text)) {}
    // Needed beside the std::string constructor: a literal in testing::Values would otherwise take
    // two user-defined conversions, which C++ does not chain implicitly.
    UncheckedCase(const char* text) : formula(text) {}
    std::string formula;
};

// Long formulas are named by their start and length.
void PrintTo(const UncheckedCase& c, std::ostream* out)
{
    *out << testing::PrintToString(c.formula.substr(0, 24));
    if (c.formula.size() > 24)
        *out << "... (" << c.formula.size() << " characters)";
}

class UncheckedFormulaTest : public testing::TestWithParam<UncheckedCase> {};

TEST_P(UncheckedFormulaTest, CompilesWithinTheTables)
{
    const std::string& formula = GetParam().formula;
    // Every entry of the list must be one that the check refuses; an accepted formula belongs in
    // the tests above.
    EXPECT_NE(CheckSyntax(formula), SyntaxCode::kOk) << formula;
    CEvaluator evaluator;
    std::string text = formula;
    evaluator.Evaluate(text.data(), 1.0, 2.0);
    // The result is ignored, because a refused formula has no agreed value; what matters is that
    // compiling and evaluating finish within bounds.
    evaluator.EvaluateAt(-3.0, 0.5);
    EXPECT_GE(CEvaluatorTestAccess::LastSlot(evaluator), 0);
    EXPECT_LT(CEvaluatorTestAccess::LastSlot(evaluator), CEvaluator::kSlotCount);
}

// Mixes short malformed texts with long ones that exceed the length, group, operand or number
// limits, often several at once. Entries such as "aZ" and "aA+" imitate the compiler's own slot
// references, which a user's text could contain by accident.
INSTANTIATE_TEST_SUITE_P(Unchecked, UncheckedFormulaTest, testing::Values(
    ")x(", "+x", "x+", "*", "^", "()", "sin()", "sina", "asna+x", "a", "aZ", "x+*-/^y", "(x^)", "2x+3",
    "x(y)", "(x)(y)", "exp(x", "x)", "<>[]\\^_`{|}~@", "sin x", "tana(x)", "12345678901234567890",
    Nested(40, "x"), Calls(30, "x"), Terms(60, "1"), Terms(25, "(x)"), "-" + Terms(30, "12345678901"),
    std::string(400, '('), std::string(300, 'a'), Repeat("sina", 50), Repeat("aA+", 80),
    Repeat("sin(x)", 40), Repeat(")(", 100), std::string(200, '-') + "x"));

} // namespace

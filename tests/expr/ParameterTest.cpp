/*
 * Checks that a letter declared as a parameter acts in a formula just as a number written in its
 * place. A formula goes from CheckSyntax, which is told the declared letters, to
 * CEvaluator::Evaluate, which compiles it, and then to a GridProgram built from that evaluator.
 * SetParameters has to come before Evaluate; later changes go through SetParameterValue, on the
 * evaluator and the program separately, without a new compile. The final suite covers
 * LettersToDeclare, which proposes letters for a formula that fails the check.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "expr/CEvaluator.h"
#include "expr/FormulaCheck.h"
#include "expr/FormulaNames.h"
#include "expr/GridProgram.h"
#include "expr/SyntaxCode.h"

namespace {

// Formulas with "{a}", "{b}", "{t}", "{p}" where a parameter stands.
const char* const kTemplates[] = {
    "{a}*x*x+{b}*y*y",
    "sin(x+{t})*cos(y)",
    "x/{a}",
    "{a}^2-x*{a}+y/({a}-{b})",
    "sqrt(abs({a}*x))+ln({b}*{b}+1)",
    "-{a}*x+{p}",
    "{a}",
    "{a}*pi+e*{p}",
    "exp({a}*x)/({b}+y)",
    "{a}^{b}+{t}^{p}",
    "cos({a})*{a}/(x-{a})",
    "asn({t}/4)+atn({p}*y)+abs({a})",
};

// A value and its text, written so that it can stand in a formula: a negative one as «(0-2)».
struct Value
{
    // Must denote exactly the same double as value, because the results are compared bit by bit. A
    // negative number needs the subtraction in parentheses, since the check refuses a minus that
    // follows another operator, as in 2*-3.
    const char* text;
    double value;
};
// Zero and negative values are included on purpose, so that divisors, roots and powers also meet
// arguments they cannot handle normally.
const Value kValues[] = {{"1.5", 1.5},   {"(0-2)", -2.0}, {"0.1", 0.1},   {"0", 0.0},
                         {"3", 3.0},     {"(0-0.35)", -0.35}, {"2.75", 2.75}, {"1", 1.0}};
constexpr int kValueCount = sizeof kValues / sizeof kValues[0];
// The position in this array is the parameter's index in PlotParameters and in SetParameterValue,
// so 't' is parameter 2.
const char kLetters[] = {'a', 'b', 't', 'p'};

// Sample points for one grid: xs gives the columns and ys the rows.
struct Domain
{
    std::vector<double> xs, ys;
};
// The first domain crosses zero on both axes. Some points coincide with parameter values, so x-{a}
// becomes zero, for example at x = 1.5 with a = 1.5.
const Domain kDomains[] = {
    {{-3.0, -1.5, -0.1, 0.0, 0.1, 1.5, 3.0}, {-2.0, 0.0, 0.35, 2.0, 9.5}},
    {{0.5, 0.75, 1.0, 1.25, 2.0}, {-10.0, 2.0, 3.0}},
};

// Replaces every occurrence of a non-empty piece of text. Replace("{a}*x+{a}", "{a}", "a") gives
// "a*x+a".
std::string Replace(std::string text, const std::string& from, const std::string& to)
{
    // The search resumes behind the inserted text, so a replacement that contains the searched
    // text is not replaced again.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Comparing bit patterns is stricter than == for zeros, where 0.0 and -0.0 differ, and it lets a
// NaN match an identical NaN, which == never does.
std::uint64_t Bits(double v)
{
    std::uint64_t bits;
    // Copying the bytes is the well-defined way to read a double's representation; a pointer cast
    // would break the aliasing rules.
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}

// Declares the four letters with consecutive entries of kValues, wrapping at the end. With first =
// 5 they are a = -0.35, b = 2.75, t = 1 and p = 1.5.
PlotParameters Declared(int first)
{
    PlotParameters parameters;
    parameters.count = 4;
    for (int i = 0; i < 4; ++i)
        parameters.entries[i] = {kLetters[i], kValues[(first + i) % kValueCount].value, -5, 5};
    return parameters;
}

class ParameterValueTest : public testing::TestWithParam<const char*> {};

// The parameters get their values after the formula was compiled, as a slider gives them, and each
// height is the one of the formula compiled with those values written in.
TEST_P(ParameterValueTest, HeightsAreThoseOfTheValueWrittenInBitForBit)
{
    // Strips the braces so that each placeholder becomes its bare letter: "x/{a}" turns into
    // "x/a".
    std::string withLetters = GetParam();
    for (const char letter : kLetters)
        withLetters = Replace(withLetters, std::string("{") + letter + "}", std::string(1, letter));
    ASSERT_EQ(CheckSyntax(withLetters, Declared(0)), SyntaxCode::kOk) << withLetters;
    // The same text without declarations must be refused, which shows that the declaration is what
    // makes the letters names.
    ASSERT_EQ(CheckSyntax(withLetters), SyntaxCode::kUnknownCommand) << withLetters;

    CEvaluator parametric;
    parametric.SetParameters(Declared(0));
    std::string compiled = withLetters;
    parametric.Evaluate(compiled.data(), 0.0, 0.0);
    // Built once, outside the loop, so all rounds below run on a single compile and only the
    // parameter values change.
    GridProgram program(parametric);

    // Each round shifts the values by one entry, so over eight rounds every parameter takes every
    // value once.
    for (int first = 0; first < kValueCount; ++first) {
        std::string written = GetParam();
        for (int i = 0; i < 4; ++i) {
            written = Replace(written, std::string("{") + kLetters[i] + "}", kValues[(first + i) % kValueCount].text);
            // The evaluator and the program both need the new value, since each has its own setter
            // and both are compared below.
            parametric.SetParameterValue(i, kValues[(first + i) % kValueCount].value);
            program.SetParameterValue(i, kValues[(first + i) % kValueCount].value);
        }
        ASSERT_EQ(CheckSyntax(written), SyntaxCode::kOk) << written;
        // A fresh evaluator without parameters compiles the written-out text and serves as the
        // reference.
        CEvaluator literal;
        literal.Evaluate(written.data(), 0.0, 0.0);
        GridProgram literalProgram(literal);

        for (const Domain& domain : kDomains) {
            const int nx = static_cast<int>(domain.xs.size());
            const int ny = static_cast<int>(domain.ys.size());
            std::vector<double> grid(static_cast<std::size_t>(nx) * ny), expected(grid.size());
            program.EvaluateGrid(domain.xs.data(), nx, domain.ys.data(), ny, grid.data());
            literalProgram.EvaluateGrid(domain.xs.data(), nx, domain.ys.data(), ny, expected.data());
            for (int r = 0; r < ny; ++r) {
                for (int c = 0; c < nx; ++c) {
                    const double x = domain.xs[c], y = domain.ys[r];
                    // The point evaluation of the literal formula is the single reference; the
                    // parametric point, the parametric grid and the literal grid must all match
                    // it.
                    const double want = literal.EvaluateAt(x, y);
                    EXPECT_EQ(Bits(parametric.EvaluateAt(x, y)), Bits(want)) << written << " at " << x << ", " << y;
                    // Grids are stored row by row, nx values per row. In the first domain, nx is
                    // 7, so row 2 and column 3 is element 17, at x = 0 and y = 0.35.
                    EXPECT_EQ(Bits(grid[r * nx + c]), Bits(want)) << written << " grid at " << x << ", " << y;
                    EXPECT_EQ(Bits(expected[r * nx + c]), Bits(want)) << written << " literal grid";
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Formulas, ParameterValueTest, testing::ValuesIn(kTemplates));

// Declares one parameter per character, in the order given and with value 1. An empty string
// declares none; count must start at zero for the appending to work.
PlotParameters Letters(const char* letters)
{
    PlotParameters parameters;
    for (; *letters != '\0'; ++letters)
        parameters.entries[parameters.count++] = {*letters, 1.0, -5, 5};
    return parameters;
}

// Case is ignored, and a declared letter never breaks up a known name: "pi*p" still holds the
// constant. Declared letters that touch each other or a call lack an operator, as in "ab*x" or
// "asin(a)", read as a followed by sin(a). One undeclared letter is enough for an unknown command,
// which is why "flow(3*4)" changes its code between "flow" and "lw".
TEST(ParameterCheck, OnlyDeclaredLettersAreNames)
{
    struct Case
    {
        const char* formula;
        const char* declared;
        int code;
    } const cases[] = {
        {"a*x", "", SyntaxCode::kUnknownCommand},
        {"a*x", "b", SyntaxCode::kUnknownCommand},
        {"a*x", "a", SyntaxCode::kOk},
        {"A*X", "a", SyntaxCode::kOk},
        {"a*b*c*d", "abcd", SyntaxCode::kOk},
        {"a*b*c*d", "abc", SyntaxCode::kUnknownCommand},
        {"ab*x", "ab", SyntaxCode::kMissingOperator},
        {"a(x)", "a", SyntaxCode::kMissingOperator},
        {"2a", "a", SyntaxCode::kMissingOperator},
        {"pi*p", "p", SyntaxCode::kOk},
        {"pix", "pi", SyntaxCode::kMissingOperator},
        {"sin(s)+s", "s", SyntaxCode::kOk},
        {"asn(a)+atn(t)", "at", SyntaxCode::kOk},
        {"asin(a)", "a", SyntaxCode::kMissingOperator},
        {"flow(3*4)", "flow", SyntaxCode::kMissingOperator},
        {"flow(3*4)", "lw", SyntaxCode::kUnknownCommand},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckSyntax(c.formula, Letters(c.declared)), c.code) << c.formula << " with " << c.declared;
}

TEST(ParameterCompile, ALetterParameterIsNoSlotReference)
{
    // «a» is the compiler's own mark for a slot's value: as a parameter it must read as the parameter.
    PlotParameters parameters = Letters("a");
    // Changed before SetParameters hands the set over, so that the first evaluation already uses
    // 0.5 instead of the 1 that Letters gives.
    parameters.entries[0].value = 0.5;
    CEvaluator evaluator;
    evaluator.SetParameters(parameters);
    char formula[] = "a*sin(x)+cos(a)+(a)";
    EXPECT_EQ(evaluator.Evaluate(formula, 2.0, 0.0), 0.5 * std::sin(2.0) + std::cos(0.5) + 0.5);
    // Index 0 is the first declared letter. The next evaluation must use the new value in all
    // three places where the letter stands.
    evaluator.SetParameterValue(0, -3.0);
    EXPECT_EQ(evaluator.EvaluateAt(2.0, 0.0), -3.0 * std::sin(2.0) + std::cos(-3.0) + -3.0);
}

// With one letter declared, 0 is the only valid index. Index 1 lies just past it and -1 before it;
// both must be ignored, leaving k = 1 and the height at 1*2 = 2.
TEST(ParameterCompile, AValueOutsideTheDeclaredOnesChangesNothing)
{
    CEvaluator evaluator;
    evaluator.SetParameters(Letters("k"));
    char formula[] = "k*x";
    EXPECT_EQ(evaluator.Evaluate(formula, 2.0, 0.0), 2.0);
    evaluator.SetParameterValue(1, 7.0);
    evaluator.SetParameterValue(-1, 7.0);
    EXPECT_EQ(evaluator.EvaluateAt(2.0, 0.0), 2.0);
    GridProgram program(evaluator);
    program.SetParameterValue(1, 7.0);
    const double x = 2.0, y = 0.0;
    double out = 0.0;
    program.EvaluateGrid(&x, 1, &y, 1, &out);
    EXPECT_EQ(out, 2.0);
}

// With k = 1 the divisor k-1 is zero and the whole height is 0, not just the quotient, so the
// added 1 does not show. With k = 3 the same program gives 1/2+1 = 1.5 and 2/2+1 = 2.
TEST(ParameterCompile, ADivisorThatBecomesZeroSpoilsTheGridOnlyWhileItIs)
{
    CEvaluator evaluator;
    evaluator.SetParameters(Letters("k"));
    char formula[] = "x/(k-1)+1";
    // Compiled while the divisor is zero, to prove that this state is not frozen into the program
    // built next.
    evaluator.Evaluate(formula, 0.0, 0.0);
    GridProgram program(evaluator);
    const double xs[] = {1.0, 2.0}, y = 0.0;
    double out[2] = {};
    program.EvaluateGrid(xs, 2, &y, 1, out);
    EXPECT_EQ(out[0], 0.0);
    EXPECT_EQ(out[1], 0.0);
    program.SetParameterValue(0, 3.0);
    program.EvaluateGrid(xs, 2, &y, 1, out);
    EXPECT_EQ(out[0], 1.5);
    EXPECT_EQ(out[1], 2.0);
}

} // namespace

namespace {

// The answer is all or nothing: either the new letters that make the formula pass, or an empty
// text. Letters come in lower case, once each, in order of first appearance, so "B*Y+A" gives
// "ba". Those already declared count towards the maximum of four but are not offered again.
TEST(ParameterOffer, OnlyUnknownSingleLettersThatMakeTheFormulaSoundAreOffered)
{
    struct Case
    {
        const char* formula;
        const char* declared;
        const char* offered;
    } const cases[] = {
        {"a*x*x+b*y*y", "", "ab"},
        {"B*Y+A", "", "ba"},
        {"sin(x+t)*cos(y)", "", "t"},
        {"a*x+b", "a", "b"},
        {"a*x+b*c*d", "", "abcd"},
        {"a*x+b*c*d*f", "", ""},          // a fifth
        {"a*x+b*c*d", "k", ""},           // a fifth with the one declared
        {"flow(3*4)", "", ""},            // letters, but not sound as letters
        {"ab*x", "", ""},
        {"x*y", "", ""},                  // passes already
        {"a*x", "a", ""},
        {"x+", "", ""},                   // another fault
        {"e*x+ex", "", ""},               // e cannot be a parameter
        {"pi*p", "", "p"},
        {"sen(a)+sin(a)", "", "a"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LettersToDeclare(c.formula, Letters(c.declared)), c.offered) << c.formula << " with " << c.declared;
}

} // namespace

/*
 * Checks how CEvaluator compiles a formula into a table of slots, which the tests read through
 * CEvaluatorTestAccess. A call to Evaluate at 0, 0 does the compiling; the tests then compare the
 * slot texts, the operands and operators split from a slot, or the caller's text after
 * normalising. Slots go by letter as well as by index: 0 is A, 1 is B, and "aD" within a slot
 * stands for the value of slot D. Evaluate writes into the text it is given, so the formulas are
 * copied to writable memory first.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "EvaluatorTestAccess.h"
#include "expr/CEvaluator.h"
#include "expr/FunctionTable.h"

namespace {

using Access = CEvaluatorTestAccess;

// Gives the compiled table as text. LastSlot is an index and not a count, so the loop includes it;
// the empty formula still yields one slot, with an empty text.
std::vector<std::string> CompiledSlots(const char* formula)
{
    CEvaluator evaluator;
    std::string text = formula;
    evaluator.Evaluate(text.data(), 0.0, 0.0);
    std::vector<std::string> slots;
    for (int k = 0; k <= Access::LastSlot(evaluator); ++k)
        slots.push_back(Access::SlotText(evaluator, k));
    return slots;
}

struct SlotsCase
{
    const char* formula;
    std::vector<std::string> slots; // slot "A" first; a function slot holds its one-letter code
};

// Test listings name each case by its formula.
void PrintTo(const SlotsCase& c, std::ostream* out)
{
    *out << testing::PrintToString(std::string(c.formula));
}

class CompiledSlotsTest : public testing::TestWithParam<SlotsCase> {};

TEST_P(CompiledSlotsTest, GroupsAndCallsGetSlotsInnermostAndRightmostFirst)
{
    EXPECT_EQ(CompiledSlots(GetParam().formula), GetParam().slots) << GetParam().formula;
}

// In the first case the rightmost call goes first: y is A, its code D is B, x is C and its code E
// is D. The sum aD+aB then becomes slot E, and aE/60 comes last. A leading minus gets a 0 before
// it, and a pair of parentheses takes a slot even round a lone x.
INSTANTIATE_TEST_SUITE_P(Formulas, CompiledSlotsTest, testing::Values(
    SlotsCase{"(sin(x)+cos(y))/60", {"y", "D", "x", "E", "aD+aB", "aE/60"}},
    SlotsCase{"-x^2+3*y/2", {"0-x^2+3*y/2"}},
    SlotsCase{"x*y", {"x*y"}},
    SlotsCase{"sin(sin(x))", {"x", "E", "aB", "E", "aD"}},
    SlotsCase{"(-x)", {"0-x", "aA"}},
    SlotsCase{"exponencial(-(x*x+y*y)/20)", {"x*x+y*y", "0-aA/20", "G", "aC"}},
    SlotsCase{"((x))", {"x", "aA", "aB"}},
    SlotsCase{"sin(x)*sin(y)", {"y", "E", "x", "E", "aD*aB"}},
    SlotsCase{"-x", {"0-x"}},
    SlotsCase{"x-y", {"x-y"}},
    SlotsCase{"x^(-2)", {"0-2", "x^aA"}},
    SlotsCase{"", {""}}));

struct CodeCase
{
    const char* formula;
    char code;
};

void PrintTo(const CodeCase& c, std::ostream* out)
{
    *out << testing::PrintToString(std::string(c.formula));
}

class FunctionCodeTest : public testing::TestWithParam<CodeCase> {};

// A name that contains another one (arcoseno holds coseno and seno) must win over it.
TEST_P(FunctionCodeTest, EachNameGivesItsFunctionCode)
{
    const std::vector<std::string> slots = CompiledSlots(GetParam().formula);
    // The size is a fatal check because the indexing below would read past a shorter table.
    ASSERT_EQ(slots.size(), 3u) << GetParam().formula;
    EXPECT_EQ(slots[0], "x");
    EXPECT_EQ(slots[1], std::string(1, GetParam().code)) << GetParam().formula;
    EXPECT_EQ(slots[2], "aB");
}

INSTANTIATE_TEST_SUITE_P(Names, FunctionCodeTest, testing::Values(
    CodeCase{"asn(x)", 'A'}, CodeCase{"arcoseno(x)", 'A'}, CodeCase{"acs(x)", 'B'},
    CodeCase{"arcocoseno(x)", 'B'}, CodeCase{"atn(x)", 'C'}, CodeCase{"arcotangente(x)", 'C'},
    CodeCase{"cos(x)", 'D'}, CodeCase{"coseno(x)", 'D'}, CodeCase{"sin(x)", 'E'}, CodeCase{"sen(x)", 'E'},
    CodeCase{"seno(x)", 'E'}, CodeCase{"tan(x)", 'F'}, CodeCase{"tangente(x)", 'F'}, CodeCase{"exp(x)", 'G'},
    CodeCase{"exponencial(x)", 'G'}, CodeCase{"abs(x)", 'H'}, CodeCase{"sinh(x)", 'I'},
    CodeCase{"cosh(x)", 'J'}, CodeCase{"tanh(x)", 'K'}, CodeCase{"sqrt(x)", 'L'}, CodeCase{"raiz(x)", 'L'},
    CodeCase{"ln(x)", 'M'}, CodeCase{"log(x)", 'M'}, CodeCase{"log10(x)", 'N'}));

// Each name compiles to the code it has alone wherever it stands: inside every other name's call, and
// beside it.
TEST(EvaluatorCompile, EveryNameKeepsItsCodeBesideEveryOther)
{
    for (const FunctionEntry& outer : kFunctions) {
        // With a lone x as argument, slot 1 holds the function. The code comes from the compiler
        // itself, so this test shows that codes do not change with their surroundings;
        // FunctionCodeTest pins the letters.
        const std::string outerCode = CompiledSlots((std::string(outer.name) + "(x)").c_str())[1];
        for (const FunctionEntry& inner : kFunctions) {
            const std::string innerCode = CompiledSlots((std::string(inner.name) + "(x)").c_str())[1];
            const std::string nested = std::string(outer.name) + "(" + inner.name + "(x))";
            EXPECT_EQ(CompiledSlots(nested.c_str()),
                      (std::vector<std::string>{"x", innerCode, "aB", outerCode, "aD"}))
                << nested;
            // Different arguments show which call was compiled first: sin(x)*cos(e) gives e, D, x,
            // E, aD*aB.
            const std::string side = std::string(outer.name) + "(x)*" + inner.name + "(e)";
            EXPECT_EQ(CompiledSlots(side.c_str()),
                      (std::vector<std::string>{"e", innerCode, "x", outerCode, "aD*aB"}))
                << side;
        }
    }
}

struct SplitCase
{
    const char* formula;
    int slot;
    const char* operands;
    const char* operators;
};

void PrintTo(const SplitCase& c, std::ostream* out)
{
    *out << testing::PrintToString(std::string(c.formula)) << " slot " << c.slot;
}

class SplitSlotTest : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitSlotTest, FlatSlotSplitsIntoOperandsAndOperators)
{
    const SplitCase& c = GetParam();
    CEvaluator evaluator;
    std::string text = c.formula;
    evaluator.Evaluate(text.data(), 0.0, 0.0);
    EXPECT_EQ(Access::Operands(evaluator, c.slot), c.operands) << c.formula << " slot " << c.slot;
    EXPECT_EQ(Access::Operators(evaluator, c.slot), c.operators) << c.formula << " slot " << c.slot;
}

// An operand that refers to a slot appears without its "a", so aD+aB reads "D B". The closing F is
// the end mark, not the code of tan, and makes the operators as many as the operands: -x^2+3*y/2
// has six of both, counting the 0 put before the minus.
INSTANTIATE_TEST_SUITE_P(Slots, SplitSlotTest, testing::Values(
    SplitCase{"(sin(x)+cos(y))/60", 0, "y", "F"},
    SplitCase{"(sin(x)+cos(y))/60", 2, "x", "F"},
    SplitCase{"(sin(x)+cos(y))/60", 4, "D B", "+F"},
    SplitCase{"(sin(x)+cos(y))/60", 5, "E 60", "/F"},
    SplitCase{"-x^2+3*y/2", 0, "0 x 2 3 y 2", "-^+*/F"},
    SplitCase{"3.5.2*x", 0, "3.5.2 x", "*F"},
    SplitCase{"123456789", 0, "123456789", "F"},
    // A constant is one operand under its own name, like "x".
    SplitCase{"pi*x", 0, "pi x", "*F"},
    SplitCase{"2*e-pi/e^x", 0, "2 e pi e x", "*-/^F"},
    SplitCase{"-e", 0, "0 e", "-F"},
    SplitCase{"sin(pi)", 0, "pi", "F"},
    // The empty formula gets the one operand 0, so nothing unwritten is ever read.
    SplitCase{"", 0, "0", "F"},
    SplitCase{"   ", 0, "0", "F"}));

struct NormaliseCase
{
    const char* formula;
    const char* normalised;
};

void PrintTo(const NormaliseCase& c, std::ostream* out)
{
    *out << testing::PrintToString(std::string(c.formula));
}

class CallerTextTest : public testing::TestWithParam<NormaliseCase> {};

TEST_P(CallerTextTest, EvaluateNormalisesTheCallersTextInPlace)
{
    // Must hold the longest formula below with its terminator. Evaluate lowers the letters and
    // drops blanks, control characters and bytes above ASCII in this same array.
    char text[160];
    std::strcpy(text, GetParam().formula);
    CEvaluator evaluator;
    evaluator.Evaluate(text, 0.0, 0.0);
    EXPECT_STREQ(text, GetParam().normalised);
}

INSTANTIATE_TEST_SUITE_P(Texts, CallerTextTest, testing::Values(
    NormaliseCase{"SIN( X )", "sin(x)"},
    NormaliseCase{"X\t+\x01Y\r\n", "x+y"},
    NormaliseCase{"x\xE9+\xA0y", "x+y"},
    NormaliseCase{"  ", ""},
    NormaliseCase{"(Sin(X)+COS(y))/60", "(sin(x)+cos(y))/60"},
    NormaliseCase{"LOG10( PI ) * E", "log10(pi)*e"},
    NormaliseCase{"Raiz(X)+Ln(Y)", "raiz(x)+ln(y)"}));

TEST(EvaluatorCompile, NewCompileReplacesTheOldTable)
{
    CEvaluator evaluator;
    char first[] = "(sin(x)+cos(y))/60";
    char second[] = "x*y";
    evaluator.Evaluate(first, 0.0, 0.0);
    evaluator.Evaluate(second, 0.0, 0.0);
    // The first formula used slots A to F. A last slot of 0 shows that the longer table no longer
    // counts, and 3 * 4 then comes from the new one.
    EXPECT_EQ(Access::LastSlot(evaluator), 0);
    EXPECT_EQ(evaluator.EvaluateAt(3.0, 4.0), 12.0);
}

} // namespace

// A compiled slot keeps the code letter and not the name, so asn and arcoseno, both 'A', cannot be
// told apart when the formula is evaluated.
TEST(FunctionTable, NamesOfOneCodeShareOneFunction)
{
    EXPECT_TRUE(FunctionTableDetail::CodesShareFunctions());
}

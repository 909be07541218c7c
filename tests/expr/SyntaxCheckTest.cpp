/*
 * Pins down which code CheckSyntax returns for a formula, 0 meaning accepted, and what Messages
 * says about each code. The parameterized suites feed pairs of formula and code through one test
 * body. A further test builds formulas from kFunctions and kConstants, so a name added to either
 * table is tried against the existing ones without new cases. The message tests close the circle
 * by checking the examples that messages quote.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "expr/FormulaCheck.h"
#include "expr/FunctionTable.h"
#include "expr/SyntaxCode.h"
#include "res/Messages.h"

namespace {

// The code may be written as a plain number or as a SyntaxCode constant; both are the same int.
struct CheckCase
{
    const char* formula;
    int code;
};

// Test listings name each case by its formula.
void PrintTo(const CheckCase& c, std::ostream* out)
{
    *out << testing::PrintToString(std::string(c.formula));
}

// Holds no state; it only gives the suites below a common test body.
class SyntaxCodeTest : public testing::TestWithParam<CheckCase> {};

TEST_P(SyntaxCodeTest, FirstFailingTestGivesTheCode)
{
    EXPECT_EQ(CheckSyntax(GetParam().formula), GetParam().code) << GetParam().formula;
}

// The order of the tests is neither that of their numbers nor that of the faults in the text.
// "(+)" has an operator after "(" and one before ")", and gives 7 rather than 4. "flow+!" gives 5
// although it also holds a strange sign. Faults with these codes also win over the later ones:
// "+x)" is reported as unbalanced, not as a leading operator. Moving a test inside CheckSyntax
// would change these results.
INSTANTIATE_TEST_SUITE_P(ClassicCodes, SyntaxCodeTest, testing::Values(
    CheckCase{"5*/3", 1}, CheckCase{"4*(3+2", 2}, CheckCase{"x+3(y+2)", 3}, CheckCase{"3-(4*)+2", 4},
    CheckCase{"flow(3*4)", 5}, CheckCase{"x!2", 6}, CheckCase{"4+(*3+y)", 7},
    CheckCase{"2*-3", 1}, CheckCase{"x^-2", 1}, CheckCase{"--x", 1},
    CheckCase{"sin x", 5}, CheckCase{"tana(x)", 5}, CheckCase{"x,5", 6}, CheckCase{"x{y", 6},
    CheckCase{"x\x7Fy", 6}, CheckCase{"x\x1Fy", 6},
    // Several faults: the earliest test wins.
    CheckCase{"flow+!", 5}, CheckCase{"(+)", 7}, CheckCase{"5*/3(", 1},
    CheckCase{")(+x", 7}, CheckCase{")flow(", 5}, CheckCase{")x!(", 6}, CheckCase{"+x)", 2}));

// Accepted does not mean meaningful: an empty text, blanks only and a lone dot all pass with 0. A
// minus is allowed at the start and directly after "(", which is why "x^(-2)" passes while "x^-2"
// does not. Case is ignored, and the byte 0xE9 passes although 0x7F is refused.
INSTANTIATE_TEST_SUITE_P(SoundFormulas, SyntaxCodeTest, testing::Values(
    CheckCase{"(-x)", 0}, CheckCase{"x^(-2)", 0}, CheckCase{"-x", 0}, CheckCase{"SIN(X)", 0},
    CheckCase{"sin( x )", 0}, CheckCase{"coseno(x)", 0}, CheckCase{"arcotangente(x)", 0},
    CheckCase{"exponencial(x)", 0}, CheckCase{"arcocoseno(x)", 0}, CheckCase{"tangente(x)", 0},
    CheckCase{"seno(x)", 0}, CheckCase{"sinh(x)", 0}, CheckCase{"abs(x)", 0}, CheckCase{"3.5.2", 0},
    CheckCase{"(sin(x)+cos(y))/60", 0}, CheckCase{"-x^2+3*y/2", 0}, CheckCase{"sin(sin(x))", 0},
    CheckCase{"exponencial(-(x*x+y*y)/20)", 0}, CheckCase{"((x))", 0}, CheckCase{"sin(x)*sin(y)", 0},
    CheckCase{"x*(y-2)^3", 0}, CheckCase{"(x)", 0}, CheckCase{".", 0}, CheckCase{"", 0},
    CheckCase{"   ", 0}, CheckCase{"x\xE9+y", 0}));

// Formulas that pass the classic tests but would compile to nonsense.
INSTANTIATE_TEST_SUITE_P(UnsoundFormulas, SyntaxCodeTest, testing::Values(
    CheckCase{")x(", SyntaxCode::kUnbalanced}, CheckCase{"x)+(y", SyntaxCode::kUnbalanced},
    CheckCase{"+x", SyntaxCode::kLeadingOperator}, CheckCase{"*x", SyntaxCode::kLeadingOperator},
    CheckCase{"^x", SyntaxCode::kLeadingOperator}, CheckCase{"/x", SyntaxCode::kLeadingOperator},
    CheckCase{" + x", SyntaxCode::kLeadingOperator},
    CheckCase{"x+", SyntaxCode::kTrailingOperator}, CheckCase{"x^", SyntaxCode::kTrailingOperator},
    CheckCase{"-", SyntaxCode::kTrailingOperator}, CheckCase{"sin(x)-", SyntaxCode::kTrailingOperator},
    CheckCase{"(x^)", SyntaxCode::kPowerBeforeClose}, CheckCase{"sin(y^)", SyntaxCode::kPowerBeforeClose},
    CheckCase{"()", SyntaxCode::kEmptyParentheses}, CheckCase{"sin()", SyntaxCode::kEmptyParentheses},
    CheckCase{"x*( )", SyntaxCode::kEmptyParentheses},
    CheckCase{"2x", SyntaxCode::kMissingOperator}, CheckCase{"x2", SyntaxCode::kMissingOperator},
    CheckCase{"xy", SyntaxCode::kMissingOperator}, CheckCase{"2sin(x)", SyntaxCode::kMissingOperator},
    CheckCase{"x(y)", SyntaxCode::kMissingOperator}, CheckCase{"(x)(y)", SyntaxCode::kMissingOperator},
    CheckCase{"(x)2", SyntaxCode::kMissingOperator}, CheckCase{"xsin(y)", SyntaxCode::kMissingOperator},
    CheckCase{"sin(x)cos(y)", SyntaxCode::kMissingOperator},
    CheckCase{"xexp(y)", SyntaxCode::kMissingOperator}));

// The roots, logarithms and constants, which the check refused with code 5 until they were named
// (log10 with code 3, for the digit before its "("), and the names they sit beside.
INSTANTIATE_TEST_SUITE_P(RootsLogarithmsAndConstants, SyntaxCodeTest, testing::Values(
    CheckCase{"sqrt(x*x+y*y)", 0}, CheckCase{"raiz(x)", 0}, CheckCase{"ln(x)", 0}, CheckCase{"log(x)", 0},
    CheckCase{"log10(x)", 0}, CheckCase{"LOG10( X )", 0}, CheckCase{"Sqrt(x)", 0},
    CheckCase{"sin(sqrt(x*x+y*y))/sqrt(x*x+y*y)", 0}, CheckCase{"pi", 0}, CheckCase{"e", 0},
    CheckCase{"PI*E", 0}, CheckCase{"e^x", 0}, CheckCase{"x*e", 0}, CheckCase{"-pi", 0},
    CheckCase{"2*pi-e/3", 0}, CheckCase{"(pi)", 0}, CheckCase{"sin(pi*x)", 0}, CheckCase{"x^e", 0},
    CheckCase{"ln(e)+log10(pi)", 0}, CheckCase{"log(log10(ln(x)))", 0},
    // "e" inside the names that hold it, and beside them.
    CheckCase{"exp(e)", 0}, CheckCase{"sen(e)", 0}, CheckCase{"seno(e)", 0}, CheckCase{"coseno(e)", 0},
    CheckCase{"tangente(e)", 0}, CheckCase{"exponencial(e)", 0}, CheckCase{"arcoseno(e/3)", 0},
    CheckCase{"arcotangente(e)-e", 0}, CheckCase{"e-exponencial(-e)", 0}, CheckCase{"e*sen(x)", 0},
    CheckCase{"coseno(pi)", 0}, CheckCase{"raiz(pi)", 0},
    // A constant followed by a letter is part of an unknown name, not a product.
    CheckCase{"pix", 5}, CheckCase{"ex", 5}, CheckCase{"pie", 5}, CheckCase{"epi", 5}, CheckCase{"ee", 5},
    CheckCase{"pipi", 5}, CheckCase{"pisin(x)", 5}, CheckCase{"esin(x)", 5}, CheckCase{"pi e", 5},
    CheckCase{"exp", 5}, CheckCase{"p", 5}, CheckCase{"i", 5}, CheckCase{"pI*x", 0},
    // A constant touching a number, a variable or a group, like «2x».
    CheckCase{"2pi", 12}, CheckCase{"1e2", 12}, CheckCase{"xe", 12}, CheckCase{"xpi", 12},
    CheckCase{"e2", 12}, CheckCase{"pi.5", 12}, CheckCase{"pi(x)", 12}, CheckCase{"e(x)", 12},
    CheckCase{"(x)e", 12}, CheckCase{"sen(x)e", 12}, CheckCase{"2.5e3", 12}, CheckCase{"1e-2", 12},
    // A name is a call only with its "(", and only the whole name.
    CheckCase{"sqrt x", 5}, CheckCase{"ln", 5}, CheckCase{"log10", 5}, CheckCase{"lnx", 5},
    CheckCase{"logaritmo(x)", 5}, CheckCase{"raizz(x)", 5}, CheckCase{"sqr(x)", 5}, CheckCase{"lg(x)", 5},
    CheckCase{"alog10(x)", 5}, CheckCase{"log2(x)", 3}, CheckCase{"log1(x)", 3}, CheckCase{"og10(x)", 3},
    CheckCase{"x10(y)", 3}, CheckCase{"2log10(x)", 12}, CheckCase{"xln(y)", 12},
    CheckCase{"log10(x)10", 12}, CheckCase{"log(10)", 0}, CheckCase{"ln(10(x))", 3},
    // Unknown names stay unknown.
    CheckCase{"flow(3*4)", 5}, CheckCase{"qq*x", 5}, CheckCase{"pi*qq", 5}, CheckCase{"sqrt(q)", 5}));

// Every function's name and every constant against the others: a call is its name and "(", a constant
// its name with no letter after it; whatever touches them without an operator is refused.
TEST(SyntaxCheck, EveryNameReadsApartFromItsNeighbours)
{
    // Held as std::string so that the concatenations below join texts rather than add to pointers.
    std::vector<std::string> constants;
    for (const ConstantEntry& c : kConstants)
        constants.push_back(c.name);
    for (const FunctionEntry& f : kFunctions) {
        const std::string name = f.name;
        // For sin, "sinq(x)" and "qsin(x)" are unknown names (5), and so is "sin*x", since a name
        // without its "(" is no call. A digit or variable in front is read on its own and then
        // lacks an operator (12), as in "2sin(x)" and "xsin(y)". The expectations assume that no
        // table entry is another one with a "q" attached.
        const std::pair<std::string, int> alone[] = {
            {name + "(x)", 0}, {name + "q(x)", 5}, {"q" + name + "(x)", 5}, {name + "*x", 5},
            {name + "(x)2", 12}, {"2" + name + "(x)", 12}, {"x" + name + "(y)", 12}, {name + "()", 11}};
        for (const auto& [formula, code] : alone)
            EXPECT_EQ(CheckSyntax(formula), code) << formula;
        // Also pairs each function with itself, so "sin(sin(x))" and "sin(x)sin(y)" are among the
        // formulas.
        for (const FunctionEntry& g : kFunctions) {
            for (const std::string& formula :
                 {name + "(" + g.name + "(x))", name + "(x)-" + g.name + "(y)", name + "(x)^" + g.name + "(y)"})
                EXPECT_EQ(CheckSyntax(formula), 0) << formula;
            // A closed call directly followed by another name is a missing operator, never an
            // unknown command.
            EXPECT_EQ(CheckSyntax(name + "(x)" + g.name + "(y)"), 12) << name << ' ' << g.name;
        }
        for (const std::string& c : constants) {
            // The order decides the code. A constant in front of a name runs into its letters and
            // becomes unknown, "pisin(x)" giving 5; behind a closed call it is still recognised
            // and only lacks the operator, "sin(x)pi" giving 12.
            const std::pair<std::string, int> beside[] = {
                {name + "(" + c + ")", 0}, {c + "*" + name + "(x)", 0}, {name + "(x)/" + c, 0},
                {c + name + "(x)", 5},     {name + c, 5},              {name + "(x)" + c, 12}};
            for (const auto& [formula, code] : beside)
                EXPECT_EQ(CheckSyntax(formula), code) << formula;
        }
    }
    for (const std::string& c : constants) {
        // The rule is one-sided: a letter after a constant makes the name unknown, so "pix" is 5,
        // while x or y before it is a variable, so "xpi" is 12. The letter q is unknown on either
        // side. Digits, a dot and parentheses never belong to a name, so touching them always
        // gives 12.
        const std::pair<std::string, int> alone[] = {
            {c, 0},          {c + "*x", 0},   {"x^" + c, 0},  {"(" + c + ")", 0}, {c + "q", 5},
            {c + "x", 5},    {c + "y", 5},    {"q" + c, 5},   {"x" + c, 12},      {"y" + c, 12},
            {"2" + c, 12},   {c + "2", 12},   {"." + c, 12},  {c + "(x)", 12},    {"(x)" + c, 12}};
        for (const auto& [formula, code] : alone)
            EXPECT_EQ(CheckSyntax(formula), code) << formula;
        // Two constants in a row are never a product, even when both are the same: "pie", "epi"
        // and "ee" are all unknown.
        for (const std::string& d : constants) {
            EXPECT_EQ(CheckSyntax(c + "-" + d), 0) << c << ' ' << d;
            EXPECT_EQ(CheckSyntax(c + d), 5) << c << ' ' << d;
        }
    }
}

// Callers may go on using their text after the check. The samples hold capitals, blanks and tabs,
// which a check might be tempted to normalise in place, and both accepted and refused formulas, so
// early returns are covered too.
TEST(SyntaxCheck, LeavesTheCallersTextUnchanged)
{
    for (const char* formula : {"SIN( X )", "5*/3", "flow+!", "x\t\xE9+Y", ")x(", "  ", "(sin(x)+cos(y))/60"}) {
        // A writable copy, so that a stray write shows up as a difference; writing into the
        // literal itself would be undefined behaviour. The longest sample needs 19 bytes.
        char text[64];
        std::strcpy(text, formula);
        CheckSyntax(text);
        EXPECT_STREQ(text, formula);
    }
}

// Compared to the last character, uneven spacing included: codes 4 and 5 have extra blanks before
// "Ej:", while 6 and 7 have none after it.
TEST(SyntaxMessages, ClassicCodesKeepTheirExactTexts)
{
    EXPECT_STREQ(Messages::SyntaxErrorMessage(1), "Error de Sintaxis: Dobles Operandos. Ej: 5*/3");
    EXPECT_STREQ(Messages::SyntaxErrorMessage(2), "Error de Sintaxis: Parentesis desbalanceados. Ej: 4*(3+2");
    EXPECT_STREQ(Messages::SyntaxErrorMessage(3), "Error de Sintaxis: Numero seguido de (. Ej: X+3(Y+2)");
    EXPECT_STREQ(Messages::SyntaxErrorMessage(4),
                 "Error de Sintaxis: Operando(+,-,*,/) seguido de )   Ej: 3-(4*)+2");
    EXPECT_STREQ(Messages::SyntaxErrorMessage(5), "Error de Sintaxis: Mandato Desconocido  Ej: flow(3*4)");
    EXPECT_STREQ(Messages::SyntaxErrorMessage(6), "Error de Sintaxis: signos raros Ej:!@#~`");
    EXPECT_STREQ(Messages::SyntaxErrorMessage(7),
                 "Error de Sintaxis: Parentesis abierto seguido de operando Ej:4+(*3+y)");
}

TEST(SyntaxMessages, EveryCodeHasAMessageWithAnExample)
{
    // The count includes the empty message of code 0, hence one more than the highest code. A new
    // code without a message makes this fail.
    EXPECT_EQ(Messages::kSyntaxErrorCount, SyntaxCode::kLast + 1);
    EXPECT_STREQ(Messages::SyntaxErrorMessage(SyntaxCode::kOk), "");
    for (int code = 1; code <= SyntaxCode::kLast; ++code) {
        const std::string message = Messages::SyntaxErrorMessage(code);
        // Searching backwards from position 0 can match only at the very start, so this tests the
        // prefix.
        EXPECT_EQ(message.rfind("Error de Sintaxis: ", 0), 0u) << code;
        // Looks for "Ej:" without a blank, because some of the classic messages put the example
        // directly after the colon.
        EXPECT_NE(message.find("Ej:"), std::string::npos) << code;
    }
}

// The example a message gives is refused with that very code.
TEST(SyntaxMessages, NewCodesExamplesGiveTheirCode)
{
    // Runs over the codes by number, so those between the two ends must stay consecutive.
    for (int code = SyntaxCode::kLeadingOperator; code <= SyntaxCode::kMissingOperator; ++code) {
        const std::string message = Messages::SyntaxErrorMessage(code);
        // The 4 skips "Ej: " with its blank. Everything after it is taken as the formula, so these
        // messages must end with their example and nothing else.
        const std::string example = message.substr(message.find("Ej: ") + 4);
        EXPECT_EQ(CheckSyntax(example), code) << example;
    }
    // This code is tried with a fixed formula: eleven characters in one number, where nine are
    // allowed.
    EXPECT_EQ(CheckSyntax("3.141592653"), SyntaxCode::kNumberTooLong);
}

} // namespace

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "expr/FormulaCheck.h"
#include "expr/SyntaxCode.h"
#include "res/Messages.h"

namespace {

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

class SyntaxCodeTest : public testing::TestWithParam<CheckCase> {};

TEST_P(SyntaxCodeTest, FirstFailingTestGivesTheCode)
{
    EXPECT_EQ(CheckSyntax(GetParam().formula), GetParam().code) << GetParam().formula;
}

INSTANTIATE_TEST_SUITE_P(ClassicCodes, SyntaxCodeTest, testing::Values(
    CheckCase{"5*/3", 1}, CheckCase{"4*(3+2", 2}, CheckCase{"x+3(y+2)", 3}, CheckCase{"3-(4*)+2", 4},
    CheckCase{"flow(3*4)", 5}, CheckCase{"x!2", 6}, CheckCase{"4+(*3+y)", 7},
    CheckCase{"2*-3", 1}, CheckCase{"x^-2", 1}, CheckCase{"--x", 1},
    CheckCase{"sin x", 5}, CheckCase{"tana(x)", 5}, CheckCase{"x,5", 6}, CheckCase{"x{y", 6},
    CheckCase{"x\x7Fy", 6}, CheckCase{"x\x1Fy", 6},
    // Several faults: the earliest test wins.
    CheckCase{"flow+!", 5}, CheckCase{"(+)", 7}, CheckCase{"5*/3(", 1},
    CheckCase{")(+x", 7}, CheckCase{")flow(", 5}, CheckCase{")x!(", 6}, CheckCase{"+x)", 2}));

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

TEST(SyntaxCheck, LeavesTheCallersTextUnchanged)
{
    for (const char* formula : {"SIN( X )", "5*/3", "flow+!", "x\t\xE9+Y", ")x(", "  ", "(sin(x)+cos(y))/60"}) {
        char text[64];
        std::strcpy(text, formula);
        CheckSyntax(text);
        EXPECT_STREQ(text, formula);
    }
}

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
    EXPECT_EQ(Messages::kSyntaxErrorCount, SyntaxCode::kLast + 1);
    EXPECT_STREQ(Messages::SyntaxErrorMessage(SyntaxCode::kOk), "");
    for (int code = 1; code <= SyntaxCode::kLast; ++code) {
        const std::string message = Messages::SyntaxErrorMessage(code);
        EXPECT_EQ(message.rfind("Error de Sintaxis: ", 0), 0u) << code;
        EXPECT_NE(message.find("Ej:"), std::string::npos) << code;
    }
}

// The example a message gives is refused with that very code.
TEST(SyntaxMessages, NewCodesExamplesGiveTheirCode)
{
    for (int code = SyntaxCode::kLeadingOperator; code <= SyntaxCode::kMissingOperator; ++code) {
        const std::string message = Messages::SyntaxErrorMessage(code);
        const std::string example = message.substr(message.find("Ej: ") + 4);
        EXPECT_EQ(CheckSyntax(example), code) << example;
    }
    EXPECT_EQ(CheckSyntax("3.141592653"), SyntaxCode::kNumberTooLong);
}

} // namespace

#include <gtest/gtest.h>

#include "expr/CEvaluator.h"
#include "expr/FormulaCheck.h"
#include "expr/SyntaxCode.h"

TEST(FormulaCheck, EmptyOrBlankFormulaIsNotChecked)
{
    const CEvaluator evaluator;
    for (const char* formula : {"", " ", "   ", "\t", " \t \r\n "})
        EXPECT_EQ(CheckFormula(evaluator, formula), kFormulaNotChecked) << '"' << formula << '"';
}

// Blank is what the compiler drops: 8-bit characters are, character 31 is not.
TEST(FormulaCheck, BlankIsWhatTheCompilerDrops)
{
    const struct
    {
        const char* formula;
        int verdict;
    } cases[] = {
        {"\xA0", kFormulaNotChecked},
        {"\xE9\xFF\x80", kFormulaNotChecked},
        {" \xA0\t\x1E ", kFormulaNotChecked},
        {"\x1F", SyntaxCode::kStrangeCharacter},
        {" \x1F\xA0 ", SyntaxCode::kStrangeCharacter},
        {"\x7F", SyntaxCode::kStrangeCharacter},
        {"\xA0x*y\xA0", SyntaxCode::kOk},
    };
    const CEvaluator evaluator;
    for (const auto& c : cases)
        EXPECT_EQ(CheckFormula(evaluator, c.formula), c.verdict) << testing::PrintToString(c.formula);
}

TEST(FormulaCheck, AnyOtherFormulaGetsTheSyntaxCheckVerdict)
{
    const struct
    {
        const char* formula;
        int verdict;
    } cases[] = {
        {"x*y", SyntaxCode::kOk},
        {"(sin(x)+cos(y))/60", SyntaxCode::kOk},
        {"5*/3", SyntaxCode::kDoubleOperator},
        {"4*(3+2", SyntaxCode::kUnbalanced},
        {"x+3(y+2)", SyntaxCode::kDigitBeforeOpen},
        {"x!2", SyntaxCode::kStrangeCharacter},
    };
    const CEvaluator evaluator;
    for (const auto& c : cases)
        EXPECT_EQ(CheckFormula(evaluator, c.formula), c.verdict) << c.formula;
}

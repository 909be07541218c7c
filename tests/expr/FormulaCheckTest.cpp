/*
 * Holds CheckFormula and CheckSyntax to fixed verdicts. CheckFormula gets a C string and answers
 * kFormulaNotChecked for blank text, otherwise a SyntaxCode; CheckSyntax gets text that carries
 * its own length, so a view or a string with an inner NUL can be tried. The cases share no state,
 * and a failed one does not stop the rest.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "expr/FormulaCheck.h"
#include "expr/SyntaxCode.h"

TEST(FormulaCheck, EmptyOrBlankFormulaIsNotChecked)
{
    for (const char* formula : {"", " ", "   ", "\t", " \t \r\n "})
        EXPECT_EQ(CheckFormula(formula), kFormulaNotChecked) << '"' << formula << '"';
}

// Blank is what the compiler drops: 8-bit characters are, character 31 is not.
TEST(FormulaCheck, BlankIsWhatTheCompilerDrops)
{
    const struct
    {
        // A hex escape swallows every hex digit after it: "\xA0x*y" works because 'x' is not one,
        // while a formula going on with a digit or a letter from a to f needs a split literal.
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
    for (const auto& c : cases)
        EXPECT_EQ(CheckFormula(c.formula), c.verdict) << testing::PrintToString(c.formula);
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
    for (const auto& c : cases)
        EXPECT_EQ(CheckFormula(c.formula), c.verdict) << c.formula;
}

// The check reads the text it is given and nothing past it, and only up to a window's longest
// formula; the caller's text is left as it was.
TEST(FormulaCheck, ReadsOnlyTheTextGiven)
{
    const std::string text = "X * Y";
    EXPECT_EQ(CheckSyntax(text), SyntaxCode::kOk);
    EXPECT_EQ(text, "X * Y");
    EXPECT_EQ(CheckSyntax(std::string_view("x*y!", 3)), SyntaxCode::kOk) << "the view ends before the '!'";
    // The length 3 keeps the NUL and the '!' in the string; without it the constructor would stop
    // at the NUL.
    EXPECT_EQ(CheckSyntax(std::string("x\0!", 3)), SyntaxCode::kOk) << "a formula ends at its first NUL";
    EXPECT_EQ(CheckSyntax("x+" + std::string(88, '1')), SyntaxCode::kNumberTooLong) << "90 characters are checked";
    EXPECT_EQ(CheckSyntax("x+" + std::string(89, '1')), SyntaxCode::kTooLong) << "91 are too many";
}

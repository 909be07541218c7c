/*
 * Checks that numbers in a formula are read with a point as decimal separator, even while the
 * process runs under a locale that uses a comma. SpanishLocale switches the locale for the length
 * of a test, and the evaluator's value is compared with what strtod gives in the "C" locale or
 * with the same arithmetic in C++.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <locale.h>
#include <stdlib.h>
#include <string>

#include "expr/CEvaluator.h"
#include "expr/FormulaCheck.h"

namespace {

// Switches the whole process to Spanish, whose decimal separator is a comma, for one test.
class SpanishLocale
{
public:
    // The name is copied before the switch because a later setlocale call may overwrite the string
    // returned here.
    SpanishLocale() : m_previous(std::setlocale(LC_ALL, nullptr))
    {
        // A null result means the locale is not installed and the current one stays in force.
        m_active = std::setlocale(LC_ALL, "es_ES.UTF-8") != nullptr;
    }
    ~SpanishLocale() { std::setlocale(LC_ALL, m_previous.c_str()); }
    bool Active() const { return m_active; }

private:
    std::string m_previous;
    bool m_active = false;
};

constexpr const char* kMissingLocale =
    "The Spanish locale es_ES.UTF-8 is not installed, so numbers cannot be tested under it. "
    "Generate it with: localedef -i es_ES -f UTF-8 es_ES.UTF-8 (scripts/test.sh does so when run as root).";

// What the C library reads from the text in the "C" locale: the longest leading part that is a number.
double StrtodInCLocale(const char* text)
{
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return strtod_l(text, nullptr, cLocale);
}

class NumberOperandTest : public testing::TestWithParam<const char*> {};

TEST_P(NumberOperandTest, ReadsBitForBitAsStrtodInTheCLocaleWhateverTheProcessLocale)
{
    SpanishLocale spanish;
    ASSERT_TRUE(spanish.Active()) << kMissingLocale;
    // Without a comma in force, the comparison below would prove nothing about the locale.
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");

    const char* number = GetParam();
    CEvaluator evaluator;
    std::string text = number;
    const double value = evaluator.Evaluate(text.data(), 0.0, 0.0);
    const double expected = StrtodInCLocale(number);
    EXPECT_EQ(value, expected) << number;
    // 0 and -0 compare equal, so the sign needs its own check.
    EXPECT_EQ(std::signbit(value), std::signbit(expected)) << number;
}

INSTANTIATE_TEST_SUITE_P(Texts, NumberOperandTest, testing::Values(
    "0", "60", "0.625", "3.5", "3.5.2", "1.2.3.4", ".5", "5.", ".", "..", "0.1", "0.3", "2.675",
    "1.0000001", "9.9999999", ".00000001", "0.0000001", "33333.333", "123456789", "0.1.5", "000000007"));

TEST(EvaluatorNumbers, FormulaValuesAreTheSameUnderASpanishLocale)
{
    SpanishLocale spanish;
    ASSERT_TRUE(spanish.Active()) << kMissingLocale;

    CEvaluator evaluator;
    char formula[] = "(x*0.625+y/2.5)^1.5";
    evaluator.Evaluate(formula, 0.0, 0.0);
    // This is 4.5^1.5. Numbers cut at the point would give (4*0 + 5/2)^1.5 instead.
    EXPECT_EQ(evaluator.EvaluateAt(4.0, 5.0), std::pow(4.0 * 0.625 + 5.0 / 2.5, 1.5));
    EXPECT_EQ(CheckSyntax("0,625*x"), 6) << "a comma is no decimal separator in a formula";
}

} // namespace

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "expr/FunctionTable.h"

namespace {

// The rule the function table's order keeps, held to tables of two names: a name whose call holds
// another name's call, followed by "(" as the check reads it or by the reference mark as the compiler
// does, stands before it; a name that only begins with another may stand before or after it.
struct OrderCase
{
    const char* first;
    const char* second;
    bool sound;
};

void PrintTo(const OrderCase& c, std::ostream* out) { *out << c.first << " before " << c.second; }

class FunctionTableOrderTest : public testing::TestWithParam<OrderCase> {};

TEST_P(FunctionTableOrderTest, NameHoldingAnothersCallStandsBeforeIt)
{
    const OrderCase& c = GetParam();
    const FunctionEntry table[] = {
        {c.first, FunctionCode::Sine, FormulaFunctions::Sine, "seno"},
        {c.second, FunctionCode::Sine, FormulaFunctions::Sine, "seno"},
    };
    EXPECT_EQ(FunctionTableDetail::NoCallHidesBehindAnEarlierOne(table, 2), c.sound);
}

INSTANTIATE_TEST_SUITE_P(Pairs, FunctionTableOrderTest, testing::Values(
    OrderCase{"arcoseno", "seno", true},
    OrderCase{"seno", "arcoseno", false},
    OrderCase{"arcotangente", "tangente", true},
    OrderCase{"tangente", "arcotangente", false},
    // «cos(» is no part of «coseno(», nor «sin(» of «sinh(», nor «log(» of «log10(».
    OrderCase{"cos", "coseno", true},
    OrderCase{"coseno", "cos", true},
    OrderCase{"sin", "sinh", true},
    OrderCase{"sinh", "sin", true},
    OrderCase{"log", "log10", true},
    OrderCase{"log10", "log", true},
    // The compiler reads «tan» and its reference mark "a" inside «tana» followed by the mark.
    OrderCase{"tana", "tan", true},
    OrderCase{"tan", "tana", false}));

} // namespace

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "plot/SampledSurface.h"

namespace {

PlotParameters A(double value)
{
    PlotParameters parameters;
    parameters.count = 1;
    parameters.entries[0] = {'a', value, -5, 5};
    return parameters;
}

void ExpectSameHeights(const SampledSurface& actual, const SampledSurface& expected, const std::string& what)
{
    ASSERT_EQ(actual.Rows(), expected.Rows()) << what;
    ASSERT_EQ(actual.Cols(), expected.Cols()) << what;
    for (int r = 0; r <= actual.Rows(); ++r)
        for (int c = 0; c <= actual.Cols(); ++c)
            ASSERT_EQ(std::memcmp(&actual.Heights()[r][c], &expected.Heights()[r][c], sizeof(float)), 0)
                << what << " at row " << r << ", column " << c;
    EXPECT_EQ(actual.Least(), expected.Least()) << what;
    EXPECT_EQ(actual.Greatest(), expected.Greatest()) << what;
}

// One surface kept across values, as a slider's steps keep it: each value's heights are those of the
// formula with the value written in, sampled afresh, over the fixed grid and over a domain.
TEST(SampledParameters, ANewValueIsSampledAgainAsIfWrittenIn)
{
    const std::optional<PlotDomain> domains[] = {std::nullopt, PlotDomain{-2, 3, -1, 1, 57, 300}};
    for (const std::optional<PlotDomain>& domain : domains) {
        SampledSurface kept;
        for (const char* value : {"0.5", "2", "0.5", "(0-3)", "0"}) {
            std::string text = "sin(a*x)*y+a";
            const double a = value[0] == '(' ? -3.0 : std::stod(value);
            kept.Sample(text.data(), domain, A(a));
            EXPECT_EQ(text, "sin(a*x)*y+a");
            std::string written = "sin(" + std::string(value) + "*x)*y+" + value;
            SampledSurface fresh;
            fresh.Sample(written.data(), domain);
            ExpectSameHeights(kept, fresh, std::string(value) + (domain ? " over a domain" : " over the fixed grid"));
        }
    }
}

// Letters are names only when declared: the same text without its parameter is no formula, and
// samples as one the check refuses, to zero heights, not to the last value's.
TEST(SampledParameters, TheLettersDeclaredArePartOfWhatWasSampled)
{
    SampledSurface kept;
    std::string text = "a+1";
    kept.Sample(text.data(), std::nullopt, A(2));
    EXPECT_EQ(kept.Height(5, 5), 3 * SampledSurface::kScale);
    text = "a+1";
    kept.Sample(text.data(), std::nullopt, {});
    SampledSurface undeclared;
    std::string again = "a+1";
    undeclared.Sample(again.data(), std::nullopt, {});
    ExpectSameHeights(kept, undeclared, "undeclared");
    EXPECT_NE(kept.Height(5, 5), 3 * SampledSurface::kScale);
}

} // namespace

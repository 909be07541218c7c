#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "plot/CSurfacePlot.h"
#include "settings/PlotLimits.h"
#include "tests/support/RecordingDC.h"
#include "tests/support/SampledPlot.h"

// Whatever the memory the workspace is made in held before, a formula gives the same pixels: the
// drawing reads nothing that the constructor or an earlier step did not set.
TEST(SurfacePlotSample, DrawingReadsNoLeftoverMemory)
{
    using Storage = std::aligned_storage_t<sizeof(CSurfacePlot), alignof(CSurfacePlot)>;
    for (int hidden : {0, 1}) {
        std::vector<RecordingDC::Pixel> drawn[2];
        const unsigned char leftovers[2] = {0x00, 0xA5};
        for (int i = 0; i < 2; ++i) {
            const auto storage = std::make_unique<Storage>();
            std::memset(static_cast<void*>(storage.get()), leftovers[i], sizeof(Storage));
            CSurfacePlot* plot = new (storage.get()) CSurfacePlot;
            char formula[] = "(sin(x)+cos(y))/60";
            plot->Sample(formula);
            RecordingDC dc;
            plot->Project(0, 0, 800, 600, 30, 50);
            plot->DrawMesh(&dc, hidden, 1, 0);
            drawn[i] = dc.Pixels();
            plot->~CSurfacePlot();
        }
        EXPECT_GT(drawn[0].size(), 10000u) << "hidden " << hidden;
        EXPECT_EQ(drawn[0], drawn[1]) << "hidden " << hidden;
    }
}

TEST(SurfacePlotSample, XRunsAlongTheColumns)
{
    const auto plot = Sampled("x");
    for (int r = 0; r <= 32; ++r) {
        EXPECT_EQ(plot->Surface().Heights()[r][0], -10880.0f) << "row " << r;
        EXPECT_EQ(plot->Surface().Heights()[r][17], 0.0f) << "row " << r;
        EXPECT_EQ(plot->Surface().Heights()[r][34], 10880.0f) << "row " << r;
        // Column 1, the first drawn, lies at x = -10.
        EXPECT_EQ(plot->Surface().Heights()[r][1], -10240.0f) << "row " << r;
    }
    // Column 0 is never drawn but counts for the range.
    EXPECT_EQ(plot->Surface().Least(), -10880.0f);
    EXPECT_EQ(plot->Surface().Greatest(), 10880.0f);
}

TEST(SurfacePlotSample, YRunsAlongTheRowsInSinglePrecisionSteps)
{
    const auto plot = Sampled("y");
    for (int c = 0; c <= 34; ++c) {
        EXPECT_EQ(plot->Surface().Heights()[0][c], -9637.6474609375f) << "column " << c;
        EXPECT_EQ(plot->Surface().Heights()[16][c], 0.0f) << "column " << c;
        EXPECT_EQ(plot->Surface().Heights()[32][c], 9637.6474609375f) << "column " << c;
    }
}

// Over a domain only the drawn points are sampled: row 0 and column 0 hold nothing.
TEST(SurfacePlotSample, UnsampledCellsAreZero)
{
    auto plot = std::make_unique<CSurfacePlot>();
    char formula[] = "3";
    plot->Sample(formula, PlotDomain{-1, 1, -1, 1, 5, 4});
    for (int c = 0; c <= 5; ++c)
        EXPECT_EQ(plot->Surface().Heights()[0][c], 0.0f) << "column " << c;
    for (int r = 0; r <= 4; ++r)
        EXPECT_EQ(plot->Surface().Heights()[r][0], 0.0f) << "row " << r;
    EXPECT_EQ(plot->Surface().Heights()[4][5], 3072.0f);
}

// A flat surface gets a range of one; the true heights, whatever their size, bound the range.
TEST(SurfacePlotSample, RangeIsTheTrueLeastAndGreatestHeight)
{
    struct Case
    {
        const char* formula;
        float least;
        float greatest;
    };
    const Case cases[] = {
        {"3", 3072.0f, 3073.0f},
        {"1000", 1024000.0f, 1024001.0f},
        {"0-1000", -1024000.0f, -1023999.0f},
        {"x+2000", (2000 - 10.625f) * 1024, (2000 + 10.625f) * 1024},
        {"x-2000", (-2000 - 10.625f) * 1024, (-2000 + 10.625f) * 1024},
        {"x*100000", -10.625f * 1024 * 100000, 10.625f * 1024 * 100000},
    };
    for (const Case& c : cases) {
        const auto plot = Sampled(c.formula);
        EXPECT_EQ(plot->Surface().Least(), c.least) << c.formula;
        EXPECT_EQ(plot->Surface().Greatest(), c.greatest) << c.formula;
    }
}

// A height that is not a number is left out of the range, wherever it lies: asn(x/10) is NaN in the
// fixed grid's column 0 and column 34, beyond x = 10, and its range is that of the columns between.
TEST(SurfacePlotSample, NotANumberIsLeftOutOfTheRange)
{
    const auto plot = Sampled("asn(x/10)");
    EXPECT_TRUE(std::isnan(plot->Surface().Heights()[0][0]));
    EXPECT_TRUE(std::isnan(plot->Surface().Heights()[5][34]));
    EXPECT_EQ(plot->Surface().Least(), static_cast<float>(std::asin(-1.0) * 1024));
    EXPECT_EQ(plot->Surface().Greatest(), static_cast<float>(std::asin(1.0) * 1024));
}

// Over a domain the NaNs lie round the hemisphere, the last column among them: its range is still
// from its rim to its top, 1 at the domain's middle point.
TEST(SurfacePlotSample, NotANumberAtTheDomainsEndLeavesTheRangeWhole)
{
    auto plot = std::make_unique<CSurfacePlot>();
    char formula[91] = "sqrt(1-x*x-y*y)";
    plot->Sample(formula, PlotDomain{-1.2, 1.2, -1.2, 1.2, 25, 25});
    EXPECT_TRUE(std::isnan(plot->Surface().Height(25, 25)));
    EXPECT_EQ(plot->Surface().Greatest(), 1024.0f);
    EXPECT_GE(plot->Surface().Least(), 0.0f);
    EXPECT_LT(plot->Surface().Least(), 400.0f);
}

// Without a finite height the range is no number.
TEST(SurfacePlotSample, NoFiniteHeightLeavesNoRange)
{
    const auto plot = Sampled("sqrt(-1-x*x)");
    EXPECT_TRUE(std::isnan(plot->Surface().Least()));
}

TEST(SurfacePlotSample, NormalisesTheCallersFormula)
{
    auto plot = std::make_unique<CSurfacePlot>();
    char formula[91] = "SIN(X) + Cos( Y )";
    plot->Sample(formula);
    EXPECT_STREQ(formula, "sin(x)+cos(y)");
}

// A formula the plot command accepts is evaluated a grid at a time; a text it would refuse, such as
// one padded with blanks past a window's length, point by point. Both give every height and the
// range bit for bit, NaNs and divisions by zero included, over the fixed grid and over domains
// wider than one band of the grid's evaluation.
TEST(SurfacePlotSample, GridAtATimeGivesThePointByPointHeights)
{
    const char* const formulas[] = {
        "(sin(x)+cos(y))/60", "exponencial(-(x*x+y*y)/20)*seno(x*y)", "asn(x/10)+acs(y/3)", "1/(x*y)",
        "x^y", "tan(x)/(y-1)", "-x*3+y/2-1", "7", "",
    };
    const std::optional<PlotDomain> domains[] = {
        std::nullopt,
        PlotDomain{-3, 3, -2, 2, 7, 5},
        PlotDomain{-1, 1, 0.5, 40, 300, 200},
    };
    for (const char* text : formulas) {
        for (const auto& domain : domains) {
            std::string batch = text;
            std::string pointwise = text + std::string(kMaxFormulaChars + 10, ' ');
            auto a = std::make_unique<CSurfacePlot>();
            auto b = std::make_unique<CSurfacePlot>();
            a->Sample(batch.data(), domain);
            b->Sample(pointwise.data(), domain);
            const std::string where = std::string(text) + (domain ? " over a domain" : " over the fixed grid");
            EXPECT_EQ(std::strcmp(batch.c_str(), pointwise.c_str()), 0) << where;
            ASSERT_EQ(a->Surface().Rows(), b->Surface().Rows());
            ASSERT_EQ(a->Surface().Cols(), b->Surface().Cols());
            const float ranges[4] = {a->Surface().Least(), b->Surface().Least(), a->Surface().Greatest(),
                                     b->Surface().Greatest()};
            EXPECT_EQ(std::memcmp(&ranges[0], &ranges[1], sizeof(float)), 0) << where;
            EXPECT_EQ(std::memcmp(&ranges[2], &ranges[3], sizeof(float)), 0) << where;
            int differing = 0;
            for (int r = 0; r <= a->Surface().Rows(); ++r)
                for (int c = 0; c <= a->Surface().Cols(); ++c) {
                    const float u = a->Surface().Heights()[r][c], v = b->Surface().Heights()[r][c];
                    differing += !(std::isnan(u) && std::isnan(v)) && std::memcmp(&u, &v, sizeof u) != 0;
                }
            EXPECT_EQ(differing, 0) << where;
        }
    }
}

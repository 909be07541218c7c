// quelt-render's --xrange, --yrange and --mesh read and laid over settings, without running the
// program.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plot/CSurfacePlot.h"
#include "tools/RenderOptions.h"

namespace {

struct Parsed
{
    bool ok;
    RenderOptions options;
    std::string error;
};

Parsed Parse(const std::vector<std::string>& arguments)
{
    Parsed parsed;
    parsed.ok = ParseRenderOptions(arguments, parsed.options, parsed.error);
    return parsed;
}

// What the settings hold after the options are laid over them.
std::optional<PlotDomain> DomainAfter(const std::vector<std::string>& arguments,
                                      const std::optional<PlotDomain>& before = std::nullopt)
{
    const Parsed parsed = Parse(arguments);
    EXPECT_TRUE(parsed.ok) << parsed.error;
    PlotSettings settings;
    settings.domain = before;
    std::string error;
    EXPECT_TRUE(ApplyRenderOptions(parsed.options, settings, error)) << error;
    return settings.domain;
}

} // namespace

TEST(RenderOptionsDomain, RangesAndMeshAreRead)
{
    const PlotDomain fixed = DefaultPlotDomain();
    const struct {
        std::vector<std::string> arguments;
        PlotDomain domain;
    } cases[] = {
        {{"--xrange", "-3:3"}, {-3, 3, fixed.yFrom, fixed.yTo, fixed.cols, fixed.rows}},
        {{"--xrange=-3:3"}, {-3, 3, fixed.yFrom, fixed.yTo, fixed.cols, fixed.rows}},
        {{"--yrange", "-2.5:+1e1"}, {fixed.xFrom, fixed.xTo, -2.5, 10, fixed.cols, fixed.rows}},
        {{"--yrange", "-1000000:1000000"}, {fixed.xFrom, fixed.xTo, -1e6, 1e6, fixed.cols, fixed.rows}},
        {{"--mesh", "200x100"}, {fixed.xFrom, fixed.xTo, fixed.yFrom, fixed.yTo, 200, 100}},
        {{"--mesh", "2X1000"}, {fixed.xFrom, fixed.xTo, fixed.yFrom, fixed.yTo, 2, 1000}},
        {{"--mesh", "34x32", "--xrange", "0:.5", "--yrange", "-0.5:0"}, {0, 0.5, -0.5, 0, 34, 32}},
        // The last of an option given twice counts.
        {{"--xrange", "-3:3", "--xrange", "1:2"}, {1, 2, fixed.yFrom, fixed.yTo, fixed.cols, fixed.rows}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        const std::optional<PlotDomain> domain = DomainAfter(c.arguments);
        ASSERT_TRUE(domain.has_value());
        EXPECT_EQ(*domain, c.domain);
    }
}

// Without any of them the settings keep what they had: no domain stays none, a file's stays its own;
// with one, the parts not given come from the file's domain.
TEST(RenderOptionsDomain, PartsNotGivenAreKept)
{
    EXPECT_FALSE(DomainAfter({"--rotation", "30", "--size", "10x10"}).has_value());
    const PlotDomain file{-1, 1, -2, 2, 10, 20};
    EXPECT_EQ(DomainAfter({"--rotation", "30"}, file), file);
    EXPECT_EQ(DomainAfter({"--mesh", "5x6"}, file), (PlotDomain{-1, 1, -2, 2, 5, 6}));
    EXPECT_EQ(DomainAfter({"--yrange", "0:1"}, file), (PlotDomain{-1, 1, 0, 1, 10, 20}));
    // The fixed grid's own values, given, still choose a domain: the same points, drawn as one.
    EXPECT_EQ(DomainAfter({"--mesh", "34x32"}), DefaultPlotDomain());
}

TEST(RenderOptionsDomain, BadValuesAreRefusedWithTheirLimit)
{
    const std::string form = "se escribe DESDE:HASTA con números, por ejemplo -3:3";
    const std::string limits = "deben estar entre -1000000 y 1000000";
    const std::string span = "HASTA debe ser mayor que DESDE, al menos en 0.000001 veces";
    const std::string mesh = "la malla se escribe COLUMNASxFILAS, de 2x2 a 1000x1000 puntos";
    const struct {
        std::vector<std::string> arguments;
        std::string message;
    } cases[] = {
        {{"--xrange", "3"}, form},
        {{"--xrange", ""}, form},
        {{"--xrange", ":"}, form},
        {{"--xrange", "-3:"}, form},
        {{"--xrange", ":3"}, form},
        {{"--xrange", "-3:3:1"}, form},
        {{"--xrange", "-3,5:3"}, form},
        {{"--xrange", "-3:3 "}, form},
        {{"--xrange", " -3:3"}, form},
        {{"--xrange", "++3:4"}, form},
        {{"--yrange", "nan:1"}, form},
        {{"--yrange", "-inf:1"}, form},
        {{"--yrange", "0x10:20"}, form},
        {{"--xrange", "-1000001:0"}, limits},
        {{"--yrange", "0:1e7"}, limits},
        {{"--yrange", "0:1e999"}, limits},
        {{"--xrange", "3:-3"}, span},
        {{"--xrange", "1:1"}, span},
        {{"--yrange", "1000:1000.0001"}, span},
        {{"--mesh", "1x10"}, mesh},
        {{"--mesh", "10x1001"}, mesh},
        {{"--mesh", "0x0"}, mesh},
        {{"--mesh", "-5x10"}, mesh},
        {{"--mesh", "10"}, mesh},
        {{"--mesh", "10x10x"}, mesh},
        {{"--mesh", "10x"}, mesh},
        {{"--mesh", "99999999999x10"}, mesh},
        {{"--xrange"}, "falta el valor de la opción --xrange."},
        {{"--mesh"}, "falta el valor de la opción --mesh."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        const Parsed parsed = Parse(c.arguments);
        EXPECT_FALSE(parsed.ok);
        EXPECT_NE(parsed.error.find(c.message), std::string::npos) << parsed.error;
        // The value given is named, so the user sees which one.
        if (c.arguments.size() == 2) {
            EXPECT_NE(parsed.error.find("«" + c.arguments[1] + "»"), std::string::npos) << parsed.error;
        }
    }
}

// The options' sweep of every rotation over a domain reads as it does without one.
TEST(RenderOptionsDomain, SweepOverADomain)
{
    const Parsed parsed = Parse({"--xrange", "-3:3", "--mesh", "60x60", "--sweep", "rotation", "0:359:1"});
    ASSERT_TRUE(parsed.ok) << parsed.error;
    ASSERT_TRUE(parsed.options.sweep.has_value());
    EXPECT_EQ(parsed.options.sweep->Angles().size(), 360u);
}

// --zrange takes a range in order or "auto", and lays it over the settings' own; without it they keep
// theirs. A range alone chooses no domain: the picture takes the fixed grid's as one.
TEST(RenderOptionsDomain, ZRangeIsReadAndLaidOver)
{
    const struct {
        std::vector<std::string> arguments;
        PlotZRange before;
        PlotZRange after;
    } cases[] = {
        {{"--zrange", "-1:1"}, {}, {ZRangeChoice::Given, -1, 1}},
        {{"--zrange", "-2.5:+1e1"}, {}, {ZRangeChoice::Given, -2.5, 10}},
        {{"--zrange", "auto"}, {ZRangeChoice::Given, 0, 1}, {ZRangeChoice::Trimmed, 0, 0}},
        {{"--zrange", "1000:1000.0001"}, {}, {ZRangeChoice::Given, 1000, 1000.0001}},
        {{"--rotation", "30"}, {ZRangeChoice::Given, -3, 4}, {ZRangeChoice::Given, -3, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        const Parsed parsed = Parse(c.arguments);
        ASSERT_TRUE(parsed.ok) << parsed.error;
        PlotSettings settings;
        settings.zRange = c.before;
        std::string error;
        ASSERT_TRUE(ApplyRenderOptions(parsed.options, settings, error)) << error;
        EXPECT_EQ(settings.zRange, c.after);
        EXPECT_FALSE(settings.domain.has_value());
    }
}

TEST(RenderOptionsDomain, BadZRangesAreRefused)
{
    const std::string form = "se escribe DESDE:HASTA con números";
    const std::string limits = "deben estar entre -1000000 y 1000000";
    const std::string order = "HASTA debe ser mayor que DESDE:";
    const struct {
        std::string value;
        std::string message;
    } cases[] = {
        {"1", form}, {"", form}, {"-1:", form}, {":1", form}, {"nan:1", form}, {"Auto", form},
        {"-1000001:0", limits}, {"0:1e999", limits}, {"1:1", order}, {"2:-2", order},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        const Parsed parsed = Parse({"--zrange", c.value});
        EXPECT_FALSE(parsed.ok);
        EXPECT_NE(parsed.error.find(c.message), std::string::npos) << parsed.error;
        EXPECT_NE(parsed.error.find("--zrange"), std::string::npos) << parsed.error;
        EXPECT_NE(parsed.error.find("«" + c.value + "»"), std::string::npos) << parsed.error;
    }
}

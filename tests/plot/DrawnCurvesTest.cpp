// Level curves and light as a picture draws them: a curve behind a bump does not show through it,
// with a fill or with hidden lines; the base's curves lie only where the surface leaves the floor
// seen; the levels are the z axis's numbers; a lit flat surface is one colour, the two sides of a
// ridge differ, and the formula's units change no colour.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "device/RasterDC.h"
#include "plot/CSurfacePlot.h"
#include "plot/PlotPicture.h"

namespace {

constexpr COLORREF kBackground = RGB(0, 0, 40);

PlotSettings Settings(const char* formula, const PlotDomain& domain, int rotation, int inclination)
{
    PlotSettings settings;
    SetFormula(settings, formula);
    settings.domain = domain;
    settings.rotation = rotation;
    settings.inclination = inclination;
    settings.background = kBackground;
    return settings;
}

std::unique_ptr<RasterDC> Draw(const PlotSettings& settings, int width = 400, int height = 300)
{
    auto dc = std::make_unique<RasterDC>(width, height);
    DrawPlotPicture(*dc, PlotRequest{settings, PlotFrame{LabelCorner::None, CSize{width, height}}});
    return dc;
}

struct Pixel
{
    int x;
    int y;
};

// The pixels where two pictures of one size differ.
std::vector<Pixel> Differing(const RasterDC& a, const RasterDC& b)
{
    std::vector<Pixel> differing;
    for (int y = 0; y < a.Buffer().Height(); ++y)
        for (int x = 0; x < a.Buffer().Width(); ++x)
            if (a.Buffer().Pixel(x, y) != b.Buffer().Pixel(x, y))
                differing.push_back({x, y});
    return differing;
}

std::set<std::uint32_t> Colours(const RasterDC& dc)
{
    std::set<std::uint32_t> colours;
    for (int y = 0; y < dc.Buffer().Height(); ++y)
        for (int x = 0; x < dc.Buffer().Width(); ++x)
            if (dc.Buffer().Pixel(x, y) != PixelOf(kBackground))
                colours.insert(dc.Buffer().Pixel(x, y));
    return colours;
}

} // namespace

// A bump seen low from the front, and its curve at half its height: the curve's front arc shows
// below the peak, its back arc lies behind the peak. Around the arc's lowest point on the screen,
// the curve's pixels are those of the front arc only, a few rows deep; drawn without hiding, the
// back arc would show some 12 rows higher.
TEST(DrawnCurves, ACurveBehindABumpDoesNotShowThroughIt)
{
    for (const bool fill : {true, false}) {
        PlotSettings settings = Settings("exp(-(x*x+y*y))", PlotDomain{-3, 3, -3, 3, 61, 61}, 20, 15);
        settings.fill = fill;
        settings.lines = false;
        settings.hidden = 1;
        settings.levelColour = 0;
        settings.lineColour = RGB(250, 250, 250);
        settings.contourLevels = 1; // 0.5
        const auto without = Draw(settings);
        settings.contours = ContourPlacement::Surface;
        const auto with = Draw(settings);
        const std::vector<Pixel> curve = Differing(*with, *without);
        ASSERT_GT(curve.size(), 50u) << (fill ? "fill" : "hidden lines");
        const Pixel lowest = *std::max_element(curve.begin(), curve.end(),
                                               [](const Pixel& a, const Pixel& b) { return a.y < b.y; });
        int highest = INT_MAX;
        int inBand = 0;
        for (const Pixel& p : curve)
            if (std::abs(p.x - lowest.x) <= 6) {
                highest = std::min(highest, p.y);
                ++inBand;
            }
        EXPECT_GT(inBand, 4) << (fill ? "fill" : "hidden lines");
        EXPECT_GE(highest, lowest.y - 4) << (fill ? "fill" : "hidden lines");
    }
}

// The base's curves are drawn before the fill: every pixel they change is one the fill leaves as
// background, and there are such pixels below a pit's raised front edge.
TEST(DrawnCurves, TheFillCoversTheBasesCurves)
{
    PlotSettings settings = Settings("-exp(-(x*x+y*y)/2)", PlotDomain{-3, 3, -3, 3, 40, 40}, 30, 30);
    settings.fill = true;
    settings.lines = false;
    const auto without = Draw(settings);
    settings.contours = ContourPlacement::Base;
    const auto with = Draw(settings);
    const std::vector<Pixel> curve = Differing(*with, *without);
    ASSERT_GT(curve.size(), 100u);
    for (const Pixel& p : curve)
        ASSERT_EQ(without->Buffer().Pixel(p.x, p.y), PixelOf(kBackground)) << p.x << ", " << p.y;
}

// With axes, the curves are at the numbers the z axis shows; without, at the same rule's round
// values; or at a count of round values.
TEST(DrawnCurves, LevelsAreTheZAxissNumbers)
{
    const struct
    {
        bool axes;
        int levels;
        std::vector<double> expected;
    } cases[] = {
        // The z axis of this picture reads -2, -1.5, ... 2.
        {true, 0, {-2, -1.5, -1, -0.5, 0, 0.5, 1, 1.5, 2}},
        // Without axes, the same rule over the box's height on the screen chooses whole steps here.
        {false, 0, {-2, -1, 0, 1, 2}},
        {true, 4, {-1, 0, 1}},
    };
    for (const auto& c : cases) {
        PlotSettings settings = Settings("x+y", PlotDomain{-1, 1, -1, 1, 20, 20}, 45, 30);
        settings.axes = c.axes;
        settings.contours = ContourPlacement::Base;
        settings.contourLevels = c.levels;
        RasterDC dc(640, 480);
        CSurfacePlot workspace;
        DrawPlotPicture(dc, PlotRequest{settings, PlotFrame{LabelCorner::None, CSize{640, 480}}}, workspace);
        std::vector<double> levels;
        for (double sampled : workspace.Curves().Levels())
            levels.push_back(sampled / SampledSurface::kScale);
        // The ends of the range are no level: no point lies below the lowest, none above the highest
        // is crossed to.
        std::vector<double> expected;
        for (double v : c.expected)
            if (v > -2 && v < 2)
                expected.push_back(v);
        std::vector<double> inside;
        for (double v : levels)
            if (v > -2 && v < 2)
                inside.push_back(v);
        EXPECT_EQ(inside, expected) << c.axes << " " << c.levels;
    }
}

// A level surface lit is one colour, and not the colour it has unlit.
TEST(DrawnLight, AFlatSurfaceIsOneColour)
{
    PlotSettings settings = Settings("1", PlotDomain{-1, 1, -1, 1, 30, 30}, 30, 40);
    settings.fill = true;
    settings.lines = false;
    const std::set<std::uint32_t> unlit = Colours(*Draw(settings));
    settings.shade = true;
    const std::set<std::uint32_t> lit = Colours(*Draw(settings));
    ASSERT_EQ(unlit.size(), 1u);
    ASSERT_EQ(lit.size(), 1u);
    EXPECT_NE(*lit.begin(), *unlit.begin());
}

// A ridge along y with its crest on a mesh line: each band of the scale has one colour unlit, and
// lit one on each side.
TEST(DrawnLight, TheTwoSidesOfARidgeDiffer)
{
    PlotSettings settings = Settings("-abs(x)", PlotDomain{-1, 1, -1, 1, 21, 21}, 30, 40);
    settings.fill = true;
    settings.lines = false;
    const std::set<std::uint32_t> unlit = Colours(*Draw(settings));
    settings.shade = true;
    const std::set<std::uint32_t> lit = Colours(*Draw(settings));
    ASSERT_GE(unlit.size(), 4u);
    EXPECT_EQ(lit.size(), 2 * unlit.size());
}

// The light is the box's, whatever the formula's units.
TEST(DrawnLight, TheFormulasUnitsChangeNoColour)
{
    PlotSettings settings = Settings("x*y/20", PlotDomain{-10, 10, -10, 10, 30, 30}, 60, 35);
    settings.fill = true;
    settings.lines = false;
    settings.shade = true;
    const auto large = Draw(settings);
    settings = Settings("x*y", PlotDomain{-1, 1, -1, 1, 30, 30}, 60, 35);
    settings.fill = true;
    settings.lines = false;
    settings.shade = true;
    const auto small = Draw(settings);
    EXPECT_EQ(Differing(*large, *small).size(), 0u);
    settings.shade = false;
    EXPECT_NE(Colours(*small), Colours(*Draw(settings)));
}

// A workspace kept across a new z range lights and places the curves in the new box, as a fresh one.
TEST(DrawnLight, ANewZRangeIsDrawnAsInAFreshWorkspace)
{
    PlotSettings settings = Settings("x*y", PlotDomain{-1, 1, -1, 1, 20, 20}, 45, 30);
    settings.fill = true;
    settings.shade = true;
    settings.contours = ContourPlacement::Surface;
    const PlotFrame frame{LabelCorner::None, CSize{320, 240}};
    CSurfacePlot kept;
    RasterDC first(320, 240);
    DrawPlotPicture(first, PlotRequest{settings, frame}, kept);
    settings.zRange = PlotZRange{ZRangeChoice::Given, -0.5, 0.5};
    RasterDC again(320, 240);
    DrawPlotPicture(again, PlotRequest{settings, frame}, kept);
    RasterDC fresh(320, 240);
    DrawPlotPicture(fresh, PlotRequest{settings, frame});
    int differ = 0;
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x)
            differ += again.Buffer().Pixel(x, y) != fresh.Buffer().Pixel(x, y) ? 1 : 0;
    EXPECT_EQ(differ, 0);
}

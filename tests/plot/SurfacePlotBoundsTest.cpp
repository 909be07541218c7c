#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "device/RasterDC.h"
#include "plot/CSurfacePlot.h"
#include "plot/PlotPicture.h"
#include "plot/ScreenInt.h"
#include "tests/support/BufferPixels.h"
#include "tests/support/NullDC.h"
#include "tests/support/RecordingDC.h"

namespace {

using Pixel = RecordingDC::Pixel;

// Counts pixels and notes any that fall outside the device.
class CountingDC : public NullDC
{
public:
    CountingDC(int width, int height) : m_width(width), m_height(height) {}
    COLORREF SetPixel(int x, int y, COLORREF colour) override
    {
        ++pixels;
        if (x < 0 || y < 0 || x >= m_width || y >= m_height)
            ++outside;
        return colour;
    }
    CRect GetClipBox() const override { return CRect{0, 0, m_width, m_height}; }

    long long pixels = 0;
    long long outside = 0;

private:
    int m_width;
    int m_height;
};

} // namespace

TEST(SurfacePlotBounds, ScreenValuesTruncateAndSaturate)
{
    const double inf = std::numeric_limits<double>::infinity();
    const struct
    {
        double value;
        int expected;
    } cases[] = {
        {1.9, 1},
        {-1.9, -1},
        {-0.9, 0},
        {799.99997615814, 799},
        {2147483647.9, INT_MAX},
        {-2147483648.9, INT_MIN},
        {3e9, INT_MAX},
        {-3e9, INT_MIN},
        {1e300, INT_MAX},
        {inf, 0},
        {-inf, 0},
        {std::nan(""), 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TruncateToScreenInt(c.value), c.expected) << c.value;
}

// Far to the right of column 1900 the hidden lines come out as they do near the left edge, shifted.
// The comparison starts clear of column 0, which alone keeps its horizons into the last pass.
TEST(SurfacePlotBounds, HiddenLinesOnWideWindows)
{
    const struct
    {
        int width;
        int left;
        float rotation;
    } cases[] = {{2560, 1700, 0}, {3840, 3000, 0}, {7680, 6880, 0}, {3840, 2600, 30}};
    for (const auto& c : cases) {
        auto plot = std::make_unique<CSurfacePlot>();
        char formula[91] = "(sin(x)+cos(y))/60";
        plot->Sample(formula);

        RecordingDC nearOrigin(CRect{0, 0, 820, 600});
        plot->Project(10, 0, 810, 600, c.rotation, 45);
        plot->DrawMesh(&nearOrigin, 1, 1, 0);
        std::vector<Pixel> expected = nearOrigin.Pixels();
        for (Pixel& p : expected)
            p.x += c.left - 10;

        RecordingDC wide(CRect{0, 0, c.width, 600});
        plot->Project(c.left, 0, c.left + 800, 600, c.rotation, 45);
        plot->DrawMesh(&wide, 1, 1, 0);
        EXPECT_EQ(wide.Pixels(), expected) << c.width << " " << c.rotation;
    }
}

// Far below row 3000 the hidden lines come out as they do near the top, shifted: a fresh column
// shows its first visit at any height.
TEST(SurfacePlotBounds, HiddenLinesOnTallWindows)
{
    const struct
    {
        int height;
        int top;
        float rotation;
    } cases[] = {{4000, 2990, 45}, {4320, 3300, 0}, {4320, 2000, 30}, {4320, 3100, 210}};
    for (const auto& c : cases) {
        auto plot = std::make_unique<CSurfacePlot>();
        char formula[91] = "(sin(x)+cos(y))/60";
        plot->Sample(formula);

        RecordingDC nearTop(CRect{0, 0, 800, 1020});
        plot->Project(0, 10, 800, 1010, c.rotation, 45);
        plot->DrawMesh(&nearTop, 1, 1, 0);
        std::vector<Pixel> expected = nearTop.Pixels();
        for (Pixel& p : expected)
            p.y += c.top - 10;
        ASSERT_GT(expected.size(), 10000u);

        RecordingDC tall(CRect{0, 0, 800, c.height});
        plot->Project(0, c.top, 800, c.top + 1000, c.rotation, 45);
        plot->DrawMesh(&tall, 1, 1, 0);
        EXPECT_EQ(tall.Pixels(), expected) << c.height << " " << c.top << " " << c.rotation;
    }
}

// Any settings finish, and nothing is drawn outside the device.
TEST(SurfacePlotBounds, DegenerateSettingsFinishWithinTheDevice)
{
    const std::int32_t intMax = INT_MAX;
    const std::int32_t intMin = INT_MIN;
    const struct
    {
        const char* formula;
        std::int32_t rotation;
        std::int32_t inclination;
        int width;
        int height;
    } cases[] = {
        {"(sin(x)+cos(y))/60", 90, 90, 800, 600},
        {"(sin(x)+cos(y))/60", 90, 90, 7680, 4320},
        {"(sin(x)+cos(y))/60", intMax, intMin, 7680, 4320},
        {"(sin(x)+cos(y))/60", intMin, intMax, 1920, 1080},
        {"(sin(x)+cos(y))/60", -45, 400, 800, 600},
        {"(sin(x)+cos(y))/60", 1000000000, -1000000000, 800, 600},
        {"(sin(x)+cos(y))/60", 45, 45, 0, 0},
        {"(sin(x)+cos(y))/60", 45, 45, 1, 1},
        {"(sin(x)+cos(y))/60", 45, 45, 7680, 4320},
        {"(sin(x)+cos(y))/60", 180, 270, 7680, 4320},
        {"exp(x*100)", 45, 45, 800, 600},
        {"x^300", 45, 45, 800, 600},
        {"asn(x)", 45, 45, 800, 600},
        {"asn(x)+asn(y)", 90, 90, 800, 600},
        {"1/0", 45, 45, 800, 600},
        {"100000", 45, 45, 800, 600},
        {"x*100000000", 0, 90, 7680, 4320},
        {"", 45, 45, 800, 600},
    };
    for (const auto& c : cases)
        for (int hidden = 0; hidden <= 1; ++hidden) {
            PlotSettings settings;
            SetFormula(settings, c.formula);
            settings.rotation = c.rotation;
            settings.inclination = c.inclination;
            settings.hidden = static_cast<std::uint8_t>(hidden);
            settings.background = 0;
            settings.lineColour = 0xFFFFFF;
            CountingDC dc(c.width, c.height);
            DrawPlotPicture(dc, PlotRequest{settings, PlotFrame{LabelCorner::BottomRight, CSize{c.width, c.height}}});
            EXPECT_EQ(dc.outside, 0) << c.formula << " " << c.rotation << " " << c.inclination << " " << c.width;
        }
}

// A height that is not a number, an infinite one included, is drawn at level 0; the others keep the
// levels of the finite heights' range. exp(100 x) is finite as a float height (times 1024) only up to
// x = 0.625, column 18 of the fixed grid.
TEST(SurfacePlotBounds, InfiniteAndMissingHeightsGiveLevelZero)
{
    const struct
    {
        const char* formula;
        int topColumn; // where the greatest height lies, level 8; 0: none
    } cases[] = {{"exp(x*100)", 18}, {"asn(x)", 0}};
    for (const auto& c : cases) {
        auto plot = std::make_unique<CSurfacePlot>();
        char formula[91];
        std::strncpy(formula, c.formula, sizeof formula - 1);
        formula[sizeof formula - 1] = '\0';
        plot->Sample(formula);
        RecordingDC dc(CRect{0, 0, 0, 0});
        plot->Project(0, 0, 800, 600, 45, 45);
        plot->DrawMesh(&dc, 1, 1, 0);
        for (int r = 1; r <= 32; ++r)
            for (int col = 1; col <= 34; ++col) {
                const int level = plot->Mesh().Levels()[r][col];
                if (std::isnan(plot->Surface().Height(r, col))) {
                    EXPECT_EQ(level, 0) << c.formula << " at " << r << "," << col;
                } else if (col == c.topColumn) {
                    EXPECT_EQ(level, 8) << c.formula << " at " << r << "," << col;
                }
            }
    }
}

PlotSettings Over(const char* formula, const PlotDomain& domain)
{
    PlotSettings settings;
    SetFormula(settings, formula);
    settings.domain = domain;
    settings.rotation = 30;
    settings.inclination = 40;
    return settings;
}

std::vector<std::uint32_t> Pixels(const PlotSettings& settings)
{
    RasterDC dc(320, 240);
    DrawPlotPicture(dc, PlotRequest{settings, PlotFrame{LabelCorner::None, CSize{320, 240}}});
    return PixelsOf(dc.Buffer());
}

// An infinite height is no number: it is left out of the range, and drawn as a height that is not a
// number is. x^1000 over x = -2, -1, 0, 1 is infinite as a height at -2 only; the same heights with a
// NaN there (asn(-2)) give the same picture, wire or filled, with the axes and the colour bar of the
// finite heights.
TEST(SurfacePlotBounds, AnInfiniteHeightIsDrawnAsNoNumber)
{
    const PlotDomain domain{-2, 1, -1, 1, 4, 3};
    CSurfacePlot plot;
    char formula[kFormulaCapacity] = "x^1000";
    plot.Sample(formula, domain);
    EXPECT_EQ(plot.Surface().Least(), 0.0f);
    EXPECT_EQ(plot.Surface().Greatest(), 1024.0f);
    for (int r = 1; r <= 3; ++r) {
        EXPECT_TRUE(std::isnan(plot.Surface().Height(r, 1))) << r;
        EXPECT_EQ(plot.Surface().Height(r, 2), 1024.0f) << r;
    }

    for (const bool fill : {false, true}) {
        PlotSettings infinite = Over("x^1000", domain);
        PlotSettings missing = Over("x^1000+0*asn(x)", domain);
        for (PlotSettings* settings : {&infinite, &missing}) {
            settings->fill = fill;
            settings->axes = true;
            settings->hidden = 1;
        }
        EXPECT_TRUE(Pixels(infinite) == Pixels(missing)) << (fill ? "filled" : "wire");
    }
    // Heights infinite everywhere are drawn as heights of no number everywhere.
    EXPECT_TRUE(Pixels(Over("exp(1000)+x", domain)) == Pixels(Over("asn(2)+x", domain)));
}

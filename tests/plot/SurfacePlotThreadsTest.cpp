// The same heights, range and pixels whatever the number of threads: a drawing shared out in bands
// of rows and strips of columns must come out as the one-thread drawing, bit for bit, and a dense
// one is cut into strips.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "device/RasterDC.h"
#include "plot/CSurfacePlot.h"
#include "plot/PlotPicture.h"
#include "plot/ScreenStrips.h"
#include "tests/support/BufferPixels.h"
#include "tests/support/SharedWorkFor.h"

namespace {

constexpr int kThreads[] = {2, 3, 7};

std::vector<std::uint32_t> Picture(const PlotSettings& settings, int width, int height)
{
    RasterDC dc(width, height);
    DrawPlotPicture(dc, PlotRequest{settings, PlotFrame{LabelCorner::BottomRight, CSize{width, height}}});
    return PixelsOf(dc.Buffer());
}

// The first pixel that differs, for the message.
std::string FirstDifference(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b, int width)
{
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (a[i] != b[i])
            return "first at " + std::to_string(i % width) + "," + std::to_string(i / width);
    return a.size() == b.size() ? "none" : "sizes differ";
}

struct Sampling
{
    std::vector<float> heights;
    float min;
    float max;
};

Sampling SampleWith(int threads, const char* text, const PlotDomain& domain)
{
    const SharedWorkFor shared(threads, SharedWorkFor::Strips::AsLarge);
    auto plot = std::make_unique<CSurfacePlot>();
    char formula[kFormulaCapacity];
    std::strcpy(formula, text);
    plot->Sample(formula, domain);
    Sampling s{{}, plot->Surface().Least(), plot->Surface().Greatest()};
    for (int r = 1; r <= domain.rows; ++r)
        s.heights.insert(s.heights.end(), plot->Surface().Heights()[r] + 1, plot->Surface().Heights()[r] + 1 + domain.cols);
    return s;
}

bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Heights of many bands, NaN among them where the formula has none: bit for bit the one thread's,
// and so is the range, which is that of the finite heights wherever the NaNs lie.
TEST(SurfacePlotThreads, HeightsAndRangeAreTheOneThreadsBitForBit)
{
    // x and y run 0, 1, ... 999 exactly: 32 bands of 32 rows.
    const PlotDomain whole{0, 999, 0, 999, 1000, 1000};
    const PlotDomain negative{-999, 0, 0, 999, 1000, 1000};
    const float lnTop = static_cast<float>((std::log(999.0) + 999) * 1024);
    const struct
    {
        const char* formula;
        PlotDomain domain;
        float min;
        float max;
    } cases[] = {
        {"x+y", whole, 0.0f, 1998.0f * 1024},
        // ln(0) at column 1, the first taken, and at the last column: neither counts in the range.
        {"ln(x)+y", whole, 0.0f, lnTop},
        {"ln(-x)+y", negative, 0.0f, lnTop},
        {"exponencial(-(x*x+y*y)/20)*seno(x*y)", PlotDomain{-10.625, 10.625, -9.41, 9.41, 1000, 1000}, 0, 0},
        {"asn(x/5)*y", PlotDomain{-10, 10, -3, 3, 700, 300}, 0, 0},
        {"acs(y)+x*0", PlotDomain{-1, 1, -1.5, 1.5, 1000, 500}, 0, 0},
    };
    for (const auto& c : cases) {
        const Sampling one = SampleWith(1, c.formula, c.domain);
        if (c.max != 0) {
            EXPECT_TRUE(SameBits(one.min, c.min)) << c.formula << ": " << one.min << " against " << c.min;
            EXPECT_TRUE(SameBits(one.max, c.max)) << c.formula << ": " << one.max << " against " << c.max;
        }
        for (const int threads : kThreads) {
            const Sampling many = SampleWith(threads, c.formula, c.domain);
            ASSERT_EQ(many.heights.size(), one.heights.size());
            EXPECT_EQ(std::memcmp(many.heights.data(), one.heights.data(), one.heights.size() * sizeof(float)), 0)
                << c.formula << " at " << threads << " threads";
            EXPECT_TRUE(SameBits(many.min, one.min)) << c.formula << ": " << many.min << " against " << one.min;
            EXPECT_TRUE(SameBits(many.max, one.max)) << c.formula << ": " << many.max << " against " << one.max;
        }
    }
}

// A dense mesh on a raster device is drawn in strips on any number of threads, one included: strips
// that tile the columns, each at least 32 wide, their edges on multiples of 16 columns (a cache line
// of horizons), kStripsPerThread to a thread. A device that does not draw in strips, and a small
// mesh, take one strip.
TEST(SurfacePlotThreads, DenseMeshesAreCutIntoStripsOnAnyNumberOfThreads)
{
    PlotSettings settings;
    SetFormula(settings, "exponencial(-(x*x+y*y)/20)*seno(x*y)");
    settings.domain = PlotDomain{-10, 10, -10, 10, 300, 300};
    for (const int threads : {1, 2, 3, 7}) {
        const SharedWorkFor shared(threads, SharedWorkFor::Strips::AsLarge);
        RasterDC dc(1920, 1080);
        CSurfacePlot plot;
        DrawPlotPicture(dc, PlotRequest{settings, PlotFrame{LabelCorner::BottomRight, CSize{1920, 1080}}}, plot);
        const std::vector<SegmentDrawing::ScreenStrip> strips = DrawingStrips(dc, plot.Mesh(), 1920);
        EXPECT_EQ(strips.size(), static_cast<std::size_t>(8 * threads)) << threads << " threads";
        int left = 0;
        for (const SegmentDrawing::ScreenStrip& strip : strips) {
            EXPECT_EQ(strip.left, left);
            EXPECT_GE(strip.end - strip.left, 32);
            EXPECT_EQ(strip.left % 16, 0);
            left = strip.end;
        }
        EXPECT_EQ(left, 1920);

        class NoStrips : public RasterDC
        {
        public:
            NoStrips() : RasterDC(1920, 1080) {}
            bool DrawsInColumnStrips() const override { return false; }
        } whole;
        const std::vector<SegmentDrawing::ScreenStrip> one = DrawingStrips(whole, plot.Mesh(), 1920);
        ASSERT_EQ(one.size(), 1u);
        EXPECT_EQ(one[0].left, SegmentDrawing::kWholeScreen.left);
        EXPECT_EQ(one[0].end, SegmentDrawing::kWholeScreen.end);
    }
    const SharedWorkFor shared(3, SharedWorkFor::Strips::AsLarge);
    settings.domain = PlotDomain{-10, 10, -10, 10, 100, 100};
    RasterDC dc(1920, 1080);
    CSurfacePlot plot;
    DrawPlotPicture(dc, PlotRequest{settings, PlotFrame{LabelCorner::BottomRight, CSize{1920, 1080}}}, plot);
    EXPECT_EQ(DrawingStrips(dc, plot.Mesh(), 1920).size(), 1u);
}

// Random formulas, domains, meshes, angles, sizes and colours, each cut into strips of every width,
// against the one-thread picture. The seed is fixed: a failure names a case that can be drawn again.
TEST(SurfacePlotThreads, RandomPicturesAreTheOneThreadsByteForByte)
{
    const char* const formulas[] = {
        "(sin(x)+cos(y))/60", "exponencial(-(x*x+y*y)/20)", "X*Y/20", "x", "tan(x*y)", "1/(x-y)",
        "sinh(x)*cosh(y)/100", "abs(x)-abs(y)", "asn(x/10)+acs(y/10)", "0",
    };
    std::mt19937 random(20261217);
    auto any = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    auto anyReal = [&](double low, double high) { return std::uniform_real_distribution<double>(low, high)(random); };
    for (int i = 0; i < 60; ++i) {
        PlotSettings settings;
        SetFormula(settings, formulas[any(0, static_cast<int>(std::size(formulas)) - 1)]);
        settings.rotation = any(0, 359);
        settings.inclination = any(0, 90);
        settings.hidden = static_cast<std::uint8_t>(any(0, 1));
        settings.levelColour = static_cast<std::uint8_t>(any(0, 1));
        if (any(0, 3) != 0) {
            const double x0 = anyReal(-20, 20);
            const double y0 = anyReal(-20, 20);
            settings.domain =
                PlotDomain{x0, x0 + anyReal(0.5, 30), y0, y0 + anyReal(0.5, 30), any(2, 150), any(2, 150)};
        }
        // Filled, with and without lines, on either scale, now and then.
        settings.fill = any(0, 2) == 0;
        settings.lines = any(0, 1) == 1;
        settings.colourScale = any(0, 1) == 1 ? ColourScale::Viridis : ColourScale::Levels;
        // Narrow, wide and square pictures.
        const int width = any(0, 4) == 0 ? any(1, 40) : any(41, 900);
        const int height = any(0, 4) == 0 ? any(1, 40) : any(41, 700);
        // Now and then a z range, given or trimmed, that cuts the segments and cells.
        if (any(0, 2) == 0) {
            const double from = anyReal(-2, 0.5);
            settings.zRange = any(0, 3) == 0 ? PlotZRange{ZRangeChoice::Trimmed, 0, 0}
                                             : PlotZRange{ZRangeChoice::Given, from, from + anyReal(0.01, 2)};
        }
        const std::string what = "case " + std::to_string(i) + ": " + settings.formula + " rotation " +
                                 std::to_string(settings.rotation) + " inclination " +
                                 std::to_string(settings.inclination) + " hidden " +
                                 std::to_string(settings.hidden) + (settings.fill ? " filled " : " ") +
                                 (settings.zRange.choice != ZRangeChoice::All ? "cut " : "") +
                                 std::to_string(width) + "x" +
                                 std::to_string(height);
        std::vector<std::uint32_t> one;
        {
            const SharedWorkFor shared(1);
            one = Picture(settings, width, height);
        }
        for (const int threads : kThreads) {
            const SharedWorkFor shared(threads);
            const std::vector<std::uint32_t> many = Picture(settings, width, height);
            EXPECT_TRUE(many == one) << what << " at " << threads << " threads, " << FirstDifference(many, one, width);
        }
    }
}

// Rotation 0 puts the row segments of row 1 upright on column 0, where pass 4 meets the horizons
// pass 3 left: the strip holding column 0 must keep them too. Dense meshes on large pictures take
// the program's own limits.
TEST(SurfacePlotThreads, LargePicturesAndTheFirstColumnAreTheOneThreads)
{
    const struct
    {
        int rotation;
        int inclination;
        int points;
        int width;
        int height;
    } cases[] = {
        {0, 45, 40, 300, 200}, {0, 0, 200, 1920, 1080}, {0, 90, 300, 1000, 700},
        {33, 45, 400, 3840, 2160}, {300, 20, 250, 7680, 300}, {90, 90, 200, 800, 600},
    };
    for (const auto& c : cases) {
        for (const bool fill : {false, true}) {
            PlotSettings settings;
            SetFormula(settings, "exponencial(-(x*x+y*y)/20)*seno(x*y)");
            settings.hidden = 1;
            settings.fill = fill;
            settings.rotation = c.rotation;
            settings.inclination = c.inclination;
            settings.domain = PlotDomain{-10, 10, -10, 10, c.points, c.points};
            const std::string what = std::string(fill ? "filled, " : "") + "rotation " +
                                     std::to_string(c.rotation) + " inclination " + std::to_string(c.inclination) +
                                     " mesh " + std::to_string(c.points) + " " + std::to_string(c.width) + "x" +
                                     std::to_string(c.height);
            std::vector<std::uint32_t> one;
            {
                const SharedWorkFor shared(1, SharedWorkFor::Strips::AsLarge);
                one = Picture(settings, c.width, c.height);
            }
            for (const int threads : kThreads) {
                for (const auto strips : {SharedWorkFor::Strips::AsLarge, SharedWorkFor::Strips::Always}) {
                    const SharedWorkFor shared(threads, strips);
                    const std::vector<std::uint32_t> many = Picture(settings, c.width, c.height);
                    EXPECT_TRUE(many == one) << what << " at " << threads << " threads, "
                                             << FirstDifference(many, one, c.width);
                }
            }
        }
    }
}

} // namespace

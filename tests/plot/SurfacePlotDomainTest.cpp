#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "device/RasterDC.h"
#include "plot/CSurfacePlot.h"
#include "plot/PlotPicture.h"
#include "tests/support/StageAccess.h"
#include "tests/support/BufferPixels.h"
#include "tests/support/SampledPlot.h"

namespace {

// Counts the segments the line drawers announce.
class SegmentCountDC : public RasterDC
{
public:
    SegmentCountDC(int width, int height) : RasterDC(width, height) {}
    void BeginSegment(int, int, int, int) override { ++segments; }
    bool DrawsInColumnStrips() const override { return false; }
    long long segments = 0;
};

std::unique_ptr<CSurfacePlot> SampledOver(const char* text, const PlotDomain& domain)
{
    auto plot = std::make_unique<CSurfacePlot>();
    char formula[kFormulaCapacity];
    std::strcpy(formula, text);
    plot->Sample(formula, domain);
    return plot;
}

std::vector<std::uint32_t> Picture(const PlotSettings& settings, const std::optional<PlotDomain>& domain,
                                   CSurfacePlot* workspace = nullptr, int width = 400, int height = 300)
{
    RasterDC dc(width, height);
    PlotRequest request{settings, PlotFrame{LabelCorner::BottomRight, CSize{width, height}}};
    request.settings.domain = domain;
    if (workspace != nullptr)
        DrawPlotPicture(dc, request, *workspace);
    else
        DrawPlotPicture(dc, request);
    return PixelsOf(dc.Buffer());
}

PlotSettings Hidden(const char* formula, int rotation = 45)
{
    PlotSettings settings;
    SetFormula(settings, formula);
    settings.hidden = 1;
    settings.rotation = rotation;
    return settings;
}

} // namespace

// The default domain names the points the fixed grid draws: rows 1..32 and columns 1..34.
TEST(SurfacePlotDomain, TheDefaultDomainIsTheDrawnPartOfTheFixedGrid)
{
    const PlotDomain domain = DefaultPlotDomain();
    EXPECT_EQ(domain.cols, 34);
    EXPECT_EQ(domain.rows, 32);
    EXPECT_EQ(domain.xFrom, -10.0);
    EXPECT_EQ(domain.xTo, 10.625);
    EXPECT_EQ(domain.yFrom, -15 * static_cast<double>(static_cast<float>(20.0 / 34)));
    EXPECT_EQ(domain.yTo, 9.411765098571777);
    EXPECT_EQ(CheckPlotDomain(domain), PlotDomainFault::None);

    const auto x = Sampled("x");
    const auto y = Sampled("y");
    EXPECT_EQ(x->Surface().Heights()[5][1], static_cast<float>(domain.xFrom * 1024));
    EXPECT_EQ(x->Surface().Heights()[5][34], static_cast<float>(domain.xTo * 1024));
    EXPECT_EQ(y->Surface().Heights()[1][5], static_cast<float>(domain.yFrom * 1024));
    EXPECT_EQ(y->Surface().Heights()[32][5], static_cast<float>(domain.yTo * 1024));
}

// cols points from x from to x to and rows points from y from to y to, both ends exact, equally
// spaced; the heights' range is that of these points alone.
TEST(SurfacePlotDomain, TheMeshHasExactlyTheDomainsPoints)
{
    const auto x = SampledOver("x", PlotDomain{-1, 2, 5, 6, 4, 3});
    EXPECT_EQ(x->Surface().Cols(), 4);
    EXPECT_EQ(x->Surface().Rows(), 3);
    const float columns[] = {-1024, 0, 1024, 2048};
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 4; ++c)
            EXPECT_EQ(x->Surface().Heights()[r][c], columns[c - 1]) << r << "," << c;
    EXPECT_EQ(x->Surface().Least(), -1024.0f);
    EXPECT_EQ(x->Surface().Greatest(), 2048.0f);

    const auto y = SampledOver("y", PlotDomain{-1, 2, 5, 6, 4, 3});
    const float rows[] = {5120, 5632, 6144};
    for (int r = 1; r <= 3; ++r)
        EXPECT_EQ(y->Surface().Heights()[r][2], rows[r - 1]) << r;
    EXPECT_EQ(y->Surface().Least(), 5120.0f);
    EXPECT_EQ(y->Surface().Greatest(), 6144.0f);

    // Ends exact whatever the step's rounding, and points placed symmetrically about 0 exact negatives.
    const auto odd = SampledOver("x", PlotDomain{-0.7, 0.7, -0.3, 0.9, 13, 7});
    EXPECT_EQ(odd->Surface().Heights()[1][1], static_cast<float>(-0.7 * 1024));
    EXPECT_EQ(odd->Surface().Heights()[1][13], static_cast<float>(0.7 * 1024));
    for (int c = 1; c <= 13; ++c)
        EXPECT_EQ(odd->Surface().Heights()[4][c], -odd->Surface().Heights()[4][14 - c]) << c;
    const auto oddY = SampledOver("y", PlotDomain{-0.7, 0.7, -0.3, 0.9, 13, 7});
    EXPECT_EQ(oddY->Surface().Heights()[1][3], static_cast<float>(-0.3 * 1024));
    EXPECT_EQ(oddY->Surface().Heights()[7][3], static_cast<float>(0.9 * 1024));
}

// The mesh drawn is the domain's: every segment between neighbours, once plainly and twice against
// the horizons, fitted to the window.
TEST(SurfacePlotDomain, EverySegmentOfTheMeshIsDrawn)
{
    const PlotDomain domains[] = {{-3, 3, -3, 3, 2, 2}, {-10, 10, -5, 5, 60, 45}, {0, 1e-3, 100, 200, 7, 250}};
    for (const PlotDomain& domain : domains)
        for (const std::uint8_t hidden : {0, 1}) {
            PlotSettings settings;
            settings.hidden = hidden;
            settings.domain = domain;
            SegmentCountDC dc(500, 400);
            DrawPlotPicture(dc, PlotRequest{settings, PlotFrame{LabelCorner::None, CSize{500, 400}}});
            const long long segments =
                static_cast<long long>(domain.cols) * (domain.rows - 1) + static_cast<long long>(domain.rows) * (domain.cols - 1);
            EXPECT_EQ(dc.segments, hidden ? 2 * segments : segments) << domain.cols << "x" << domain.rows;
        }
    // The box is fitted with one scale, here limited by the window's height, and centred across it.
    auto plot = SampledOver("(sin(x)+cos(y))/60", PlotDomain{-10, 10, -5, 5, 60, 45});
    SegmentCountDC dc(1, 1);
    plot->Project(0, 0, 800, 600, 30, 45);
    plot->DrawMesh(&dc, 0, 0, 0);
    int left = 800, right = 0;
    for (int r = 1; r <= 45; ++r)
        for (int c = 1; c <= 60; ++c) {
            left = std::min(left, plot->Mesh().ScreenX()[r][c]);
            right = std::max(right, plot->Mesh().ScreenX()[r][c]);
        }
    EXPECT_GT(left, 100);
    EXPECT_NEAR(left + right, 799, 1);
}

// A domain's picture keeps its shape in any window: in one twice as wide it is the same size and
// shape, moved right by half the added width, and in one twice as large both ways it is twice the
// size, each point within a pixel of where the scale puts it.
TEST(SurfacePlotDomain, AWiderWindowShowsTheSameShapeCentred)
{
    for (const PlotDomain& domain : {PlotDomain{-2, 2, -2, 2, 30, 30}, PlotDomain{-2.5, 2.5, -2, 2, 25, 20}}) {
        auto narrow = SampledOver("exponencial(-(x*x+y*y))", domain);
        auto wide = SampledOver("exponencial(-(x*x+y*y))", domain);
        auto large = SampledOver("exponencial(-(x*x+y*y))", domain);
        narrow->Project(0, 0, 400, 300, 30, 45);
        wide->Project(0, 0, 800, 300, 30, 45);
        large->Project(0, 0, 800, 600, 30, 45);
        int height = 0;
        for (int r = 1; r <= domain.rows; ++r)
            for (int c = 1; c <= domain.cols; ++c) {
                const int x = narrow->Mesh().ScreenX()[r][c];
                const int y = narrow->Mesh().ScreenY()[r][c];
                ASSERT_NEAR(wide->Mesh().ScreenX()[r][c], x + 200, 1) << r << "," << c;
                ASSERT_NEAR(wide->Mesh().ScreenY()[r][c], y, 1) << r << "," << c;
                ASSERT_NEAR(large->Mesh().ScreenX()[r][c], 2 * x, 2) << r << "," << c;
                ASSERT_NEAR(large->Mesh().ScreenY()[r][c], 2 * y, 2) << r << "," << c;
                height = std::max(height, y);
            }
        // The narrow window's height is what limits the fit: the picture reaches its bottom.
        EXPECT_GE(height, 290);
    }
}

// A square domain stands on a square ground, whatever its mesh: seen from straight above, its
// corners make a square on the screen; a domain twice as wide as deep makes a ground twice as long
// as deep, and one a hundred times as wide is held at four times.
TEST(SurfacePlotDomain, TheGroundHasTheDomainsProportions)
{
    const struct
    {
        PlotDomain domain;
        double ratio; // the ground's side along x to its side along y
    } cases[] = {
        {{-2, 2, -2, 2, 30, 30}, 1},
        {{-1, 1, 5, 7, 7, 40}, 1},
        {{-10, 10, -5, 5, 60, 45}, 2},
        {{0, 100, 0, 1, 20, 20}, 4},
        {{0, 1, 0, 100, 20, 20}, 0.25},
    };
    for (const auto& c : cases) {
        auto plot = SampledOver("x", c.domain);
        // From above at rotation 0, x runs down the picture and y across it.
        plot->Project(0, 0, 900, 900, 0, 90);
        const auto& xs = plot->Mesh().ScreenX();
        const auto& ys = plot->Mesh().ScreenY();
        const int rows = c.domain.rows;
        const int cols = c.domain.cols;
        const double alongX = std::fabs(ys[1][cols] - ys[1][1]);
        const double alongY = std::fabs(xs[rows][1] - xs[1][1]);
        EXPECT_NEAR(alongX / alongY, c.ratio, 0.01 * c.ratio) << c.domain.xTo << " " << c.domain.yTo;
        EXPECT_NEAR(std::max(alongX, alongY), 899, 1);
    }
}

// A workspace keeps its heights while the formula and the domain stay: a new angle or a repaint
// samples nothing. The caller's text is normalised all the same.
TEST(SurfacePlotDomain, SamplesOnlyWhenTheFormulaOrTheDomainChanges)
{
    const PlotDomain domain{-2, 2, -2, 2, 9, 8};
    CSurfacePlot plot;
    char formula[kFormulaCapacity] = "SIN( X )";
    plot.Sample(formula, domain);
    const std::string normalised = formula;
    ASSERT_NE(normalised, "SIN( X )");
    StageAccess::Heights(plot)[3][4] = 12345.0f; // only a sampling would put the formula's value back

    std::strcpy(formula, "SIN( X )");
    plot.Sample(formula, domain);
    EXPECT_EQ(plot.Surface().Heights()[3][4], 12345.0f);
    EXPECT_EQ(std::string(formula), normalised);

    PlotDomain wider = domain;
    wider.xTo = 3;
    PlotDomain denser = domain;
    denser.rows = 10;
    std::strcpy(formula, "SIN( X )");
    const struct
    {
        const char* formula;
        std::optional<PlotDomain> domain;
    } changes[] = {{"SIN( X )", wider}, {"SIN( X )", denser}, {"SIN( X )", std::nullopt}, {"sin(x)+0", domain}};
    for (const auto& change : changes) {
        plot.Sample(formula, domain);
        StageAccess::Heights(plot)[3][4] = 12345.0f;
        std::strcpy(formula, change.formula);
        plot.Sample(formula, change.domain);
        EXPECT_NE(plot.Surface().Heights()[3][4], 12345.0f) << change.formula;
        std::strcpy(formula, "SIN( X )");
    }
}

// One workspace, held across drawings of other meshes, angles and formulas, draws every picture as
// a fresh one does.
TEST(SurfacePlotDomain, AHeldWorkspaceDrawsAsAFreshOne)
{
    const struct
    {
        PlotSettings settings;
        std::optional<PlotDomain> domain;
    } drawings[] = {
        {Hidden("(sin(x)+cos(y))/60"), PlotDomain{-10, 10, -10, 10, 300, 200}},
        {Hidden("(sin(x)+cos(y))/60"), std::nullopt},
        {Hidden("(sin(x)+cos(y))/60", 130), std::nullopt},
        {Hidden("x*y/20", 130), PlotDomain{-4, 4, -1, 1, 20, 30}},
        {Hidden("x*y/20", 300), PlotDomain{-4, 4, -1, 1, 20, 30}},
        {Hidden("(sin(x)+cos(y))/60"), std::nullopt},
    };
    CSurfacePlot workspace;
    for (const auto& drawing : drawings)
        EXPECT_EQ(Picture(drawing.settings, drawing.domain, &workspace), Picture(drawing.settings, drawing.domain))
            << drawing.settings.formula << " " << drawing.settings.rotation;
}

// A domain that breaks a limit draws the fixed grid rather than anything undefined; the callers
// check domains before they get here.
TEST(SurfacePlotDomain, ADomainOutsideTheLimitsDrawsTheFixedGrid)
{
    const PlotDomain broken[] = {{-1, 1, -1, 1, 1, 10},     {-1, 1, -1, 1, 10, 1001}, {1, -1, -1, 1, 10, 10},
                                 {-1, 1e300, -1, 1, 10, 10}, {0, 0, -1, 1, 10, 10}};
    const PlotSettings settings = Hidden("(sin(x)+cos(y))/60");
    const std::vector<std::uint32_t> fixed = Picture(settings, std::nullopt);
    for (const PlotDomain& domain : broken)
        EXPECT_EQ(Picture(settings, domain), fixed) << domain.xFrom << " " << domain.cols << "x" << domain.rows;
}

// The densest mesh draws, from every side, on the largest window.
TEST(SurfacePlotDomain, TheDensestMeshDraws)
{
    CSurfacePlot workspace;
    const PlotDomain densest{-10, 10, -10, 10, kMeshPointsMax, kMeshPointsMax};
    for (const int rotation : {45, 200}) {
        SegmentCountDC dc(1920, 1080);
        PlotSettings settings = Hidden("(sin(x)+cos(y))/60", rotation);
        settings.domain = densest;
        DrawPlotPicture(dc, PlotRequest{settings, PlotFrame{LabelCorner::TopLeft, CSize{1920, 1080}}}, workspace);
        EXPECT_EQ(dc.segments, 4LL * 1000 * 999);
    }
}

namespace {

std::unique_ptr<CSurfacePlot> ProjectedOver(const char* text, const PlotDomain& domain, float rotation,
                                            float inclination)
{
    auto plot = SampledOver(text, domain);
    plot->Project(0, 0, 800, 600, rotation, inclination);
    return plot;
}

} // namespace

// A domain's mesh stands in the same box whatever its counts: the coarse mesh's points are drawn
// where the denser mesh draws the same points, and the four corners, which hold the extreme heights
// of x*y, land on the same pixels at 12, 23 and 200 points.
TEST(SurfacePlotDomain, TheBoxIsTheSameForEveryCount)
{
    const struct
    {
        float rotation;
        float inclination;
    } angles[] = {{30, 45}, {0, 0}, {75, 20}, {200, 60}, {300, 90}};
    for (const auto& a : angles) {
        const auto coarse = ProjectedOver("x*y", PlotDomain{-10, 10, -10, 10, 12, 12}, a.rotation, a.inclination);
        const auto finer = ProjectedOver("x*y", PlotDomain{-10, 10, -10, 10, 23, 23}, a.rotation, a.inclination);
        const auto dense = ProjectedOver("x*y", PlotDomain{-10, 10, -10, 10, 200, 200}, a.rotation, a.inclination);
        for (int r = 1; r <= 12; ++r)
            for (int c = 1; c <= 12; ++c) {
                EXPECT_EQ(coarse->Mesh().ScreenX()[r][c], finer->Mesh().ScreenX()[2 * r - 1][2 * c - 1]) << r << "," << c;
                EXPECT_EQ(coarse->Mesh().ScreenY()[r][c], finer->Mesh().ScreenY()[2 * r - 1][2 * c - 1]) << r << "," << c;
            }
        const int corners[][2] = {{1, 1}, {1, 12}, {12, 1}, {12, 12}};
        for (const auto& corner : corners) {
            const int r = corner[0] == 1 ? 1 : 200;
            const int c = corner[1] == 1 ? 1 : 200;
            EXPECT_EQ(coarse->Mesh().ScreenX()[corner[0]][corner[1]], dense->Mesh().ScreenX()[r][c]) << a.rotation << " " << a.inclination;
            EXPECT_EQ(coarse->Mesh().ScreenY()[corner[0]][corner[1]], dense->Mesh().ScreenY()[r][c]) << a.rotation << " " << a.inclination;
        }
    }
}

// The heights' range fills the box whatever the formula's units: a saddle a twentieth as tall over
// a domain ten times as wide lands on the same pixels in the same levels.
TEST(SurfacePlotDomain, TheShapeIsFreeOfTheFormulasUnits)
{
    for (const float rotation : {30.0f, 130.0f, 250.0f}) {
        const auto wide = ProjectedOver("x*y/20", PlotDomain{-10, 10, -10, 10, 40, 40}, rotation, 35);
        const auto narrow = ProjectedOver("x*y", PlotDomain{-1, 1, -1, 1, 40, 40}, rotation, 35);
        for (int r = 1; r <= 40; ++r)
            for (int c = 1; c <= 40; ++c) {
                ASSERT_EQ(wide->Mesh().ScreenX()[r][c], narrow->Mesh().ScreenX()[r][c]) << rotation << " " << r << "," << c;
                ASSERT_EQ(wide->Mesh().ScreenY()[r][c], narrow->Mesh().ScreenY()[r][c]) << rotation << " " << r << "," << c;
                ASSERT_EQ(wide->Mesh().Levels()[r][c], narrow->Mesh().Levels()[r][c]) << rotation << " " << r << "," << c;
            }
    }
}

// The box is 495 units tall and a flat surface lies at half its height: seen from the side
// (rotation 0, inclination 0) its 599 rows put every point on row 1 + 599 / 2 = 300.
TEST(SurfacePlotDomain, AFlatSurfaceLiesAtMidHeight)
{
    for (const char* formula : {"3", "0", "0-5000"}) {
        const auto plot = ProjectedOver(formula, PlotDomain{-2, 2, -3, 3, 15, 9}, 0, 0);
        for (int r = 1; r <= 9; ++r)
            for (int c = 1; c <= 15; ++c)
                EXPECT_EQ(plot->Mesh().ScreenY()[r][c], 300) << formula << " " << r << "," << c;
    }
    // A surface that is not flat reaches from the top row to the bottom one.
    const auto slope = ProjectedOver("x", PlotDomain{-2, 2, -3, 3, 15, 9}, 0, 0);
    EXPECT_EQ(slope->Mesh().ScreenY()[5][1], 599);
    EXPECT_EQ(slope->Mesh().ScreenY()[5][15], 1);
}

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <set>
#include <utility>

#include "plot/CSurfacePlot.h"
#include "plot/FilledMesh.h"
#include "plot/MeshWalk.h"
#include "plot/PlotPicture.h"
#include "device/RasterDC.h"
#include "settings/PlotLimits.h"

namespace {

constexpr double kPi = 3.141592653589793;

std::unique_ptr<CSurfacePlot> SampledOver(const char* text, const std::optional<PlotDomain>& domain)
{
    auto plot = std::make_unique<CSurfacePlot>();
    char formula[kFormulaCapacity];
    std::strncpy(formula, text, sizeof formula - 1);
    formula[sizeof formula - 1] = '\0';
    plot->Sample(formula, domain);
    return plot;
}

using Segment = std::pair<std::ptrdiff_t, std::ptrdiff_t>;

// The segments a plain walk of the whole screen gives, each once, ends in increasing order.
std::set<Segment> WalkedSegments(const CSurfacePlot& plot)
{
    std::set<Segment> walked;
    Horizons horizons;
    const SegmentDrawing::StripSegments strip(CRect{-100000, -100000, 100000, 100000}, SegmentDrawing::kWholeScreen);
    MeshWalk(plot.Mesh(), plot.Breaks(), strip)
        .Lines(false, horizons, [&](int, int, int, int, int, std::ptrdiff_t from, std::ptrdiff_t to) {
            walked.insert({std::min(from, to), std::max(from, to)});
        });
    return walked;
}

std::ptrdiff_t Index(const CSurfacePlot& plot, int row, int column)
{
    return static_cast<std::ptrdiff_t>(row) * (plot.Surface().Cols() + 1) + column;
}

} // namespace

// Formulas without a pole or a jump lose no segment and no cell, with 0 a sample and not, on coarse
// and fine meshes and on the fixed grid (whose column 17 and row 16 lie at 0).
TEST(SurfaceBreaks, ContinuousSurfacesLoseNothing)
{
    const char* const formulas[] = {"sin(x)/x",   "x/x",         "tanh(50*x)",         "sqrt(x*x+y*y)",
                                    "abs(x)",     "sin(sqrt(x*x+y*y))/sqrt(x*x+y*y)", "y/y+x",
                                    "exponencial(-(x*x+y*y)/8)*cos(x*y)", "(sin(x)+cos(y))/60", "x*y"};
    const std::optional<PlotDomain> domains[] = {
        std::nullopt,
        PlotDomain{-2, 2, -2, 2, 5, 5},
        PlotDomain{-2, 2, -2, 2, 41, 41},
        PlotDomain{-2, 2, -2, 2, 40, 40},
        PlotDomain{-10, 10, -10, 10, 101, 101},
        PlotDomain{-1, 1, -1, 1, 3, 3},
        PlotDomain{-0.5, 0.5, -1, 1, 200, 7},
    };
    for (const char* formula : formulas)
        for (const auto& domain : domains) {
            const auto plot = SampledOver(formula, domain);
            EXPECT_EQ(plot->Breaks().BrokenSegments(), 0) << formula << " mesh " << plot->Surface().Cols();
            EXPECT_EQ(plot->Breaks().BrokenCells(), 0) << formula << " mesh " << plot->Surface().Cols();
        }
}

// tan(x) over -5..5, seen from the side: each row breaks exactly at -3pi/2, -pi/2, pi/2 and 3pi/2,
// and every other segment is walked; the cells beside those segments alone are left unfilled.
TEST(SurfaceBreaks, TangentBreaksAtItsPolesOnly)
{
    constexpr int kCols = 101;
    constexpr int kRows = 4;
    const auto plot = SampledOver("tan(x)", PlotDomain{-5, 5, -1, 1, kCols, kRows});
    plot->Project(0, 0, 800, 600, 0, 0);
    const double poles[] = {-3 * kPi / 2, -kPi / 2, kPi / 2, 3 * kPi / 2};
    auto crossesPole = [&](int column) {
        for (double pole : poles)
            if (plot->Surface().MeshX(column) < pole && pole < plot->Surface().MeshX(column + 1))
                return true;
        return false;
    };
    const std::set<Segment> walked = WalkedSegments(*plot);
    int broken = 0;
    for (int r = 1; r <= kRows; ++r)
        for (int c = 1; c < kCols; ++c) {
            const Segment along{Index(*plot, r, c), Index(*plot, r, c + 1)};
            EXPECT_EQ(walked.count(along) == 0, crossesPole(c)) << "row " << r << " column " << c;
            broken += crossesPole(c) ? 1 : 0;
        }
    for (int r = 1; r < kRows; ++r)
        for (int c = 1; c <= kCols; ++c)
            EXPECT_EQ(walked.count({Index(*plot, r, c), Index(*plot, r + 1, c)}), 1u) << "row " << r << " column " << c;
    EXPECT_EQ(broken, 4 * kRows);
    EXPECT_EQ(plot->Breaks().BrokenSegments(), 4 * kRows);

    const SegmentDrawing::StripSegments strip(CRect{-100000, -100000, 100000, 100000}, SegmentDrawing::kWholeScreen);
    const MeshWalk walk(plot->Mesh(), plot->Breaks(), strip);
    int cells = 0;
    walk.Cells([&](const MeshCell& cell) {
        ++cells;
        const int column = static_cast<int>(std::min({cell.side, cell.front, cell.across, cell.back}) % (kCols + 1));
        EXPECT_EQ(CellIsFilled(plot->Surface(), cell), !crossesPole(column)) << "column " << column;
    });
    EXPECT_EQ(cells, (kRows - 1) * (kCols - 1));
}

// A pole at a sample, which the division rule draws at 0, still breaks the segments beside it.
TEST(SurfaceBreaks, APoleAtASampleBreaksBesideIt)
{
    const auto plot = SampledOver("1/x", PlotDomain{-2, 2, -1, 1, 41, 3});
    plot->Project(0, 0, 800, 600, 0, 0);
    const std::set<Segment> walked = WalkedSegments(*plot);
    for (int r = 1; r <= 3; ++r) {
        EXPECT_EQ(walked.count({Index(*plot, r, 20), Index(*plot, r, 21)}), 0u) << "row " << r;
        EXPECT_EQ(walked.count({Index(*plot, r, 21), Index(*plot, r, 22)}), 0u) << "row " << r;
        EXPECT_EQ(walked.count({Index(*plot, r, 22), Index(*plot, r, 23)}), 1u) << "row " << r;
    }
    EXPECT_EQ(plot->Breaks().BrokenSegments(), 6);
}

// Where the formula jumps without a pole: atan(1/x) steps from -pi/2 to pi/2 at 0.
TEST(SurfaceBreaks, JumpsBreakToo)
{
    const auto jump = SampledOver("atn(1/x)", PlotDomain{-1, 1, -1, 1, 40, 3});
    EXPECT_EQ(jump->Breaks().BrokenSegments(), 3);
    EXPECT_EQ(jump->Breaks().BrokenCells(), 2);
}

// The same seen from the side in a picture, wire and filled: between the two ends of each segment
// across a pole, the screen columns hold nothing but the background, where the wall stood.
TEST(SurfaceBreaks, NoWallInThePictureSeenFromTheSide)
{
    constexpr int kCols = 101;
    constexpr int kRows = 4;
    const double poles[] = {-3 * kPi / 2, -kPi / 2, kPi / 2, 3 * kPi / 2};
    for (const bool fill : {false, true}) {
        PlotSettings settings;
        std::strcpy(settings.formula, "tan(x)");
        settings.domain = PlotDomain{-5, 5, -1, 1, kCols, kRows};
        settings.rotation = 90;
        settings.inclination = 0;
        settings.fill = fill;
        const PlotRequest request{settings, PlotFrame{LabelCorner::None, CSize{640, 480}}};
        RasterDC dc(640, 480);
        const auto workspace = std::make_unique<CSurfacePlot>();
        DrawPlotPicture(dc, request, *workspace);
        const PixelBuffer& pixels = dc.Buffer();
        const std::uint32_t background = PixelOf(settings.background);
        const ProjectedMesh& mesh = workspace->Mesh();
        for (double pole : poles) {
            int c = 1;
            while (workspace->Surface().MeshX(c + 1) < pole)
                ++c;
            int left = -1000000, right = 1000000;
            for (int r = 1; r <= kRows; ++r) {
                left = std::max(left, std::min(mesh.ScreenX()[r][c], mesh.ScreenX()[r][c + 1]));
                right = std::min(right, std::max(mesh.ScreenX()[r][c], mesh.ScreenX()[r][c + 1]));
            }
            ASSERT_GE(right - left, 3) << "pole " << pole;
            int lit = 0;
            for (int x = left + 1; x < right; ++x)
                for (int y = 0; y < pixels.Height(); ++y)
                    lit += pixels.Pixel(x, y) != background ? 1 : 0;
            EXPECT_EQ(lit, 0) << "pole " << pole << (fill ? " filled" : " wire");
        }
    }
}

// A parameter is read as the value it has: tan(k*x) with k = 2 breaks where tan(2*x) does, and a new
// value moves the breaks without the formula changing.
TEST(SurfaceBreaks, AParameterBreaksAsItsValueWrittenIn)
{
    const PlotDomain domain{-5, 5, -1, 1, 101, 4};
    const auto written = SampledOver("tan(2*x)", domain);
    PlotParameters parameters;
    parameters.count = 1;
    parameters.entries[0] = PlotParameter{'k', 2, -5, 5};
    auto withK = std::make_unique<CSurfacePlot>();
    char formula[kFormulaCapacity] = "tan(k*x)";
    withK->Sample(formula, domain, parameters);
    ASSERT_GT(written->Breaks().BrokenSegments(), 0);
    EXPECT_EQ(withK->Breaks().BrokenSegments(), written->Breaks().BrokenSegments());
    EXPECT_EQ(withK->Breaks().BrokenCells(), written->Breaks().BrokenCells());

    parameters.entries[0].value = 1;
    withK->Sample(formula, domain, parameters);
    const auto once = SampledOver("tan(1*x)", domain);
    EXPECT_EQ(withK->Breaks().BrokenSegments(), once->Breaks().BrokenSegments());
    EXPECT_LT(withK->Breaks().BrokenSegments(), written->Breaks().BrokenSegments());
}

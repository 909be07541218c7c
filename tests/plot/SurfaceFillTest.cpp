// The filled surface: a flat one fills its whole parallelogram, nearer cells hide the cells and the
// lines behind them, and a cell with a height that is not a number is left empty.

#include <gtest/gtest.h>

#include <vector>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "device/RasterDC.h"
#include "plot/CSurfacePlot.h"
#include "plot/PlotPicture.h"

namespace {

constexpr COLORREF kBackground = RGB(0, 0, 128);
constexpr COLORREF kOlive = RGB(200, 200, 0);   // the lowest band of the levels
constexpr COLORREF kRed = RGB(255, 0, 0);       // the second
constexpr COLORREF kWhite = RGB(255, 255, 255); // the fifth

PlotSettings Filled(const char* formula, int rotation, int inclination, const PlotDomain& domain)
{
    PlotSettings settings;
    SetFormula(settings, formula);
    settings.rotation = rotation;
    settings.inclination = inclination;
    settings.background = kBackground;
    settings.domain = domain;
    settings.fill = true;
    settings.lines = false;
    return settings;
}

std::unique_ptr<RasterDC> Draw(const PlotSettings& settings, int width, int height)
{
    auto dc = std::make_unique<RasterDC>(width, height);
    DrawPlotPicture(*dc, PlotRequest{settings, PlotFrame{LabelCorner::None, CSize{width, height}}});
    return dc;
}

int Count(const RasterDC& dc, COLORREF colour)
{
    int n = 0;
    for (int y = 0; y < dc.Buffer().Height(); ++y)
        for (int x = 0; x < dc.Buffer().Width(); ++x)
            n += dc.Buffer().Pixel(x, y) == PixelOf(colour) ? 1 : 0;
    return n;
}

// Signed distance of (x, y) from the line through a and b, positive on the side of inside.
double Distance(const CPoint& a, const CPoint& b, double x, double y, const CPoint& inside)
{
    const double ex = static_cast<double>(b.x) - a.x;
    const double ey = static_cast<double>(b.y) - a.y;
    const double length = std::hypot(ex, ey);
    const double d = (ex * (y - a.y) - ey * (x - a.x)) / length;
    const double side = ex * (inside.y - a.y) - ey * (inside.x - a.x);
    return side < 0 ? -d : d;
}

} // namespace

// A flat surface is one parallelogram between the projected corners of its mesh, every cell in the
// lowest colour: no background shows anywhere inside it, however it is turned and tilted, and no cell
// reaches outside it. The cells' corners are whole pixels, so its edges may wander by a pixel.
TEST(SurfaceFill, AFlatSurfaceFillsASolidParallelogram)
{
    constexpr int kWidth = 360;
    constexpr int kHeight = 270;
    const PlotDomain domain{-4, 4, -3, 3, 41, 29};
    for (int rotation = 0; rotation < 360; rotation += 15) {
        for (const int inclination : {10, 30, 45, 70, 90}) {
            auto plot = std::make_unique<CSurfacePlot>();
            char formula[] = "1";
            plot->Sample(formula, domain);
            plot->Project(0, 0, kWidth, kHeight, static_cast<float>(rotation), static_cast<float>(inclination));
            RasterDC dc(kWidth, kHeight);
            dc.FillSolidRect(0, 0, kWidth, kHeight, kBackground);
            plot->DrawFilled(&dc, ColourScale::Levels, false, 0);

            const int rows = plot->Surface().Rows();
            const int cols = plot->Surface().Cols();
            const CPoint corners[4] = {{plot->Mesh().ScreenX()[1][1], plot->Mesh().ScreenY()[1][1]},
                                       {plot->Mesh().ScreenX()[1][cols], plot->Mesh().ScreenY()[1][cols]},
                                       {plot->Mesh().ScreenX()[rows][cols], plot->Mesh().ScreenY()[rows][cols]},
                                       {plot->Mesh().ScreenX()[rows][1], plot->Mesh().ScreenY()[rows][1]}};
            const CPoint centre{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
            int inside = 0, gaps = 0, strays = 0;
            for (int y = 0; y < kHeight; ++y) {
                for (int x = 0; x < kWidth; ++x) {
                    double nearest = 1e9;
                    for (int k = 0; k < 4; ++k)
                        nearest = std::min(nearest, Distance(corners[k], corners[(k + 1) % 4], x, y, centre));
                    const std::uint32_t pixel = dc.Buffer().Pixel(x, y);
                    if (nearest >= 1.5) {
                        ++inside;
                        gaps += pixel != PixelOf(kOlive) ? 1 : 0;
                    } else if (nearest <= -1.5) {
                        strays += pixel != PixelOf(kBackground) ? 1 : 0;
                    }
                }
            }
            EXPECT_EQ(gaps, 0) << "rotation " << rotation << ", inclination " << inclination;
            EXPECT_EQ(strays, 0) << "rotation " << rotation << ", inclination " << inclination;
            EXPECT_GT(inside, inclination >= 30 ? 10000 : 1000) << "rotation " << rotation << ", inclination " << inclination;
        }
    }
}

namespace {

// A wall along the front of the mesh and, behind it, cells in a colour found nowhere else: the
// wall's cells have half the greatest height (white), the hidden ones a fifth (red), the rest none
// (olive). Seen along the rows (rotation 0 or 180), and low enough that the wall stands in front of
// the whole strip behind it; seen from the other side the red cells are in front. (At other
// rotations a row's depth, which does not shrink with the inclination, lifts the strip's far end
// above the wall.)
struct HiddenCase
{
    const char* name;
    const char* formula;
    int rotation;
    int inclination;
};

const HiddenCase kHiddenCases[] = {
    {"wall at the front column, rotation 0, low", "exp(-200*(x-1)^2)+0.4*exp(-200*(x+1)^2)", 0, 3},
    {"wall at the front column, rotation 0, higher", "exp(-200*(x-1)^2)+0.4*exp(-200*(x+1)^2)", 0, 8},
    {"wall at the front column, rotation 0, level", "exp(-200*(x-1)^2)+0.4*exp(-200*(x+1)^2)", 0, 0},
    {"wall at the first column, rotation 180", "exp(-200*(x+1)^2)+0.4*exp(-200*(x-1)^2)", 180, 7},
    {"wall at the first column, rotation 180, low", "exp(-200*(x+1)^2)+0.4*exp(-200*(x-1)^2)", 180, 2},
};

} // namespace

TEST(SurfaceFill, NearerCellsHideTheCellsBehindThem)
{
    const PlotDomain domain{-1, 1, -1, 1, 9, 9};
    for (const HiddenCase& c : kHiddenCases) {
        const auto front = Draw(Filled(c.formula, c.rotation, c.inclination, domain), 400, 300);
        EXPECT_EQ(Count(*front, kRed), 0) << c.name;
        EXPECT_GT(Count(*front, kWhite), 500) << c.name;
        const auto behind = Draw(Filled(c.formula, c.rotation + 180, c.inclination, domain), 400, 300);
        EXPECT_GT(Count(*behind, kRed), 100) << c.name << ", from behind";
    }
}

// Over a fill the lines of the cells behind a wall are as hidden as the cells: inside the wall, one
// cell across the whole mesh, no line shows but at its own edges.
TEST(SurfaceFill, NearerCellsHideTheLinesBehindThem)
{
    const PlotDomain domain{-1, 1, -1, 1, 2, 9};
    const COLORREF line = RGB(10, 20, 30);
    for (const int inclination : {5, 20, 35}) {
        PlotSettings settings = Filled("exp(-200*(y+1)^2)", 90, inclination, domain);
        const auto bare = Draw(settings, 400, 300);
        settings.lines = true;
        settings.lineColour = line;
        const auto lined = Draw(settings, 400, 300);

        // Pixels three or more from any pixel that is not the wall's white.
        int deep = 0, shown = 0, lines = 0;
        for (int y = 3; y < 297; ++y)
            for (int x = 3; x < 397; ++x) {
                bool white = true;
                for (int dy = -3; dy <= 3 && white; ++dy)
                    for (int dx = -3; dx <= 3 && white; ++dx)
                        white = bare->Buffer().Pixel(x + dx, y + dy) == PixelOf(kWhite);
                const bool isLine = lined->Buffer().Pixel(x, y) == PixelOf(line);
                lines += isLine ? 1 : 0;
                if (white) {
                    ++deep;
                    shown += isLine ? 1 : 0;
                }
            }
        EXPECT_GT(deep, 2000) << "inclination " << inclination;
        EXPECT_EQ(shown, 0) << "inclination " << inclination;
        EXPECT_GT(lines, 200) << "inclination " << inclination;
        // Lines change nothing but the pixels they set.
        for (int y = 0; y < 300; ++y)
            for (int x = 0; x < 400; ++x)
                if (lined->Buffer().Pixel(x, y) != PixelOf(line)) {
                    ASSERT_EQ(lined->Buffer().Pixel(x, y), bare->Buffer().Pixel(x, y)) << x << "," << y;
                }
    }
}

// A cell with a corner whose height is not a number is left empty, and so are its edges, whatever
// the scale: a power of a negative number is not a number, so the half of the mesh at negative x
// stays background.
TEST(SurfaceFill, CellsWithoutAHeightStayEmpty)
{
    const PlotDomain domain{-1, 1, -1, 1, 20, 20};
    for (const ColourScale scale : {ColourScale::Levels, ColourScale::Viridis}) {
        PlotSettings settings = Filled("x^0.5", 0, 90, domain);
        settings.colourScale = scale;
        settings.lines = true;
        settings.lineColour = RGB(1, 2, 3);
        const auto dc = Draw(settings, 200, 200);
        // Seen from straight above at rotation 0, x runs down the picture: the top half is empty
        // (and the cells across x = 0 with it), the bottom filled.
        int topDrawn = 0, bottomEmpty = 0;
        for (int x = 5; x < 195; ++x) {
            for (int y = 0; y < 95; ++y)
                topDrawn += dc->Buffer().Pixel(x, y) != PixelOf(kBackground) ? 1 : 0;
            for (int y = 120; y < 195; ++y)
                bottomEmpty += dc->Buffer().Pixel(x, y) == PixelOf(kBackground) ? 1 : 0;
        }
        EXPECT_EQ(topDrawn, 0);
        EXPECT_EQ(bottomEmpty, 0);
    }
}

// The continuous scale colours each of 256 steps of height with its own entry: the lowest cells
// with the first, the middle with the 129th, the highest with the last.
TEST(SurfaceFill, TheContinuousScaleRunsFromEndToEnd)
{
    PlotSettings settings = Filled("x", 0, 90, PlotDomain{0, 1, 0, 1, 257, 3});
    settings.colourScale = ColourScale::Viridis;
    const auto dc = Draw(settings, 600, 600);
    for (const COLORREF colour : {RGB(0x44, 0x01, 0x54), RGB(0x21, 0x91, 0x8c), RGB(0xfd, 0xe7, 0x25)})
        EXPECT_GT(Count(*dc, colour), 200) << std::hex << colour;
}

// Over a fill, a dense mesh's lines are drawn every k-th column and row, k the least that keeps them
// 6 device pixels apart: seen from straight above, 200 cells across 399 pixels (a little under 2
// apart, so 3 would be under 6) keep every fourth line, and 20 cells (20 apart) keep every line. The
// cells keep their full density.
TEST(SurfaceFill, ADenseMeshDrawsEveryKthLineAtLeastSixPixelsApart)
{
    const struct
    {
        int points;
        int fewestRuns;
        int mostRuns;
        int leastGap;
    } cases[] = {
        // 200 cells of 1.995 pixels: 51 lines 8 apart, the first and the last among them.
        {201, 51, 51, 7},
        // 20 cells of 20 pixels: all 21 lines.
        {21, 21, 21, 18},
    };
    constexpr COLORREF kLine = RGB(255, 0, 255); // not on the continuous scale
    for (const auto& c : cases) {
        PlotSettings settings = Filled("x+y", 0, 90, PlotDomain{-1, 1, -1, 1, c.points, c.points});
        settings.lines = true;
        settings.colourScale = ColourScale::Viridis;
        settings.lineColour = kLine;
        const auto dc = Draw(settings, 400, 400);
        // Across a middle row of pixels clear of the lines that run along it, the lines that cross it
        // are runs of the line colour.
        int y = 190;
        int fewest = 401;
        for (int row = 190; row <= 210; ++row) {
            int lined = 0;
            for (int x = 0; x < 400; ++x)
                lined += dc->Buffer().Pixel(x, row) == PixelOf(kLine) ? 1 : 0;
            if (lined < fewest) {
                fewest = lined;
                y = row;
            }
        }
        std::vector<int> starts;
        for (int x = 0; x < 400; ++x)
            if (dc->Buffer().Pixel(x, y) == PixelOf(kLine) &&
                (x == 0 || dc->Buffer().Pixel(x - 1, y) != PixelOf(kLine)))
                starts.push_back(x);
        EXPECT_GE(static_cast<int>(starts.size()), c.fewestRuns) << c.points;
        EXPECT_LE(static_cast<int>(starts.size()), c.mostRuns) << c.points;
        // Every gap but the last (to the furthest line) is at least the least.
        for (std::size_t i = 1; i + 1 < starts.size(); ++i)
            EXPECT_GE(starts[i] - starts[i - 1], c.leastGap) << c.points << " at " << starts[i];
        // Between the lines the cells' own colours show, in more than two thirds of the row.
        int cells = 0;
        for (int x = 0; x < 400; ++x)
            cells += dc->Buffer().Pixel(x, y) != PixelOf(kLine) &&
                             dc->Buffer().Pixel(x, y) != PixelOf(kBackground)
                         ? 1
                         : 0;
        EXPECT_GT(cells, 400 * 2 / 3) << c.points;
    }
}

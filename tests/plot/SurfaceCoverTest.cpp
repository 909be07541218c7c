#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "device/PixelBuffer.h"
#include "device/RasterDC.h"
#include "plot/CSurfacePlot.h"
#include "plot/SurfaceAxes.h"
#include "plot/SurfaceCover.h"

namespace {

std::unique_ptr<CSurfacePlot> Projected(const char* text, int rotation, int inclination)
{
    auto plot = std::make_unique<CSurfacePlot>();
    char formula[kFormulaCapacity];
    std::strcpy(formula, text);
    plot->Sample(formula, PlotDomain{-1, 1, -1, 1, 9, 9});
    plot->Project(40, 40, 360, 260, static_cast<float>(rotation), static_cast<float>(inclination));
    return plot;
}

} // namespace

// A point inside a cell's projection is covered, one off the surface is not; a cell with a height
// that is no number covers nothing.
TEST(SurfaceCover, TellsThePointsTheSurfaceLiesOver)
{
    const auto plot = Projected("x*y", 45, 45);
    const auto& xs = plot->Mesh().ScreenX();
    const auto& ys = plot->Mesh().ScreenY();
    const SurfaceCover cover(plot->Mesh(), plot->Surface());
    // The middle of the cell between points (4, 4) and (5, 5), and a corner of the picture.
    const ScreenPoint inside{(xs[4][4] + xs[5][5]) / 2.0 + 0.5, (ys[4][4] + ys[5][5]) / 2.0 + 0.5};
    EXPECT_TRUE(cover.Along(inside, inside, 1)[0]);
    EXPECT_FALSE(cover.Along(ScreenPoint{2, 2}, ScreenPoint{2, 2}, 1)[0]);
    const auto holes = Projected("ln(x)", 45, 45);
    const SurfaceCover none(holes->Mesh(), holes->Surface());
    const auto& hx = holes->Mesh().ScreenX();
    const auto& hy = holes->Mesh().ScreenY();
    const ScreenPoint left{(hx[4][2] + hx[5][3]) / 2.0 + 0.5, (hy[4][2] + hy[5][3]) / 2.0 + 0.5};
    EXPECT_FALSE(none.Along(left, left, 1)[0]);
}

// With hidden lines the box's back edges are left out where the saddle's raised back lies over them,
// and only there: every pixel the plain box has and the hidden one lacks, a pixel or more from its
// lines, is covered, and there are many such.
TEST(SurfaceCover, TheBoxsBackEdgesHideBehindTheSurface)
{
    for (const int rotation : {30, 45, 120, 210, 300}) {
        const auto plot = Projected("x*y", rotation, 40);
        const SurfaceCover cover(plot->Mesh(), plot->Surface());
        const AxesFrame frame{CRect{0, 0, 400, 300}, CRect{40, 40, 360, 260}};
        const auto projection = SurfaceProjection::Fit(plot->Surface().Shape(), 40, 40, 360, 260,
                                                       static_cast<float>(rotation), 40);
        RasterDC plain(400, 300);
        RasterDC hidden(400, 300);
        DrawSurfaceAxes(plain, projection, frame, RGB(255, 255, 255), RGB(0, 0, 0));
        DrawSurfaceAxes(hidden, projection, frame, RGB(255, 255, 255), RGB(0, 0, 0), &cover);
        const auto lit = [](const RasterDC& dc, int x, int y) {
            return x >= 0 && y >= 0 && x < 400 && y < 300 && dc.Buffer().Pixel(x, y) == PixelOf(RGB(255, 255, 255));
        };
        // A run of an edge drawn alone may step a pixel off the whole edge's path.
        const auto near = [&](const RasterDC& dc, int x, int y) {
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (lit(dc, x + dx, y + dy))
                        return true;
            return false;
        };
        int left = 0;
        for (int y = 0; y < 300; ++y)
            for (int x = 0; x < 400; ++x) {
                ASSERT_FALSE(lit(hidden, x, y) && !near(plain, x, y)) << x << "," << y << " at " << rotation;
                if (lit(plain, x, y) && !near(hidden, x, y)) {
                    ++left;
                    const ScreenPoint at{x + 0.5, y + 0.5};
                    EXPECT_TRUE(cover.Along(at, at, 1)[0]) << x << "," << y << " at " << rotation;
                }
            }
        EXPECT_GT(left, 50) << rotation;
    }
}

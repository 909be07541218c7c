/*
 * Checks where a surface's grid points land on the screen and which colour level each one gets,
 * comparing whole pixels exactly. A formula is first sampled into heights and their range, then
 * projected into a rectangle at two angles, and the results are read back through Mesh(). The
 * order matters, as the projection fits the height range that sampling found. One test skips
 * sampling and plants heights and range directly, to reach a rounding case. Grid points are
 * counted from 1, up to row 32 and column 34.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "plot/CSurfacePlot.h"
#include "tests/support/StageAccess.h"

namespace {

// Sample rewrites the text it is given into normal form, so the literal is first copied into a
// writable buffer.
std::unique_ptr<CSurfacePlot> Projected(const char* text, int right, int bottom, float rotation, float inclination)
{
    auto plot = std::make_unique<CSurfacePlot>();
    char formula[91];
    std::strncpy(formula, text, sizeof formula - 1);
    // strncpy adds no terminator when the text fills all 90 places, so the last byte is set by
    // hand.
    formula[sizeof formula - 1] = '\0';
    plot->Sample(formula);
    plot->Project(0, 0, right, bottom, rotation, inclination);
    return plot;
}

} // namespace

// The default surface turned 45 degrees each way, as the reference pictures draw it: the corners of
// the mesh and its middle point, in an 800 x 600 client area.
TEST(SurfacePlotProjection, CornersOfTheDefaultView)
{
    const auto plot = Projected("(sin(x)+cos(y))/60", 800, 600, 45, 45);
    // At 45 degrees a step along either direction moves x equally, and corner to corner takes 31 +
    // 33 = 64 steps. So (1, 34) lies at 800 * 33 / 64 = 412.5, cut to 412, and (32, 1) at 800 * 31
    // / 64 = 387.5, cut to 387.
    const struct
    {
        int row;
        int column;
        int x;
        int y;
    } expected[] = {{1, 1, 0, 297}, {1, 34, 412, 595}, {32, 1, 387, 48}, {32, 34, 800, 346}, {16, 17, 387, 280}};
    for (const auto& e : expected) {
        EXPECT_EQ(plot->Mesh().ScreenX()[e.row][e.column], e.x) << "row " << e.row << " column " << e.column;
        EXPECT_EQ(plot->Mesh().ScreenY()[e.row][e.column], e.y) << "row " << e.row << " column " << e.column;
    }
}

// Rotation 0: the screen column depends on the row alone; Gx is 800/620 in single precision,
// which puts row 32 just short of column 800.
TEST(SurfacePlotProjection, ColumnsAtRotationZero)
{
    const auto plot = Projected("(sin(x)+cos(y))/60", 800, 600, 0, 0);
    // One row is 800 / 31 = 25.8 pixels, cut to whole columns: row 3 lies at 51.6 and gives 51.
    const struct
    {
        int row;
        int column;
    } expected[] = {{1, 0}, {2, 25}, {3, 51}, {31, 774}, {32, 799}};
    for (const auto& e : expected)
        for (int c = 1; c <= 34; ++c)
            EXPECT_EQ(plot->Mesh().ScreenX()[e.row][c], e.column) << "row " << e.row << " column " << c;
}

TEST(SurfacePlotProjection, RowsAndLevelsFollowTheHeightAtInclinationZero)
{
    const auto plot = Projected("x", 800, 600, 0, 0);
    for (int r = 1; r <= 32; ++r) {
        EXPECT_EQ(plot->Mesh().ScreenY()[r][34], 1) << "row " << r;
        // Column 0 holds the least height although it is not drawn, so column 1 stands 1/34 of the
        // range above the bottom and stops short of row 600. Its level is 8 / 34 = 0.24, cut to 0.
        EXPECT_EQ(plot->Mesh().ScreenY()[r][1], 582) << "row " << r;
        EXPECT_EQ(plot->Mesh().Levels()[r][1], 0) << "row " << r;
        EXPECT_EQ(plot->Mesh().Levels()[r][34], 8) << "row " << r;
        for (int c = 2; c <= 34; ++c) {
            EXPECT_LE(plot->Mesh().ScreenY()[r][c], plot->Mesh().ScreenY()[r][c - 1]) << "higher heights lie higher";
            EXPECT_GE(plot->Mesh().Levels()[r][c], plot->Mesh().Levels()[r][c - 1]);
        }
    }
}

// The fit follows the true height range: lifting a surface by any constant moves no point.
TEST(SurfacePlotProjection, LiftedSurfaceFitsAlike)
{
    const auto plot = Projected("x", 800, 600, 0, 0);
    // Even at x+100000 the heights, near 102400000, stay exact: floats there are 8 apart and
    // neighbouring columns differ by 640.
    for (const char* lifted : {"x+2000", "x-2000", "x+100000"}) {
        const auto other = Projected(lifted, 800, 600, 0, 0);
        for (int r = 1; r <= 32; ++r)
            for (int c = 1; c <= 34; ++c) {
                EXPECT_EQ(other->Mesh().ScreenY()[r][c], plot->Mesh().ScreenY()[r][c]) << lifted << " " << r << " " << c;
                EXPECT_EQ(other->Mesh().Levels()[r][c], plot->Mesh().Levels()[r][c]) << lifted << " " << r << " " << c;
            }
    }
}

TEST(SurfacePlotProjection, DefaultsFitTheRectangle)
{
    const auto plot = Projected("(sin(x)+cos(y))/60", 800, 600, 45, 45);
    for (int r = 1; r <= 32; ++r)
        for (int c = 1; c <= 34; ++c) {
            EXPECT_GE(plot->Mesh().ScreenX()[r][c], 0);
            // Both far edges are inclusive: the corner (32, 34) lands on x = 800 itself.
            EXPECT_LE(plot->Mesh().ScreenX()[r][c], 800);
            EXPECT_GE(plot->Mesh().ScreenY()[r][c], 1);
            EXPECT_LE(plot->Mesh().ScreenY()[r][c], 600);
            EXPECT_GE(plot->Mesh().Levels()[r][c], 0);
            EXPECT_LE(plot->Mesh().Levels()[r][c], 8);
        }
}

TEST(SurfacePlotProjection, NearCornerLandsOnTheLeftEdgeForEveryAngle)
{
    auto plot = std::make_unique<CSurfacePlot>();
    char formula[91] = "(sin(x)+cos(y))/60";
    // One sampling serves all 91 * 91 projections, so no result may depend on the angles projected
    // before it.
    plot->Sample(formula);
    for (int rotation = 0; rotation <= 90; ++rotation)
        for (int inclination = 0; inclination <= 90; ++inclination) {
            plot->Project(0, 0, 800, 600, static_cast<float>(rotation), static_cast<float>(inclination));
            ASSERT_EQ(plot->Mesh().ScreenX()[1][1], 0) << rotation << " " << inclination;
        }
}

// Flat at any height, 1000 included (its heights of 1024000 once fell outside the range found).
TEST(SurfacePlotProjection, FlatSurfaceIsAllLevelZero)
{
    // A flat surface gets a range of one above its height, so every point sits at the bottom of
    // the range and there is no division by zero.
    for (const char* formula : {"3", "1000", "0-5000"}) {
        const auto plot = Projected(formula, 800, 600, 45, 45);
        for (int r = 1; r <= 32; ++r)
            for (int c = 1; c <= 34; ++c)
                EXPECT_EQ(plot->Mesh().Levels()[r][c], 0) << formula;
    }
}

// The level factor is formed before the product: 8/49 * 49 is 7.999999999999999.
TEST(SurfacePlotProjection, TopOfARangeOf49IsLevel7)
{
    auto plot = std::make_unique<CSurfacePlot>();
    StageAccess::Heights(*plot).Fill(0.0f);
    StageAccess::Heights(*plot)[5][6] = 49.0f;
    StageAccess::Heights(*plot)[7][8] = 48.0f;
    StageAccess::Heights(*plot)[9][10] = 7.0f;
    // No formula is sampled here, so the range has to be set to match the planted heights before
    // projecting. Levels are cut to whole numbers: 48 gives 7.84 and so 7, while 7 gives 1.14 and
    // so 1.
    StageAccess::SetRange(*plot, 0.0f, 49.0f);
    plot->Project(0, 0, 800, 600, 45, 45);
    EXPECT_EQ(plot->Mesh().Levels()[5][6], 7);
    EXPECT_EQ(plot->Mesh().Levels()[7][8], 7);
    EXPECT_EQ(plot->Mesh().Levels()[9][10], 1);
    EXPECT_EQ(plot->Mesh().Levels()[1][1], 0);
}

TEST(SurfacePlotProjection, ZeroWidthPutsEveryPointOnTheLeftEdge)
{
    const auto plot = Projected("(sin(x)+cos(y))/60", 0, 600, 45, 45);
    for (int r = 1; r <= 32; ++r)
        for (int c = 1; c <= 34; ++c)
            EXPECT_EQ(plot->Mesh().ScreenX()[r][c], 0);
}

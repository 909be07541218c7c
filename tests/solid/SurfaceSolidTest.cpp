// The closed solid of a grid of heights: closed and facing out whatever points lack a height, the
// triangles the layout gives, and the points where the layout puts them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <vector>

#include "solid/SurfaceSolid.h"
#include "tests/solid/SolidChecks.h"

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

double Falling(int r, int c) { return 10 - r - c; }

struct SolidCase
{
    const char* name;
    Grid grid;
    SolidSize size;
};

void PrintTo(const SolidCase& c, std::ostream* os) { *os << c.name; }

std::vector<SolidCase> Cases()
{
    // Holes on a pattern of their own, the same every run.
    Grid scattered = MakeGrid(12, 10, [](int r, int c) { return std::sin(r * 0.7) + std::cos(c * 0.5); });
    unsigned seed = 12345;
    for (float& h : scattered.heights) {
        seed = seed * 1103515245u + 12345u;
        if ((seed >> 16) % 5 == 0)
            h = kNaN;
    }
    Grid checker = MakeGrid(9, 9, [](int r, int c) { return r * 0.5 + c * 0.25; });
    for (int r = 0; r < 9; r += 2)
        for (int c = r % 4; c < 9; c += 4)
            checker.heights[static_cast<std::size_t>(r) * 9 + c] = kNaN;
    return {
        {"one cell", MakeGrid(2, 2, [](int r, int c) { return r * 2 + c; }), {}},
        {"saddle", MakeGrid(5, 4, [](int r, int c) { return (r - 2) * (c - 1.5); }), {}},
        {"flat", MakeGrid(3, 3, [](int, int) { return 5; }), {}},
        {"hole in the middle", MakeGrid(4, 4, Falling, {{1, 1}}), {}},
        {"no height at a corner", MakeGrid(3, 3, Falling, {{0, 0}}), {}},
        {"no height on an edge", MakeGrid(3, 4, Falling, {{0, 1}}), {}},
        {"lowest point beside a hole", MakeGrid(4, 4, [](int r, int c) { return r == 1 && c == 2 ? 0 : 5 + r + c; },
                                                {{1, 1}}),
         {}},
        {"lowest edge beside a hole",
         MakeGrid(4, 4, [](int r, int c) { return c == 2 && r <= 2 ? 0 : 5 + r + c; }, {{1, 1}}), {}},
        {"lowest everywhere beside a hole", MakeGrid(4, 4, [](int, int) { return 1; }, {{1, 1}}), {}},
        {"a row without heights", MakeGrid(5, 4, Falling, {{2, 0}, {2, 1}, {2, 2}, {2, 3}}), {}},
        {"holes on a diagonal", MakeGrid(5, 5, Falling, {{1, 1}, {3, 3}}), {}},
        {"holes on a lattice", checker, {}},
        {"scattered holes", scattered, {}},
        {"infinite heights", MakeGrid(4, 4, [](int r, int c) { return r == 2 && c == 1 ? kInf : r + c; }), {}},
        {"no height anywhere", MakeGrid(3, 4, [](int, int) { return kNaN; }), {}},
        {"heights too large once scaled",
         MakeGrid(4, 5, [](int r, int c) { return r == 1 && c == 3 ? 3e38 : -3e38 + r + c; }), {10000, 2}},
        {"small and thin", MakeGrid(6, 7, Falling, {{3, 3}}), {1, 0.1}},
    };
}

} // namespace

class SolidShapes : public testing::TestWithParam<SolidCase>
{
};

TEST_P(SolidShapes, AreClosedFaceOutAndHoldWhatTheyCount)
{
    const SolidCase& c = GetParam();
    const SurfaceSolid solid(c.grid.Surface(), c.size);
    const std::vector<SolidTriangle> triangles = TrianglesOf(solid);
    EXPECT_EQ(solid.TriangleCount(), triangles.size());
    EXPECT_TRUE(IsClosedAndOriented(triangles));
    const double side = c.size.longestSide;
    const double depth = side * 620 / 660;
    // A solid that faces in, or holes through the base, would enclose less than the base alone.
    EXPECT_GE(EnclosedVolume(triangles), 0.999 * side * depth * c.size.base);
    for (const SolidTriangle& t : triangles) {
        for (const SolidPoint& p : {t.a, t.b, t.c}) {
            ASSERT_TRUE(std::isfinite(p.z));
            ASSERT_GE(p.x, 0);
            ASSERT_LE(p.x, side * 1.000001);
            ASSERT_GE(p.y, 0);
            ASSERT_LE(p.y, depth * 1.000001);
            ASSERT_GE(p.z, 0);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Grids, SolidShapes, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<SolidCase>& info) {
                             std::string name = info.param.name;
                             std::replace_if(name.begin(), name.end(), [](char ch) { return !std::isalnum(ch); }, '_');
                             return name;
                         });

// 2 (rows - 1)(cols - 1) for the top, two for each step round the edge, and one for each of those
// steps in the base's fan.
TEST(SurfaceSolid, CountsTwoACellSixAStepRoundTheEdge)
{
    const struct
    {
        int rows;
        int cols;
        std::uint64_t triangles;
    } counts[] = {
        {2, 2, 2 + 6 + 6},
        {4, 3, 12 + 18 + 12},
        {32, 34, 2046 + 186 + 198},
        {200, 200, 79202 + 1194 + 1194},
    };
    for (const auto& count : counts) {
        const Grid grid = MakeGrid(count.rows, count.cols, [](int r, int c) { return std::sin(r) * std::cos(c); });
        EXPECT_EQ(SurfaceSolid(grid.Surface(), SolidSize{}).TriangleCount(), count.triangles)
            << count.rows << " x " << count.cols;
    }
}

// A point without a height lowers the four cells round it. Their 2 × 2 block, in a corner of 3 × 3,
// has four steps of wall beside kept cells, two triangles each, and two steps of the outer wall meet
// those walls at a corner and take a third triangle: 18 + 8 + (24 + 2) + 12. Where the kept cells'
// edge lies as low as the base's top, the wall beside it shrinks to one triangle or none.
TEST(SurfaceSolid, WallsStandBetweenKeptAndLoweredCells)
{
    const struct
    {
        const char* name;
        Grid grid;
        std::uint64_t triangles;
    } cases[] = {
        {"high all round", MakeGrid(4, 4, Falling, {{1, 1}}), 64},
        {"lowest at one end of two walls",
         MakeGrid(4, 4, [](int r, int c) { return r == 1 && c == 2 ? 0 : 5 + r + c; }, {{1, 1}}), 62},
        {"lowest along two walls and a corner", MakeGrid(4, 4, [](int r, int c) { return r + c >= 3 ? 0 : 5; },
                                                           {{1, 1}}),
         64 - 6},
    };
    for (const auto& c : cases) {
        const SurfaceSolid solid(c.grid.Surface(), SolidSize{});
        EXPECT_EQ(solid.TriangleCount(), c.triangles) << c.name;
        for (int r = 0; r < 3; ++r)
            for (int col = 0; col < 3; ++col)
                EXPECT_EQ(solid.Lowered(r, col), r < 2 && col < 2) << c.name << " cell " << r << ", " << col;
    }
}

// Kept cells meeting only at a corner, between two lowered ones, would share one wall edge four
// times: one of the two is lowered as well.
TEST(SurfaceSolid, KeptCellsMeetingAtACornerOnlyAreParted)
{
    const Grid grid = MakeGrid(5, 5, Falling, {{1, 1}, {3, 3}});
    const SurfaceSolid solid(grid.Surface(), SolidSize{});
    // Around point (2, 2): cells (1, 1) and (2, 2) are lowered by the holes, (1, 2) and (2, 1) kept by them.
    EXPECT_TRUE(solid.Lowered(1, 1));
    EXPECT_TRUE(solid.Lowered(2, 2));
    EXPECT_NE(solid.Lowered(1, 2), solid.Lowered(2, 1));
    EXPECT_TRUE(IsClosedAndOriented(TrianglesOf(solid)));
}

// The points of the top stand where the layout says: the ground's longer side is the size, the box's
// units are the same every way, and the lowest height is the base's thickness above the bottom.
TEST(SurfaceSolid, TopPointsStandInTheBoxsProportions)
{
    Grid grid = MakeGrid(2, 3, [](int r, int c) { return r * 3 + c; });
    SolidSurface surface = grid.Surface();
    // Box height (h - 1) * 2 + 10: from 8 at the lowest point.
    surface.heightBase = 1;
    surface.heightScale = 2;
    surface.heightOffset = 10;
    const SurfaceSolid solid(surface, SolidSize{100, 2});
    EXPECT_DOUBLE_EQ(solid.Scale(), 100.0 / 660);
    EXPECT_DOUBLE_EQ(solid.Floor(), 8);

    std::map<std::pair<float, float>, float> top;
    for (const SolidTriangle& t : TrianglesOf(solid))
        for (const SolidPoint& p : {t.a, t.b, t.c})
            top[{p.x, p.y}] = std::max(top[{p.x, p.y}], p.z);
    const float xs[] = {0, 50, 100};
    const float ys[] = {0, static_cast<float>(620.0 / 660 * 100)};
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 3; ++c) {
            const auto found = top.find({xs[c], ys[r]});
            ASSERT_NE(found, top.end()) << r << ", " << c;
            EXPECT_FLOAT_EQ(found->second, static_cast<float>(2 + 2 * (r * 3 + c) * 100.0 / 660)) << r << ", " << c;
        }
    }
}

// Each cell is split along the diagonal from its first row and column to its last, and the volume
// is that of the prisms under the two triangles.
TEST(SurfaceSolid, OneCellIsTwoTrianglesOnItsRisingDiagonal)
{
    const Grid grid = MakeGrid(2, 2, [](int r, int c) { return r * 2 + c; });
    const SurfaceSolid solid(grid.Surface(), SolidSize{100, 2});
    const std::vector<SolidTriangle> triangles = TrianglesOf(solid);
    const float depth = static_cast<float>(620.0 / 660 * 100);
    const SolidPoint first{0, 0, 2};
    const SolidPoint last{100, depth, static_cast<float>(2 + 3 * 100.0 / 660)};
    const auto has = [](const SolidTriangle& t, const SolidPoint& p) {
        return Key(t.a) == Key(p) || Key(t.b) == Key(p) || Key(t.c) == Key(p);
    };
    ASSERT_GE(triangles.size(), 2u);
    for (int k = 0; k < 2; ++k) {
        EXPECT_TRUE(has(triangles[k], first) && has(triangles[k], last)) << k;
        EXPECT_GT(AreaVector(triangles[k])[2], 0) << k;
    }
    // Heights 0, 1 (x), 2 (y), 3 above the lowest: the triangles' means are 4/3 and 5/3 units.
    const double area = 100 * (620.0 / 660 * 100);
    EXPECT_NEAR(EnclosedVolume(triangles), area / 2 * (2 + 4.0 / 3 * 100 / 660) + area / 2 * (2 + 5.0 / 3 * 100 / 660),
                1e-6 * area);
}

// A lowered cell is a hole down to the base's top, not to the bottom.
TEST(SurfaceSolid, LoweredCellsLieOnTheBasesTop)
{
    const Grid grid = MakeGrid(3, 3, Falling, {{0, 0}});
    const SurfaceSolid solid(grid.Surface(), SolidSize{100, 3});
    ASSERT_TRUE(solid.Lowered(0, 0));
    const std::vector<SolidTriangle> triangles = TrianglesOf(solid);
    for (int k = 0; k < 2; ++k)
        for (const SolidPoint& p : {triangles[k].a, triangles[k].b, triangles[k].c})
            EXPECT_EQ(p.z, 3.0f) << k;
}

// take can stop the triangles.
TEST(SurfaceSolid, TakingNoMoreStopsTheTriangles)
{
    const Grid grid = MakeGrid(3, 3, Falling);
    const SurfaceSolid solid(grid.Surface(), SolidSize{});
    int taken = 0;
    EXPECT_FALSE(solid.ForEachTriangle([&](const SolidTriangle&) { return ++taken < 5; }));
    EXPECT_EQ(taken, 5);
}

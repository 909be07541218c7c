// Level curves by marching squares: a cone's are circles, a plane's straight lines of the right
// length (no gap, nothing twice, even through the mesh's points), a saddle's do not cross, a cell
// with a corner not a number has none, and two cells sharing an edge meet on it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

#include "plot/LevelCurves.h"
#include "pool/WorkerPool.h"

namespace {

const float kNaN = std::numeric_limits<float>::quiet_NaN();

// Heights of f over a grid, row r at y = yFrom + r * step and column c at x = xFrom + c * step.
struct Mesh
{
    int rows;
    int cols;
    double xFrom;
    double yFrom;
    double step;
    std::vector<float> heights;

    Mesh(int rows_, int cols_, double xFrom_, double yFrom_, double step_,
         const std::function<double(double, double)>& f)
        : rows(rows_), cols(cols_), xFrom(xFrom_), yFrom(yFrom_), step(step_)
    {
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c)
                heights.push_back(static_cast<float>(f(X(c), Y(r))));
    }
    double X(double column) const { return xFrom + column * step; }
    double Y(double row) const { return yFrom + row * step; }
};

struct Point
{
    double x;
    double y;
};

// A segment where it lies in the plane, with its cell and level.
struct Placed
{
    Point from;
    Point to;
    int row;
    int column;
    double level;
    LevelSegment segment;
};

Point Place(const Mesh& mesh, int r, int c, const CurvePoint& point)
{
    const CellOffset offset = point.Offset();
    return {mesh.X(c + offset.column), mesh.Y(r + offset.row)};
}

std::vector<Placed> Segments(const Mesh& mesh, const std::vector<double>& levels, LevelCurves* out = nullptr)
{
    LevelCurves own;
    LevelCurves& curves = out != nullptr ? *out : own;
    curves.Find(mesh.heights.data(), mesh.cols, mesh.rows, mesh.cols, levels);
    std::vector<Placed> placed;
    for (int r = 0; r + 1 < mesh.rows; ++r)
        for (int c = 0; c + 1 < mesh.cols; ++c)
            curves.ForEachInCell(r, c, [&](const LevelSegment& s) {
                placed.push_back(
                    {Place(mesh, r, c, s.From()), Place(mesh, r, c, s.To()), r, c, curves.Levels()[s.level], s});
            });
    return placed;
}

double Length(const Placed& s)
{
    return std::hypot(s.to.x - s.from.x, s.to.y - s.from.y);
}

double LengthOfLevel(const std::vector<Placed>& segments, double level)
{
    double length = 0;
    for (const Placed& s : segments)
        if (s.level == level)
            length += Length(s);
    return length;
}

} // namespace

TEST(LevelCurves, ConesCurvesAreCircles)
{
    // A tenth of a unit a cell, circles of radius 1 to 9.
    const Mesh cone(201, 201, -10, -10, 0.1, [](double x, double y) { return std::sqrt(x * x + y * y); });
    const std::vector<double> levels{1, 2, 3, 4, 5, 6, 7, 8, 9};
    const std::vector<Placed> segments = Segments(cone, levels);
    for (const double level : levels) {
        // Each circle whole: its segments' ends in every tenth of a turn, its length 2 pi r.
        std::vector<bool> sectors(10, false);
        for (const Placed& s : segments) {
            if (s.level != level)
                continue;
            for (const Point& p : {s.from, s.to}) {
                // A chord of the cone's edge misses its circle by less than a hundredth of a unit here.
                EXPECT_NEAR(std::hypot(p.x, p.y), level, 0.01) << "level " << level << " at " << p.x << ", " << p.y;
                const double turn = std::atan2(p.y, p.x) / (2 * M_PI) + 0.5;
                sectors[std::min(9, static_cast<int>(turn * 10))] = true;
            }
        }
        EXPECT_EQ(std::count(sectors.begin(), sectors.end(), true), 10) << "level " << level;
        EXPECT_NEAR(LengthOfLevel(segments, level), 2 * M_PI * level, 0.01 * level) << "level " << level;
    }
}

// The curves of x + y are the lines x + y = level, each whole and once: through the mesh's points
// too, where levels fall on corners, and beside the corners where they do not.
TEST(LevelCurves, PlanesCurvesAreParallelLinesOfTheirWholeLength)
{
    const Mesh plane(21, 21, -10, -10, 1, [](double x, double y) { return x + y; });
    const std::vector<double> levels{-15, -7.5, -2, 0, 0.5, 3, 12.25, 19};
    const std::vector<Placed> segments = Segments(plane, levels);
    for (const Placed& s : segments) {
        EXPECT_NEAR(s.from.x + s.from.y, s.level, 1e-5);
        EXPECT_NEAR(s.to.x + s.to.y, s.level, 1e-5);
        EXPECT_GT(Length(s), 0);
    }
    for (const double level : levels)
        EXPECT_NEAR(LengthOfLevel(segments, level), std::sqrt(2.0) * (20 - std::fabs(level)), 1e-4)
            << "level " << level;
}

// A level exactly along a line of the mesh: the line of a plane's points at the level, a ridge's
// crest seen from both sides, once each; a level through the points of a valley's floor touches
// the surface there and has no curve.
TEST(LevelCurves, LevelAlongAMeshLineIsOneCurve)
{
    const struct
    {
        const char* name;
        double (*f)(double, double);
        double length;
    } cases[] = {
        {"plane x", [](double x, double) { return x; }, 20},
        {"plane -y", [](double, double y) { return -y; }, 20},
        {"ridge along y", [](double x, double) { return -std::fabs(x); }, 20},
        {"ridge along x", [](double, double y) { return -std::fabs(y); }, 20},
        {"valley", [](double x, double) { return std::fabs(x); }, 0},
    };
    for (const auto& c : cases) {
        const Mesh mesh(21, 21, -10, -10, 1, c.f);
        const std::vector<Placed> segments = Segments(mesh, {0});
        EXPECT_NEAR(LengthOfLevel(segments, 0), c.length, 1e-9) << c.name;
        for (const Placed& s : segments)
            EXPECT_GT(Length(s), 0) << c.name;
    }
}

namespace {

// Whether segments ab and cd share a point.
bool Meet(const Point& a, const Point& b, const Point& c, const Point& d)
{
    auto side = [](const Point& p, const Point& q, const Point& r) {
        const double cross = (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
        return cross > 0 ? 1 : (cross < 0 ? -1 : 0);
    };
    auto within = [](const Point& p, const Point& q, const Point& r) {
        return std::min(p.x, q.x) <= r.x && r.x <= std::max(p.x, q.x) && std::min(p.y, q.y) <= r.y &&
               r.y <= std::max(p.y, q.y);
    };
    const int d1 = side(c, d, a), d2 = side(c, d, b), d3 = side(a, b, c), d4 = side(a, b, d);
    if (d1 * d2 < 0 && d3 * d4 < 0)
        return true;
    return (d1 == 0 && within(c, d, a)) || (d2 == 0 && within(c, d, b)) || (d3 == 0 && within(a, b, c)) ||
           (d4 == 0 && within(a, b, d));
}

} // namespace

TEST(LevelCurves, SaddlesCurvesDoNotCross)
{
    // The mesh's points on the axes, where the level 0 runs, and between them, where the middle
    // cell is a saddle of every level near 0.
    for (const int points : {41, 40}) {
        const double step = 4.0 / (points - 1);
        const Mesh saddle(points, points, -2, -2, step, [](double x, double y) { return x * y; });
        const std::vector<double> levels{-3, -1, -0.5, -0.1, -0.001, 0, 0.001, 0.1, 0.5, 1, 3};
        const std::vector<Placed> segments = Segments(saddle, levels);
        EXPECT_GT(segments.size(), 300u);
        std::size_t pairs = 0;
        for (std::size_t i = 0; i < segments.size(); ++i)
            for (std::size_t j = i + 1; j < segments.size(); ++j) {
                const Placed& a = segments[i];
                const Placed& b = segments[j];
                if (a.level == b.level || std::abs(a.row - b.row) > 1 || std::abs(a.column - b.column) > 1)
                    continue;
                ++pairs;
                EXPECT_FALSE(Meet(a.from, a.to, b.from, b.to))
                    << points << " points: levels " << a.level << " and " << b.level << " in cells " << a.row << ","
                    << a.column << " and " << b.row << "," << b.column;
            }
        EXPECT_GT(pairs, 100u);
    }
}

// One cell, corners (r, c), (r, c + 1), (r + 1, c + 1), (r + 1, c): which segments, which way round
// (the heights above on the left, columns to the right and rows up), and where along their edges.
TEST(LevelCurves, OneCellsSegments)
{
    using E = CellEdge;
    struct Expected
    {
        E from;
        float fromAlong;
        E to;
        float toAlong;
    };
    const struct
    {
        const char* name;
        float corners[4];
        double level;
        std::vector<Expected> segments;
    } cases[] = {
        {"corner (r, c) above", {1, 0, 0, 0}, 0.25, {{E::LowRow, 0.75f, E::LowColumn, 0.75f}}},
        {"corner (r, c) below", {0, 1, 1, 1}, 0.25, {{E::LowColumn, 0.25f, E::LowRow, 0.25f}}},
        {"row r above", {1, 1, 0, 0}, 0.5, {{E::HighColumn, 0.5f, E::LowColumn, 0.5f}}},
        {"column c + 1 above", {0, 2, 2, 0}, 0.5, {{E::HighRow, 0.25f, E::LowRow, 0.25f}}},
        {"corner (r + 1, c + 1) above", {0, 0, 4, 0}, 1, {{E::HighRow, 0.25f, E::HighColumn, 0.25f}}},
        {"corner (r + 1, c) above", {0, 0, 0, 4}, 3, {{E::LowColumn, 0.75f, E::HighRow, 0.25f}}},
        // Saddles: the mean at or above the level joins the corners above through the middle.
        {"saddle, mean at the level", {1, 0, 1, 0}, 0.5,
         {{E::LowRow, 0.5f, E::HighColumn, 0.5f}, {E::HighRow, 0.5f, E::LowColumn, 0.5f}}},
        {"saddle, mean below", {1, 0, 0.9f, 0}, 0.5,
         {{E::LowRow, 0.5f, E::LowColumn, 0.5f}, {E::HighRow, 0.5f / 0.9f, E::HighColumn, 0.5f / 0.9f}}},
        {"other saddle, mean above", {0, 1, 0, 1}, 0.25,
         {{E::LowColumn, 0.25f, E::LowRow, 0.25f}, {E::HighColumn, 0.75f, E::HighRow, 0.75f}}},
        {"other saddle, mean below", {0, 1, 0, 1}, 0.75,
         {{E::HighColumn, 0.25f, E::LowRow, 0.75f}, {E::LowColumn, 0.75f, E::HighRow, 0.25f}}},
        // A corner at the level counts as above.
        {"corner at the level, others above", {1, 1, 1, 0.5f}, 0.5, {}},
        {"corner at the level, others below", {0, 0, 0, 0.5f}, 0.5, {}},
        {"corner at the level, one above", {2, 0.5f, 0, 0}, 0.5, {{E::HighColumn, 0, E::LowColumn, 0.75f}}},
        {"corners at the level along an edge", {0.5f, 0.5f, 0, 0}, 0.5, {{E::HighColumn, 0, E::LowColumn, 0}}},
        {"level below all", {1, 2, 3, 4}, 0.5, {}},
        {"level at the least", {1, 2, 3, 4}, 1, {}},
        {"level above all", {1, 2, 3, 4}, 5, {}},
        {"a corner not a number", {1, 0, kNaN, 0}, 0.5, {}},
        {"a corner infinite", {1, 0, 0, std::numeric_limits<float>::infinity()}, 0.5, {}},
    };
    for (const auto& c : cases) {
        const float heights[4] = {c.corners[0], c.corners[1], c.corners[3], c.corners[2]};
        LevelCurves curves;
        curves.Find(heights, 2, 2, 2, {c.level});
        std::vector<LevelSegment> found;
        curves.ForEachInCell(0, 0, [&](const LevelSegment& s) { found.push_back(s); });
        ASSERT_EQ(found.size(), c.segments.size()) << c.name;
        for (std::size_t i = 0; i < found.size(); ++i) {
            EXPECT_EQ(found[i].fromEdge, c.segments[i].from) << c.name << " " << i;
            EXPECT_EQ(found[i].toEdge, c.segments[i].to) << c.name << " " << i;
            EXPECT_FLOAT_EQ(found[i].fromAlong, c.segments[i].fromAlong) << c.name << " " << i;
            EXPECT_FLOAT_EQ(found[i].toAlong, c.segments[i].toAlong) << c.name << " " << i;
            EXPECT_EQ(found[i].level, 0) << c.name;
        }
    }
}

TEST(LevelCurves, CellsWithACornerNotANumberHaveNone)
{
    auto f = [](double x, double y) { return std::sin(x) * std::cos(y) + 0.1 * x; };
    const Mesh whole(30, 40, -4, -3, 0.2, f);
    Mesh holed = whole;
    // One point, and a whole row further up.
    holed.heights[10 * 40 + 12] = kNaN;
    for (int c = 0; c < 40; ++c)
        holed.heights[20 * 40 + c] = kNaN;
    std::vector<double> levels;
    for (int k = -15; k <= 15; ++k)
        levels.push_back(k / 10.0);
    std::map<std::pair<int, int>, int> before, after;
    for (const Placed& s : Segments(whole, levels))
        ++before[{s.row, s.column}];
    for (const Placed& s : Segments(holed, levels))
        ++after[{s.row, s.column}];
    for (int r = 0; r + 1 < 30; ++r)
        for (int c = 0; c + 1 < 40; ++c) {
            const bool touchesPoint = (r == 9 || r == 10) && (c == 11 || c == 12);
            const bool touchesRow = r == 19 || r == 20;
            const int expected = touchesPoint || touchesRow ? 0 : before[std::make_pair(r, c)];
            EXPECT_EQ(after[std::make_pair(r, c)], expected) << "cell " << r << ", " << c;
        }
    // The cells around the point had curves to lose.
    const int around = before[std::make_pair(9, 11)] + before[std::make_pair(9, 12)] + before[std::make_pair(10, 11)] +
                       before[std::make_pair(10, 12)];
    EXPECT_GT(around, 0);
}

namespace {

// An edge of the mesh: from point (row, column) along the row (across) or along the column.
struct MeshEdge
{
    int row;
    int column;
    bool alongRow;
    bool operator<(const MeshEdge& other) const
    {
        return std::tie(row, column, alongRow) < std::tie(other.row, other.column, other.alongRow);
    }
};

MeshEdge EdgeOf(int r, int c, CellEdge edge)
{
    switch (edge) {
    case CellEdge::LowRow: return {r, c, true};
    case CellEdge::HighColumn: return {r, c + 1, false};
    case CellEdge::HighRow: return {r + 1, c, true};
    default: return {r, c, false};
    }
}

} // namespace

// Where no mesh point lies at a level, every edge with one end above and one below is crossed by
// that level's curve, by the segments of exactly the cells sharing it (two inside the mesh, one on
// its border), at one point; and the heights above lie on each segment's left.
TEST(LevelCurves, CellsSharingAnEdgeMeetOnIt)
{
    auto f = [](double x, double y) { return std::sin(x) * std::cos(1.3 * y) + 0.05 * x * y; };
    const Mesh mesh(37, 43, -5.05, -4.03, 0.25, f);
    const std::vector<double> levels{-0.9, -0.45, -0.05, 0.15, 0.55, 0.95, 1.7};
    for (const float h : mesh.heights)
        for (const double level : levels)
            ASSERT_NE(static_cast<double>(h), level);
    auto height = [&](int r, int c) {
        return static_cast<double>(mesh.heights[static_cast<std::size_t>(r) * mesh.cols + c]);
    };

    std::map<std::pair<MeshEdge, double>, std::vector<float>> uses;
    for (const Placed& s : Segments(mesh, levels))
        for (const CurvePoint& p : {s.segment.From(), s.segment.To()})
            uses[{EdgeOf(s.row, s.column, p.edge), s.level}].push_back(p.along);

    std::size_t crossings = 0;
    for (const double level : levels)
        for (int r = 0; r < mesh.rows; ++r)
            for (int c = 0; c < mesh.cols; ++c)
                for (const bool alongRow : {true, false}) {
                    const int r2 = alongRow ? r : r + 1;
                    const int c2 = alongRow ? c + 1 : c;
                    if (r2 >= mesh.rows || c2 >= mesh.cols)
                        continue;
                    const bool crosses = (height(r, c) >= level) != (height(r2, c2) >= level);
                    const bool border = alongRow ? (r == 0 || r == mesh.rows - 1) : (c == 0 || c == mesh.cols - 1);
                    const auto found = uses.find({MeshEdge{r, c, alongRow}, level});
                    const std::size_t count = found == uses.end() ? 0 : found->second.size();
                    EXPECT_EQ(count, crosses ? (border ? 1u : 2u) : 0u)
                        << "level " << level << " edge " << r << "," << c
                        << (alongRow ? " along row" : " along column");
                    if (count == 2) {
                        EXPECT_EQ(found->second[0], found->second[1]);
                    }
                    crossings += crosses ? 1 : 0;
                }
    EXPECT_GT(crossings, 500u);

    // The heights above on the left: of the corners of a segment's first edge, the one left of the
    // segment is above the level.
    for (const Placed& s : Segments(mesh, levels)) {
        const MeshEdge e = EdgeOf(s.row, s.column, s.segment.fromEdge);
        const Point low{mesh.X(e.column), mesh.Y(e.row)};
        const bool lowLeft = (s.to.x - s.from.x) * (low.y - s.from.y) - (s.to.y - s.from.y) * (low.x - s.from.x) > 0;
        const double lowHeight = height(e.row, e.column);
        const double highHeight = e.alongRow ? height(e.row, e.column + 1) : height(e.row + 1, e.column);
        EXPECT_GE(lowLeft ? lowHeight : highHeight, s.level) << "cell " << s.row << ", " << s.column;
        EXPECT_LT(lowLeft ? highHeight : lowHeight, s.level) << "cell " << s.row << ", " << s.column;
    }
}

TEST(LevelCurves, LevelsAreSortedOnceEachAndFinite)
{
    const float heights[4] = {0, 1, 2, 3};
    LevelCurves curves;
    curves.Find(heights, 2, 2, 2, {2, std::numeric_limits<double>::quiet_NaN(), 0.5, 2,
                                   std::numeric_limits<double>::infinity(), 1.5});
    EXPECT_EQ(curves.Levels(), (std::vector<double>{0.5, 1.5, 2}));
    std::vector<int> found;
    curves.ForEachInCell(0, 0, [&](const LevelSegment& s) { found.push_back(s.level); });
    EXPECT_EQ(found, (std::vector<int>{0, 1, 2}));

    std::vector<double> many;
    for (int i = 0; i < 5000; ++i)
        many.push_back(i);
    curves.Find(heights, 2, 2, 2, many);
    EXPECT_EQ(curves.Levels().size(), LevelCurves::kMostLevels);
    EXPECT_EQ(curves.Levels().back(), 999);
}

// A dense mesh's bands are noted in pieces on the worker threads: the same curves at any count.
TEST(LevelCurves, AnyCountOfThreadsFindsTheSame)
{
    auto f = [](double x, double y) { return std::sin(x) * std::cos(y) + 0.01 * x * y; };
    const Mesh mesh(300, 280, -6, -5, 0.04, f);
    std::vector<double> levels;
    for (int k = -10; k <= 10; ++k)
        levels.push_back(k / 8.0);
    std::vector<std::vector<Placed>> found;
    for (const int threads : {1, 3, 7}) {
        WorkerPool::SetThreads(threads);
        found.push_back(Segments(mesh, levels));
    }
    WorkerPool::SetThreads(0);
    ASSERT_GT(found[0].size(), 1000u);
    for (std::size_t t = 1; t < found.size(); ++t) {
        ASSERT_EQ(found[t].size(), found[0].size());
        for (std::size_t i = 0; i < found[0].size(); ++i) {
            EXPECT_EQ(found[t][i].from.x, found[0][i].from.x);
            EXPECT_EQ(found[t][i].to.y, found[0][i].to.y);
            EXPECT_EQ(found[t][i].level, found[0][i].level);
        }
    }
}

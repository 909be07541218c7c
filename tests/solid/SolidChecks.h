#pragma once
// What the solid tests look at: the triangles of a solid or an STL file, read back on their own
// terms, and whether they close a volume.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "solid/SurfaceSolid.h"
#include "tests/support/StlFileReader.h"

// A grid of rows × cols box heights, row by row, on the picture's ground of 660 by 620 units.
struct Grid
{
    int rows;
    int cols;
    std::vector<float> heights;

    SolidSurface Surface() const
    {
        SolidSurface surface;
        surface.rows = rows;
        surface.cols = cols;
        surface.heights = heights.data();
        surface.rowStride = static_cast<std::size_t>(cols);
        surface.groundX = 660;
        surface.groundY = 620;
        return surface;
    }
};

// height(r, c) at every point, then no height at the points listed.
template <class Height>
Grid MakeGrid(int rows, int cols, Height height, std::vector<std::pair<int, int>> without = {})
{
    Grid grid{rows, cols, {}};
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            grid.heights.push_back(static_cast<float>(height(r, c)));
    for (const auto& [r, c] : without)
        grid.heights[static_cast<std::size_t>(r) * cols + c] = std::numeric_limits<float>::quiet_NaN();
    return grid;
}

inline std::vector<SolidTriangle> TrianglesOf(const SurfaceSolid& solid)
{
    std::vector<SolidTriangle> triangles;
    solid.ForEachTriangle([&](const SolidTriangle& t) {
        triangles.push_back(t);
        return true;
    });
    return triangles;
}

inline std::tuple<float, float, float> Key(const SolidPoint& p) { return {p.x, p.y, p.z}; }

// Twice the area's vector, by the right hand from the corners' order.
inline std::array<double, 3> AreaVector(const SolidTriangle& t)
{
    const double u[3] = {double(t.b.x) - t.a.x, double(t.b.y) - t.a.y, double(t.b.z) - t.a.z};
    const double v[3] = {double(t.c.x) - t.a.x, double(t.c.y) - t.a.y, double(t.c.z) - t.a.z};
    return {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
}

// The volume the triangles enclose, positive when they face outwards (the divergence theorem).
inline double EnclosedVolume(const std::vector<SolidTriangle>& triangles)
{
    double volume = 0;
    for (const SolidTriangle& t : triangles) {
        const double ax = t.a.x, ay = t.a.y, az = t.a.z;
        const double bx = t.b.x, by = t.b.y, bz = t.b.z;
        const double cx = t.c.x, cy = t.c.y, cz = t.c.z;
        volume += ax * (by * cz - bz * cy) - ay * (bx * cz - bz * cx) + az * (bx * cy - by * cx);
    }
    return volume / 6;
}

// A closed surface with a side: every edge is met by exactly two triangles, once each way (so their
// windings agree), and no triangle has two corners in one place or all three on a line.
inline testing::AssertionResult IsClosedAndOriented(const std::vector<SolidTriangle>& triangles)
{
    using Point = std::tuple<float, float, float>;
    std::map<std::pair<Point, Point>, int> directed;
    for (std::size_t k = 0; k < triangles.size(); ++k) {
        const SolidTriangle& t = triangles[k];
        const std::array<double, 3> area = AreaVector(t);
        if (area[0] == 0 && area[1] == 0 && area[2] == 0)
            return testing::AssertionFailure() << "triangle " << k << " has no area";
        const Point corners[3] = {Key(t.a), Key(t.b), Key(t.c)};
        for (int i = 0; i < 3; ++i)
            ++directed[{corners[i], corners[(i + 1) % 3]}];
    }
    for (const auto& [edge, uses] : directed) {
        const auto back = directed.find({edge.second, edge.first});
        const int backUses = back == directed.end() ? 0 : back->second;
        if (uses != 1 || backUses != 1) {
            const auto& [from, to] = edge;
            return testing::AssertionFailure()
                   << "edge (" << std::get<0>(from) << ", " << std::get<1>(from) << ", " << std::get<2>(from)
                   << ") to (" << std::get<0>(to) << ", " << std::get<1>(to) << ", " << std::get<2>(to) << ") is met "
                   << uses << " times that way and " << backUses << " times the other";
        }
    }
    return testing::AssertionSuccess();
}

#pragma once
// What the solid tests look at: grids of heights, the triangles of a solid, and whether they close a
// volume.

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
#include "tests/support/SolidTopology.h"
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

// SolidTopologyFault as a test's assertion.
inline testing::AssertionResult IsClosedAndOriented(const std::vector<SolidTriangle>& triangles)
{
    const std::string fault = SolidTopologyFault(triangles);
    if (fault.empty())
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << fault;
}

#pragma once
// A sampled surface as the solid reads it: the heights at a grid of points and the box they are
// drawn in. Nothing else of the plot reaches the solid; SampledSolid.h fills one from a workspace.

#include <cstddef>

struct SolidSurface
{
    // Points along y (rows) and along x (columns), at least 2 each way.
    int rows = 0;
    int cols = 0;
    // The height of row r and column c (from 0, x and y increasing) at heights[r * rowStride + c];
    // any value that is not a finite number is no height. Held by the caller.
    const float* heights = nullptr;
    std::size_t rowStride = 0;
    // The box in its own units: the ground spans groundX across the columns and groundY across the
    // rows, and a height h stands (h - heightBase) * heightScale + heightOffset tall in it.
    double groundX = 0;
    double groundY = 0;
    double heightBase = 0;
    double heightScale = 1;
    double heightOffset = 0;

    float Height(int row, int column) const { return heights[static_cast<std::size_t>(row) * rowStride + column]; }
    double BoxHeight(float height) const { return (height - heightBase) * heightScale + heightOffset; }
};

#pragma once
// Which mesh lines a filled surface draws over its cells: every k-th row and every k-th column,
// counted from the corner nearest the viewer (so a view and its half turn keep the same lines), and
// the furthest, with k the least that keeps neighbouring drawn lines at
// least kLeastGap device pixels apart on the ground, so that a dense mesh's lines do not cover its
// colours. The cells keep the mesh's full density; where the lines lie that far apart already,
// every line is drawn.

#include <cstddef>

struct SurfaceProjection;

struct FillLineStride
{
    static constexpr double kLeastGap = 6;

    int frontRow = 1; // grid indices, from 1, of the nearest corner and the furthest
    int frontCol = 1;
    int backRow = 1;
    int backCol = 1;
    int rowEvery = 1; // k for the lines of constant row
    int colEvery = 1;

    bool KeepsRow(int row) const { return row == backRow || Distance(row, frontRow) % rowEvery == 0; }
    bool KeepsColumn(int column) const { return column == backCol || Distance(column, frontCol) % colEvery == 0; }
    static int Distance(int a, int b) { return a > b ? a - b : b - a; }
    // The segment between two neighbouring points of a grid of this stride (cols + 1).
    bool KeepsSegment(std::ptrdiff_t from, std::ptrdiff_t to, std::ptrdiff_t stride) const
    {
        const bool columnLine = to - from == stride || from - to == stride;
        return columnLine ? KeepsColumn(static_cast<int>(from % stride)) : KeepsRow(static_cast<int>(from / stride));
    }
};

// The stride for the mesh as this projection places it: the gap between neighbouring lines of one
// kind is the screen distance across them of one mesh step of the other kind, on the ground.
FillLineStride FillLineStrideFor(const SurfaceProjection& projection);

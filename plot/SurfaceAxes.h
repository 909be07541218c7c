#pragma once
// The box and axes of a surface: the base of the box at the lowest drawn height, one vertical edge
// for z, ticks with numbers on the two base edges nearest the viewer and on the vertical edge, and
// the names x, y and z. Drawn in the surface's line colour, before the surface, through the same
// projection as the mesh.

#include <string>
#include <vector>

#include "device/CDC.h"
#include "plot/SurfaceProjection.h"

class SurfaceCover;

// Where the numbers of a picture may go, and the rectangle the surface is fitted into inside it:
// bounds leaves out the label's band, and fit leaves a margin inside bounds for the numbers and
// names, sized by the device's text. Without room for a margin, fit is bounds.
struct AxesFrame
{
    CRect bounds;
    CRect fit;
};

// Whether the shape's heights have a range to draw axes for: a formula without a number anywhere
// has none, and its picture is drawn without them.
bool HasAxes(const MeshShape& shape);

// The label keeps labelBandTop rows at the top of a picture of size client and labelBandBottom at
// its bottom free of numbers.
AxesFrame FrameAxes(CDC& dc, const MeshShape& shape, CSize client, int labelBandTop, int labelBandBottom);

// Every number and name drawn, as boxes on the device: none overlaps another, and each lies within
// frame.bounds. A number without room is left out, never crowded; a name only with every number of
// its axis.
struct AxesText
{
    CRect box;
    std::string text;
    char axis; // 'x', 'y' or 'z'
};
// With hiddenBehind, the box's back edges are left out where the surface covers them. zTicks, when
// given, gets the values of the ticks drawn on the z axis.
std::vector<AxesText> DrawSurfaceAxes(CDC& dc, const SurfaceProjection& projection, const AxesFrame& frame,
                                      COLORREF lineColour, COLORREF background,
                                      const SurfaceCover* hiddenBehind = nullptr, std::vector<double>* zTicks = nullptr);

#pragma once
// A picture as vector elements in the order they were drawn: filled rectangles, filled polygons,
// lines through pixel centres and text in an opaque box. A later element paints over an earlier one, as on the raster.

#include <string>
#include <variant>
#include <vector>

#include "device/CDC.h"

struct PixelPoint
{
    int x = 0;
    int y = 0;
    bool operator==(const PixelPoint& other) const { return x == other.x && y == other.y; }
    bool operator!=(const PixelPoint& other) const { return !(*this == other); }
};

// [left, right) x [top, bottom) in one colour.
struct VectorFill
{
    CRect rect;
    COLORREF colour = 0;
};

// A polyline through the centres of its points' pixels. Each two neighbouring points are the first
// and last pixel of one run: pixels that a line drawer set one after another along one mesh segment,
// which lie within a pixel of the straight line between the run's ends. A run of one pixel that
// stands alone is a line of two equal points.
struct VectorLine
{
    COLORREF colour = 0;
    std::vector<PixelPoint> points;
};

// A polygon through the centres of its points' pixels, filled by the nonzero rule; on the raster
// it owns the pixels whose centres lie inside it (device/PolygonSpans.h).
struct VectorPolygon
{
    COLORREF colour = 0;
    std::vector<PixelPoint> points;
};

// Text in the label font, enlarged by textScale: the box is the text's cell, filled with the
// background colour and clipped to the picture; the glyphs sit on the baseline from the box's left edge.
struct VectorText
{
    CRect box; // before clipping
    int baseline = 0;
    double textScale = 1.0;
    COLORREF textColour = 0;
    COLORREF background = 0;
    std::string text; // Windows-1252
};

using VectorElement = std::variant<VectorFill, VectorLine, VectorText, VectorPolygon>;

struct VectorPicture
{
    CSize size;
    std::vector<VectorElement> elements;
};

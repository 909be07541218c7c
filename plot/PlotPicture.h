#pragma once
// The one routine that draws what a plot window shows after a plot command: the background, the
// surface and the formula label. The window, the headless renderer and printing all draw through it.

#include <limits>

#include "plot/CDC.h"

// Label corners as the plot parameters dialog numbers them; any other value means bottom right.
constexpr int kLabelTopLeft = 0;
constexpr int kLabelTopRight = 1;
constexpr int kLabelBottomLeft = 2;
constexpr int kLabelBottomRight = 3;
// No label at all: only the headless renderer asks for it.
constexpr int kLabelNone = std::numeric_limits<int>::min();

constexpr int kLabelBufferSize = 120;

// Fills (0, 0)-(clientWidth, clientHeight) with background, samples and draws the surface into the
// same rectangle, then prints "Z=" and the formula white on black in labelCorner. formula is a
// NUL-terminated buffer the caller owns; it holds the normalised formula afterwards.
void DrawPlotPicture(CDC* dc, int clientWidth, int clientHeight, char* formula, float rotation, float inclination,
                     int hidden, int levelColour, COLORREF background, COLORREF lineColour, int labelCorner);

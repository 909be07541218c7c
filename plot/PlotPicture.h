#pragma once
// The one routine that draws what a plot window shows after a plot command: the background, the
// surface and the formula label. The window, the headless renderer and printing all draw through it.

#include "plot/CDC.h"
#include "settings/PlotSettings.h"

enum class LabelCorner
{
    TopLeft,
    TopRight,
    BottomLeft,
    BottomRight,
    None, // no label at all: only the headless renderer asks for it
};

// Fills (0, 0)-(client.cx, client.cy) with the background, samples and draws the surface into the
// same rectangle, then prints "Z=" and the formula white on black in the label corner.
// Returns the formula as compiling it normalised it.
FormulaText DrawPlotPicture(CDC& dc, CSize client, const PlotSettings& settings, LabelCorner labelCorner);

// The formula as compiling it normalises it, what DrawPlotPicture returns, without drawing. Settings
// with it draw the same picture as settings with formula.
FormulaText NormalisedFormula(const char* formula);

#pragma once
// The one routine that draws what a plot window shows after a plot command: the background, the
// surface and the formula label. The window, the headless renderer and printing all draw through it.

#include <optional>

#include "plot/CDC.h"
#include "settings/PlotDomain.h"
#include "settings/PlotSettings.h"

class CSurfacePlot;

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

// The same over a domain and mesh of the caller's choice: without one, the fixed grid above.
FormulaText DrawPlotPicture(CDC& dc, CSize client, const PlotSettings& settings, LabelCorner labelCorner,
                            const std::optional<PlotDomain>& domain);

// The same in a workspace the caller keeps from one drawing to the next, such as a window's across
// its paints: the formula is sampled only when it or the domain changed since the workspace's last
// drawing, so turning the surface or repainting it only projects and draws.
FormulaText DrawPlotPicture(CDC& dc, CSize client, const PlotSettings& settings, LabelCorner labelCorner,
                            const std::optional<PlotDomain>& domain, CSurfacePlot& workspace);

// The formula as compiling it normalises it, what DrawPlotPicture returns, without drawing. Settings
// with it draw the same picture as settings with formula.
FormulaText NormalisedFormula(const char* formula);

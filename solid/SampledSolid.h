#pragma once
// The one place where the solid reads the plot: the sampled heights of a workspace and the box that
// the picture draws them in.

#include "plot/CSurfacePlot.h"
#include "settings/PlotSettings.h"
#include "solid/SolidSurface.h"

// The surface that settings draw, sampled in workspace (or kept there from its last sampling of
// the same formula and domain), in the picture's box: the ground's two sides and the heights as
// drawn. It reads workspace's heights, so it holds while workspace is neither sampled again nor gone.
SolidSurface SampleSolidSurface(const PlotSettings& settings, CSurfacePlot& workspace);

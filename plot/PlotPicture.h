#pragma once
// The one routine that draws what a plot window shows after a plot command: the background, the
// surface and the formula label. The window, the headless renderer, printing and the SVG export
// all draw through it.

#include "device/CDC.h"
#include "plot/PlotRequest.h"

class CSurfacePlot;

// Samples the surface over the settings' domain (the fixed grid without one), fits it into the
// picture (0, 0) to the request's size, or with axes inside a margin for their numbers, beside a
// filled surface's colour bar at the right, and projects it; fills the picture with the background,
// draws the axes and the colour bar, then the surface over them, then prints "Z=" and the formula
// white on black in the label corner. The label's scale is the device's: callers set it from the
// request. Changes nothing but the device.
void DrawPlotPicture(CDC& dc, const PlotRequest& request);

// The same in a workspace the caller keeps from one drawing to the next, such as a window's across
// its paints: the formula is sampled only when it or the domain changed since the workspace's last
// drawing, so turning the surface or repainting it only projects and draws. The same pixels as a
// fresh workspace.
void DrawPlotPicture(CDC& dc, const PlotRequest& request, CSurfacePlot& workspace);

// The box a window's label paints over the surface, opaque: empty without a label. Measured as the
// devices that set labels measure it, at the request's text scale.
CRect LabelBox(const PlotRequest& request);

#pragma once
// The one routine that draws what a plot window shows after a plot command: the background, the
// surface and the formula label. The window, the headless renderer, printing and the SVG export
// all draw through it.

#include "plot/CDC.h"
#include "plot/PlotRequest.h"

// Fills (0, 0) to the request's size with the background, samples and draws the surface into the
// same rectangle, then prints "Z=" and the formula white on black in the label corner. The label's
// scale is the device's: callers set it from the request. Changes nothing but the device.
void DrawPlotPicture(CDC& dc, const PlotRequest& request);

#pragma once
// The colour bar of a filled surface with axes: the colour scale upright at the picture's right,
// lowest height at the bottom, with round-number ticks of the heights on the axes' tick rule
// (plot/AxisTicks.h), in the formula's units.

#include "device/CDC.h"
#include "settings/PlotSettings.h"

// The columns the bar, its ticks and their numbers take at the right of a picture of size client,
// for heights from `from` to `to`; 0 when the picture is too small to hold it.
int ColourBarWidth(CDC& dc, CSize client, double from, double to);

// Draws the bar into the `width` rightmost columns of client: the scale in bands of its colours, a
// tick mark and a number in ink on paper at each tick.
void DrawColourBar(CDC& dc, CSize client, int width, double from, double to, ColourScale scale, COLORREF ink,
                   COLORREF paper);

#pragma once
// The colours of a filled surface: where a height lies between the least and the greatest, as a
// colour on the chosen scale.

#include "settings/COLORREF.h"
#include "settings/PlotSettings.h"

// Entries of the continuous scale.
constexpr int kViridisEntries = 256;

// Entry index (0..255) of viridis, the perceptually uniform scale of van der Walt and Smith, as
// matplotlib publishes it; an index beyond the ends takes the nearer end.
COLORREF ViridisColour(int index);

// The colour at fraction (0 the least height, 1 the greatest) of the scale: "Niveles" gives the
// eight level colours (plot/LevelColour.h) in eight equal bands, level 0 lowest; "Continua" the
// viridis entry of the fraction's 256th. Fractions beyond 0..1 take the nearer end; one that is not
// a number takes the lowest colour.
COLORREF HeightColour(ColourScale scale, double fraction);

#pragma once
// The colour the axes, their numbers and the colour bar's marks are drawn in: the line colour,
// unless its contrast with the background is below kLeastContrast, then black or white, whichever
// contrasts more. Contrast is the ratio of the lighter colour's relative luminance to the darker's,
// each plus 0.05, from the sRGB channels (as WCAG 2 measures it): 1 for equal colours, 21 for black
// on white.

#include "settings/COLORREF.h"

constexpr double kLeastContrast = 3;

double ContrastRatio(COLORREF a, COLORREF b);
COLORREF AxesInk(COLORREF lineColour, COLORREF background);

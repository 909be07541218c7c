/*
 * Measures the contrast of two colours from their linear-light luminance and falls back to black
 * or white when it is too low.
 */
#include "plot/AxesInk.h"

#include <algorithm>
#include <cmath>

namespace {

double Linear(unsigned channel)
{
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(COLORREF colour)
{
    return 0.2126 * Linear(GetRValue(colour)) + 0.7152 * Linear(GetGValue(colour)) + 0.0722 * Linear(GetBValue(colour));
}

} // namespace

double ContrastRatio(COLORREF a, COLORREF b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

COLORREF AxesInk(COLORREF lineColour, COLORREF background)
{
    // Yellow on white gives 1.05 / 0.978, about 1.07, so black replaces it.
    if (ContrastRatio(lineColour, background) >= kLeastContrast)
        return lineColour;
    const COLORREF black = RGB(0, 0, 0);
    const COLORREF white = RGB(255, 255, 255);
    // A tie goes to black; the better of the two reaches at least about 4.58 on any background.
    return ContrastRatio(black, background) >= ContrastRatio(white, background) ? black : white;
}

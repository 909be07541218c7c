#pragma once
// What every device that sets labels in the label font shares: the text colours, the text scale, and
// a label's size at that scale, so that each device measures a label as every other draws it.

#include "device/CDC.h"

class LabelDC : public CDC
{
public:
    // Labels are set and measured enlarged by scale from here on: each device pixel takes the colour
    // of the label font's pixel nearest to its centre, so on a screen of that pixel ratio a label keeps
    // its size and its sharp edges. A scale below 1, or not a number, counts as 1; above 16 as 16.
    void SetTextScale(double scale);

    COLORREF SetTextColor(COLORREF colour) override;
    COLORREF SetBkColor(COLORREF colour) override;
    CSize GetTextExtent(const char* text, int length) override;

protected:
    // A length in the font's pixels, in device pixels at the text scale.
    long long Scaled(long long length) const;

    COLORREF m_textColour = RGB(0, 0, 0);
    COLORREF m_bkColour = RGB(255, 255, 255);
    double m_textScale = 1.0;
};

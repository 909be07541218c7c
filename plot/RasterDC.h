#pragma once
// The device context over a pixel buffer: the plot window's client area, the headless renderer's
// picture and the printed page are all drawn through it. Labels are set in the label font.

#include "plot/CDC.h"
#include "plot/PixelBuffer.h"

class RasterDC : public CDC
{
public:
    // Draws into target, which the caller owns and keeps alive while this device draws.
    explicit RasterDC(PixelBuffer& target);
    // Draws into a buffer of its own.
    RasterDC(int width, int height);

    RasterDC(const RasterDC&) = delete;
    RasterDC& operator=(const RasterDC&) = delete;

    const PixelBuffer& Buffer() const { return *m_target; }

    // Labels are set and measured enlarged by scale from here on: each device pixel takes the colour
    // of the label font's pixel nearest to its centre, so on a screen of that pixel ratio a label keeps
    // its size and its sharp edges. A scale below 1, or not a number, counts as 1; above 16 as 16.
    void SetTextScale(double scale);

    COLORREF SetPixel(int x, int y, COLORREF colour) override;
    void FillSolidRect(int left, int top, int right, int bottom, COLORREF colour) override;
    COLORREF SetTextColor(COLORREF colour) override;
    COLORREF SetBkColor(COLORREF colour) override;
    bool TextOut(int x, int y, const char* text, int length) override;
    CSize GetTextExtent(const char* text, int length) override;
    CRect GetClipBox() const override;
    PixelBuffer* DirectPixels() override { return m_target; }

private:
    long long Scaled(long long length) const;
    void TextOutScaled(int x, int y, const char* text, int length);

    PixelBuffer m_own;
    PixelBuffer* m_target;
    COLORREF m_textColour = RGB(0, 0, 0);
    COLORREF m_bkColour = RGB(255, 255, 255);
    double m_textScale = 1.0;
};

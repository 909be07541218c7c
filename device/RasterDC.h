#pragma once
// The device context over a pixel buffer: the plot window's client area, the copied picture and the
// headless renderer's PNG files are drawn through it (printing and SVG draw vectors, through VectorDC).
// Labels are set in the label font.

#include "device/LabelDC.h"
#include "device/PixelBuffer.h"

class RasterDC : public LabelDC
{
public:
    // Draws into target, which the caller owns and keeps alive while this device draws.
    explicit RasterDC(PixelBuffer& target);
    // Draws into a buffer of its own.
    RasterDC(int width, int height);

    RasterDC(const RasterDC&) = delete;
    RasterDC& operator=(const RasterDC&) = delete;

    const PixelBuffer& Buffer() const { return *m_target; }

    COLORREF SetPixel(int x, int y, COLORREF colour) override;
    void FillSolidRect(int left, int top, int right, int bottom, COLORREF colour) override;
    void FillPolygon(const CPoint* points, int count, COLORREF colour) override;
    bool TextOut(int x, int y, const char* text, int length) override;
    CRect GetClipBox() const override;
    PixelBuffer* DirectPixels() override { return m_target; }
    bool DrawsInColumnStrips() const override { return true; }

private:
    void TextOutScaled(int x, int y, const char* text, int length);

    PixelBuffer m_own;
    PixelBuffer* m_target;
};

#pragma once
// The device context over a 32-bit image: the plot view's client image, the headless renderer's
// picture and the printed page all draw through it.

#include <QImage>

#include "plot/CDC.h"

class RasterDC : public CDC
{
public:
    // Draws into image, which the caller owns; it is converted to Format_RGB32 if it has another format.
    // The image must not be copied, resized or destroyed while this device draws into it.
    explicit RasterDC(QImage& image);
    // Draws into an image of its own.
    RasterDC(int width, int height);

    RasterDC(const RasterDC&) = delete;
    RasterDC& operator=(const RasterDC&) = delete;

    const QImage& Image() const { return *m_image; }

    COLORREF SetPixel(int x, int y, COLORREF colour) override;
    void FillSolidRect(int left, int top, int right, int bottom, COLORREF colour) override;
    COLORREF SetTextColor(COLORREF colour) override;
    COLORREF SetBkColor(COLORREF colour) override;
    bool TextOut(int x, int y, const char* text, int length) override;
    CSize GetTextExtent(const char* text, int length) override;
    CRect GetClipBox() const override;

    // 0x00BBGGRR to the image's 0xFFRRGGBB; the top byte of a COLORREF is ignored.
    static QRgb ToPixel(COLORREF colour)
    {
        return 0xFF000000u | ((colour & 0xFFu) << 16) | (colour & 0xFF00u) | ((colour >> 16) & 0xFFu);
    }

private:
    void Attach();

    QImage m_ownImage;
    QImage* m_image;
    QRgb* m_bits = nullptr;
    qsizetype m_stride = 0; // pixels per scan line
    int m_width = 0;
    int m_height = 0;
    COLORREF m_textColour = RGB(0, 0, 0);
    COLORREF m_bkColour = RGB(255, 255, 255);
};

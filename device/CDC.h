#pragma once
// The device context the surface plot and the plot command draw through.
// No Qt here: the core draws through this interface only.

#include "settings/COLORREF.h"

class PixelBuffer;

// The largest client area drawn: the columns the floating horizons hold and the renderer's largest picture.
constexpr int kMaxClientWidth = 7680;
constexpr int kMaxClientHeight = 4320;

struct CSize
{
    int cx = 0;
    int cy = 0;
};

struct CPoint
{
    int x = 0;
    int y = 0;
};

// [left, right) x [top, bottom)
struct CRect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

class CDC
{
public:
    virtual ~CDC() = default;

    // Sets one pixel; pixels outside the device are clipped. Returns the colour set.
    virtual COLORREF SetPixel(int x, int y, COLORREF colour) = 0;
    // Fills [left, right) x [top, bottom) with a solid colour, clipped to the device.
    virtual void FillSolidRect(int left, int top, int right, int bottom, COLORREF colour) = 0;
    // Fills the polygon through points (pixels, standing for their centres) by the nonzero rule,
    // each pixel on a shared edge owned by one side only (device/PolygonSpans.h), clipped to the
    // clip box. This one sets the pixels by SetPixel, row by row.
    virtual void FillPolygon(const CPoint* points, int count, COLORREF colour);

    // Text is 8-bit (Windows-1252), drawn in the device's default font, opaque background.
    virtual COLORREF SetTextColor(COLORREF colour) = 0;
    virtual COLORREF SetBkColor(COLORREF colour) = 0;
    virtual bool TextOut(int x, int y, const char* text, int length) = 0;
    virtual CSize GetTextExtent(const char* text, int length) = 0;

    // The pixels that drawing can change. Line drawers skip what lies outside, which bounds their
    // work whatever the coordinates. A device that cannot tell offers the largest supported client.
    virtual CRect GetClipBox() const { return CRect{0, 0, kMaxClientWidth, kMaxClientHeight}; }

    // A device that draws into memory may offer its pixels, and the line drawers then set them there
    // directly instead of by one call each; such a device's clip box is the whole buffer.
    virtual PixelBuffer* DirectPixels() { return nullptr; }

    // The line drawers announce each segment before they set its pixels, so a device can tell which
    // segment a pixel lies on. Devices that only draw ignore it.
    virtual void BeginSegment(int /*x1*/, int /*y1*/, int /*x2*/, int /*y2*/) {}

    // Whether a drawing may be shared out among threads in strips of screen columns, each setting
    // the pixels of its own columns in the device's pixel buffer at once. BeginSegment is then not
    // called: only a device that offers its pixels and has no use for the segments may say yes.
    virtual bool DrawsInColumnStrips() const { return false; }
};

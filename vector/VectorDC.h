#pragma once
// The device context that records a drawing as vector elements instead of setting pixels. Each
// segment the line drawers announce starts a new run; the pixels set along it one after another
// (neighbours on the pixel walk) extend the run, and a pixel the floating horizon hides ends it.
// Runs that continue where the previous one ended, in the same colour, join it into one polyline.
// Drawn through DrawPlotPicture, the runs hold the pixels the raster device would set, in the same
// order, but each keeps only its ends: walked along the segment it lies on, a run gives its pixels back
// exactly, while the straight line between its ends only passes within a pixel of them.

#include "device/LabelDC.h"
#include "vector/VectorPicture.h"

class VectorDC : public LabelDC
{
public:
    // A device of width x height pixels; negative sizes count as 0.
    VectorDC(int width, int height);

    // The picture as drawn so far; the device is empty afterwards.
    VectorPicture TakePicture();

    COLORREF SetPixel(int x, int y, COLORREF colour) override;
    void FillSolidRect(int left, int top, int right, int bottom, COLORREF colour) override;
    // Recorded as one polygon in drawing order, so that what is drawn later covers it as on the raster.
    void FillPolygon(const CPoint* points, int count, COLORREF colour) override;
    bool TextOut(int x, int y, const char* text, int length) override;
    CRect GetClipBox() const override;
    void BeginSegment(int x1, int y1, int x2, int y2) override;

private:
    bool Inside(long long x, long long y) const;
    // Hands the open run to the picture.
    void EndRun();

    VectorPicture m_picture;

    bool m_runOpen = false;
    PixelPoint m_runFirst;
    PixelPoint m_runLast;
    COLORREF m_runColour = 0;
};

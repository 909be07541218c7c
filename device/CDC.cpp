/*
 * Turns each half-open polygon span within the clip box into single SetPixel calls.
 */
#include "device/CDC.h"

#include "device/PolygonSpans.h"

void CDC::FillPolygon(const CPoint* points, int count, COLORREF colour)
{
    PolygonSpans::ForEach(points, count, GetClipBox(), [&](int y, int left, int right) {
        for (int x = left; x < right; ++x)
            SetPixel(x, y, colour);
    });
}

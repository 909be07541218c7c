/*
 * Turns drawing calls into an ordered list of vector elements, held in m_picture until TakePicture
 * hands it over. Pixels don't go to the list directly: SetPixel gathers them into one open run,
 * and EndRun turns that run into a new line or an extension of the last one. Fills, polygons and
 * text close the open run before adding themselves, which keeps the list in paint order. Calls
 * that would leave nothing in the picture return early and leave the run open.
 */
#include "vector/VectorDC.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <utility>

#include "device/LabelFont.h"
#include "settings/PlotLimits.h"

namespace {

int Saturated(long long value)
{
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

} // namespace

VectorDC::VectorDC(int width, int height)
{
    m_picture.size = CSize{std::max(width, 0), std::max(height, 0)};
}

VectorPicture VectorDC::TakePicture()
{
    // The pending run exists only in the m_run fields until now, so without this call the last
    // stroke would be missing.
    EndRun();
    VectorPicture picture = std::move(m_picture);
    // The size is kept, so clipping works the same for the next drawing.
    m_picture = VectorPicture{picture.size, {}};
    return picture;
}

bool VectorDC::Inside(long long x, long long y) const
{
    return x >= 0 && y >= 0 && x < m_picture.size.cx && y < m_picture.size.cy;
}

void VectorDC::BeginSegment(int, int, int, int)
{
    // A run never spans two segments, even where one ends on the pixel where the next begins.
    EndRun();
}

COLORREF VectorDC::SetPixel(int x, int y, COLORREF colour)
{
    if (!Inside(x, y)) {
        EndRun();
        return colour;
    }
    // Masked before comparing, so bits outside kColourBits can't split a run; the caller still
    // gets its own value back.
    const COLORREF shown = colour & kColourBits;
    // Along one segment the next pixel set touches the last one only when no visit between them
    // was hidden: every visit but the first repeat moves one pixel along the longer axis.
    if (m_runOpen && shown == m_runColour && std::abs(x - m_runLast.x) <= 1 && std::abs(y - m_runLast.y) <= 1) {
        m_runLast = PixelPoint{x, y};
        return colour;
    }
    EndRun();
    m_runOpen = true;
    m_runFirst = m_runLast = PixelPoint{x, y};
    m_runColour = shown;
    return colour;
}

// Joins runs only when the newest element is a line: (0,0)-(5,2) followed by (5,2)-(9,2) in one
// colour gives the points (0,0), (5,2), (9,2). A fill recorded in between prevents this, as
// joining would move the later run beneath it.
void VectorDC::EndRun()
{
    if (!m_runOpen)
        return;
    m_runOpen = false;
    if (!m_picture.elements.empty()) {
        if (auto* line = std::get_if<VectorLine>(&m_picture.elements.back())) {
            if (line->colour == m_runColour && line->points.back() == m_runFirst) {
                // A one-pixel run on the line's end is already covered and adds no point.
                if (m_runLast != m_runFirst)
                    line->points.push_back(m_runLast);
                return;
            }
        }
    }
    m_picture.elements.emplace_back(VectorLine{m_runColour, {m_runFirst, m_runLast}});
}

void VectorDC::FillSolidRect(int left, int top, int right, int bottom, COLORREF colour)
{
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, m_picture.size.cx);
    bottom = std::min(bottom, m_picture.size.cy);
    if (left >= right || top >= bottom)
        return;
    EndRun();
    m_picture.elements.emplace_back(VectorFill{CRect{left, top, right, bottom}, colour & kColourBits});
}

void VectorDC::FillPolygon(const CPoint* points, int count, COLORREF colour)
{
    if (count < 3)
        return;
    long long minX = points[0].x, maxX = points[0].x, minY = points[0].y, maxY = points[0].y;
    for (int i = 1; i < count; ++i) {
        minX = std::min<long long>(minX, points[i].x);
        maxX = std::max<long long>(maxX, points[i].x);
        minY = std::min<long long>(minY, points[i].y);
        maxY = std::max<long long>(maxY, points[i].y);
    }
    // The raster owns no pixel of a polygon without height or outside the picture.
    if (minY == maxY || maxX < 0 || maxY <= 0 || minX >= m_picture.size.cx || minY >= m_picture.size.cy)
        return;
    // Points are stored unclipped, since moving a corner to the picture's border would change the
    // slope of its edges.
    EndRun();
    VectorPolygon polygon;
    polygon.colour = colour & kColourBits;
    polygon.points.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        polygon.points.push_back(PixelPoint{points[i].x, points[i].y});
    m_picture.elements.emplace_back(std::move(polygon));
}

bool VectorDC::TextOut(int x, int y, const char* text, int length)
{
    if (length <= 0)
        return true;
    const long long right = x + Scaled(LabelTextWidth(text, length));
    const long long bottom = static_cast<long long>(y) + Scaled(kLabelCellHeight);
    // Nothing of a box wholly outside the picture is drawn on the raster either.
    if (right <= 0 || bottom <= 0 || x >= m_picture.size.cx || y >= m_picture.size.cy || right <= x)
        return true;
    EndRun();
    VectorText label;
    // The far edges are computed in long long and clamped here to fit the int fields.
    label.box = CRect{x, y, Saturated(right), Saturated(bottom)};
    label.baseline = Saturated(static_cast<long long>(y) + Scaled(kLabelAscent));
    label.textScale = m_textScale;
    label.textColour = m_textColour & kColourBits;
    label.background = m_bkColour & kColourBits;
    label.text.assign(text, static_cast<std::size_t>(length));
    m_picture.elements.emplace_back(std::move(label));
    return true;
}

CRect VectorDC::GetClipBox() const
{
    return CRect{0, 0, m_picture.size.cx, m_picture.size.cy};
}

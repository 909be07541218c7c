/*
 * Keeps the label state that devices share: the colour setters hand back the previous colour, and
 * measured extents pass through the text scale.
 */
#include "device/LabelDC.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

#include "device/LabelFont.h"

void LabelDC::SetTextScale(double scale)
{
    // A NaN fails the comparison and so becomes 1.
    m_textScale = scale >= 1.0 ? std::min(scale, 16.0) : 1.0;
}

long long LabelDC::Scaled(long long length) const
{
    return m_textScale == 1.0 ? length : std::llround(static_cast<double>(length) * m_textScale);
}

COLORREF LabelDC::SetTextColor(COLORREF colour)
{
    return std::exchange(m_textColour, colour);
}

COLORREF LabelDC::SetBkColor(COLORREF colour)
{
    return std::exchange(m_bkColour, colour);
}

CSize LabelDC::GetTextExtent(const char* text, int length)
{
    // Clamped while still 64-bit, since narrowing first could garble a very wide label's width.
    const long long width = length > 0 ? Scaled(LabelTextWidth(text, length)) : 0;
    return CSize{static_cast<int>(std::min<long long>(width, INT_MAX)), static_cast<int>(Scaled(kLabelCellHeight))};
}

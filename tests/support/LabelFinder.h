#pragma once
// Shared by the document/view tests: finding the formula label in a client image.

#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <utility>

#include "device/RasterDC.h"
#include "platform/PixelImage.h"

namespace DocviewTest {

// The label "Z=" + formula as the plot draws it, white on black, on its own.
inline QImage LabelImage(const QByteArray& formula)
{
    const QByteArray text = "Z=" + formula;
    RasterDC measure(1, 1);
    const CSize extent = measure.GetTextExtent(text.constData(), static_cast<int>(text.size()));
    PixelBuffer label(extent.cx, extent.cy);
    RasterDC dc(label);
    dc.SetBkColor(RGB(0, 0, 0));
    dc.SetTextColor(RGB(255, 255, 255));
    dc.TextOut(0, 0, text.constData(), static_cast<int>(text.size()));
    return ImageTakingOver(std::move(label));
}

// Where the label lies in the client image, by corner number as the dialog counts them.
inline QPoint CornerPosition(int corner, const QSize& client, const QSize& label)
{
    switch (corner) {
    case 0: return {0, 0};
    case 1: return {client.width() - label.width(), 0};
    case 2: return {0, client.height() - label.height()};
    default: return {client.width() - label.width(), client.height() - label.height()};
    }
}

// Compares the part of the label that falls inside the client area.
inline bool LabelAt(const QImage& client, const QImage& label, const QPoint& at)
{
    const QRect visible = QRect(at, label.size()) & client.rect();
    return !visible.isEmpty() && client.copy(visible) == label.copy(visible.translated(-at));
}

// The corner (0..3) in which the label is found, or -1.
inline int FindLabelCorner(const QImage& client, const QByteArray& formula)
{
    const QImage label = LabelImage(formula);
    int found = -1;
    for (int corner = 0; corner < 4; ++corner) {
        if (LabelAt(client, label, CornerPosition(corner, client.size(), label.size())))
            found = found == -1 ? corner : -2;
    }
    return found;
}

} // namespace DocviewTest

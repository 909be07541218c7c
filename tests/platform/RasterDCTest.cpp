// The raster device context: colours, clipping, fills and the label text.

#include <QtTest>

#include <climits>

#include "platform/RasterDC.h"

namespace {

QRgb At(const RasterDC& dc, int x, int y)
{
    // Format_RGB32 pixels read back with alpha 255, which is why the expected values in these
    // tests begin with 0xFF.
    return dc.Image().pixel(x, y);
}

// The colours found in a rectangle of an image.
QSet<QRgb> ColoursIn(const QImage& image, const QRect& rect)
{
    QSet<QRgb> colours;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            colours.insert(image.pixel(x, y));
    return colours;
}

QImage Label(COLORREF under, const char* text, int length)
{
    RasterDC dc(120, 40);
    dc.FillSolidRect(0, 0, 120, 40, under);
    dc.SetBkColor(RGB(0, 0, 0));
    dc.SetTextColor(RGB(255, 255, 255));
    dc.TextOut(10, 5, text, length);
    return dc.Image();
}

} // namespace

class RasterDCTest : public QObject
{
    Q_OBJECT

private slots:
    void setPixelTakesColourRefs_data();
    void setPixelTakesColourRefs();
    void pixelsOutsideAreClipped();
    void fillIsClipped();
    void drawsIntoTheCallersImage();
    void largePictures();
    void emptyDevice();
    void labelCellAndColours();
    void labelLooksTheSameOnAnyBackground();
    void labelTextIsWindows1252();
};

void RasterDCTest::setPixelTakesColourRefs_data()
{
    QTest::addColumn<uint>("colourRef");
    QTest::addColumn<uint>("pixel");
    QTest::newRow("red") << 0x000000FFu << 0xFFFF0000u;
    QTest::newRow("green") << 0x0000FF00u << 0xFF00FF00u;
    QTest::newRow("blue") << 0x00FF0000u << 0xFF0000FFu;
    QTest::newRow("olive") << 0x0000C8C8u << 0xFFC8C800u;
    // A COLORREF keeps red in its lowest byte, a QRgb blue: 0x123456 is red 0x56, green 0x34, blue
    // 0x12, so the pixel is 0xFF563412.
    QTest::newRow("top byte ignored") << 0xAB123456u << 0xFF563412u;
}

void RasterDCTest::setPixelTakesColourRefs()
{
    QFETCH(uint, colourRef);
    QFETCH(uint, pixel);
    RasterDC dc(4, 3);
    dc.FillSolidRect(0, 0, 4, 3, 0);
    // The return value is the colour as given, so 0xAB123456 comes back with its top byte although
    // the pixel drops it.
    QCOMPARE(dc.SetPixel(2, 1, colourRef), colourRef);
    QCOMPARE(At(dc, 2, 1), QRgb(pixel));
    QCOMPARE(At(dc, 1, 1), QRgb(0xFF000000u));
}

void RasterDCTest::pixelsOutsideAreClipped()
{
    RasterDC dc(5, 4);
    dc.FillSolidRect(0, 0, 5, 4, RGB(1, 2, 3));
    const QImage before = dc.Image().copy();
    // One step past each edge, then extremes that would overflow an offset such as y * width + x
    // if it were computed before the bounds check.
    const QPoint outside[] = {{-1, 0}, {5, 0}, {0, -1}, {0, 4}, {5, 4}, {INT_MIN, INT_MAX}, {INT_MAX, 2}};
    for (const QPoint& p : outside)
        dc.SetPixel(p.x(), p.y(), RGB(255, 255, 255));
    QCOMPARE(dc.Image(), before);
    const CRect clip = dc.GetClipBox();
    QCOMPARE(clip.left, 0);
    QCOMPARE(clip.top, 0);
    QCOMPARE(clip.right, 5);
    QCOMPARE(clip.bottom, 4);
}

void RasterDCTest::fillIsClipped()
{
    RasterDC dc(6, 5);
    dc.FillSolidRect(0, 0, 6, 5, 0);
    // The arguments are left, top, right, bottom, with right and bottom excluded: clipped to 6 by
    // 5, this covers columns 0 to 2 and rows 0 and 1, and the next covers columns 4 and 5, rows 3
    // and 4.
    dc.FillSolidRect(-5, -5, 3, 2, RGB(255, 0, 0));
    dc.FillSolidRect(4, 3, 100, 100, RGB(0, 255, 0));
    dc.FillSolidRect(3, 3, 1, 1, RGB(0, 0, 255)); // empty: right before left
    QCOMPARE(ColoursIn(dc.Image(), QRect(0, 0, 3, 2)), QSet<QRgb>{0xFFFF0000u});
    QCOMPARE(ColoursIn(dc.Image(), QRect(4, 3, 2, 2)), QSet<QRgb>{0xFF00FF00u});
    // This block and the next cover the pixels outside both fills, so black there shows that
    // neither fill spilled over and that the empty one drew nothing.
    QCOMPARE(ColoursIn(dc.Image(), QRect(0, 2, 4, 3)), QSet<QRgb>{0xFF000000u});
    QCOMPARE(ColoursIn(dc.Image(), QRect(3, 0, 3, 3)), QSet<QRgb>{0xFF000000u});
}

void RasterDCTest::drawsIntoTheCallersImage()
{
    QImage image(3, 3, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        RasterDC dc(image);
        dc.SetPixel(1, 1, RGB(0, 0, 255));
    }
    // The device takes an ARGB32 image but leaves it as RGB32, so the caller's own image changes
    // format.
    QCOMPARE(image.format(), QImage::Format_RGB32);
    QCOMPARE(image.pixel(1, 1), QRgb(0xFF0000FFu));
    QCOMPARE(image.pixel(0, 0), QRgb(0xFFFFFFFFu));
}

void RasterDCTest::largePictures()
{
    RasterDC dc(1920, 1080);
    QCOMPARE(dc.Image().size(), QSize(1920, 1080));
    QCOMPARE(dc.Image().format(), QImage::Format_RGB32);
    dc.FillSolidRect(0, 0, 1920, 1080, RGB(0, 0, 128));
    dc.SetPixel(1919, 1079, RGB(255, 255, 0));
    QCOMPARE(At(dc, 1919, 1079), QRgb(0xFFFFFF00u));
    QCOMPARE(At(dc, 0, 0), QRgb(0xFF000080u));
    QImage copy = dc.Image();
    // Writing detaches the copy from the shared pixels, so the device must keep its blue.
    copy.setPixel(0, 0, 0xFF123456u);
    QCOMPARE(At(dc, 0, 0), QRgb(0xFF000080u));
}

void RasterDCTest::emptyDevice()
{
    RasterDC dc(0, 0);
    dc.FillSolidRect(0, 0, 10, 10, 0);
    dc.SetPixel(0, 0, 0);
    QVERIFY(dc.TextOut(0, 0, "Z=x", 3));
    QCOMPARE(dc.GetClipBox().right, 0);
    QVERIFY(dc.GetTextExtent("Z=x", 3).cx > 0);
}

// The cell is 16 pixels high, as the font the labels were first drawn in; the text and its
// opaque box fill exactly that cell.
void RasterDCTest::labelCellAndColours()
{
    RasterDC dc(120, 40);
    const CSize extent = dc.GetTextExtent("Z=x*y", 5);
    QCOMPARE(extent.cy, 16);
    // The exact width depends on the font, so 26 to 69 pixels are accepted for five characters.
    QVERIFY(extent.cx > 5 * 5 && extent.cx < 5 * 14);
    QCOMPARE(dc.GetTextExtent("", 0).cy, 16);

    const QImage label = Label(RGB(0, 0, 255), "Z=x*y", 5);
    const QRect cell(10, 5, extent.cx, extent.cy);
    // Exactly two colours: a smoothed glyph edge would add greys, and a gap in the box the blue
    // beneath.
    QCOMPARE(ColoursIn(label, cell), (QSet<QRgb>{0xFF000000u, 0xFFFFFFFFu}));
    // Four strips, above, below, left and right of the cell, cover the rest of the image; with a
    // height of 16 the lower one starts at row 21 and has 19 rows.
    QSet<QRgb> around = ColoursIn(label, QRect(0, 0, 120, 5));
    around += ColoursIn(label, QRect(0, 5 + extent.cy, 120, 40 - 5 - extent.cy));
    around += ColoursIn(label, QRect(0, 5, 10, extent.cy));
    around += ColoursIn(label, QRect(10 + extent.cx, 5, 120 - 10 - extent.cx, extent.cy));
    QCOMPARE(around, QSet<QRgb>{0xFF0000FFu});
}

void RasterDCTest::labelLooksTheSameOnAnyBackground()
{
    const QImage onBlue = Label(RGB(0, 0, 255), "Z=(sin(x)+cos(y))/60", 20);
    const QImage onYellow = Label(RGB(255, 255, 0), "Z=(sin(x)+cos(y))/60", 20);
    RasterDC measure(1, 1);
    const CSize extent = measure.GetTextExtent("Z=(sin(x)+cos(y))/60", 20);
    const QRect cell(10, 5, extent.cx, extent.cy);
    QCOMPARE(onBlue.copy(cell), onYellow.copy(cell));
}

void RasterDCTest::labelTextIsWindows1252()
{
    // 0x80 is the euro sign in Windows-1252, a control character in Latin-1.
    RasterDC dc(1, 1);
    QVERIFY(dc.GetTextExtent("\x80", 1).cx > 0);
    const QImage euro = Label(RGB(0, 0, 0), "Z=\x80", 3);
    const QImage question = Label(RGB(0, 0, 0), "Z=?", 3);
    // Were the byte replaced by a question mark, both labels would be equal.
    QVERIFY(euro != question);
    // The third character's cell starts after the width of the first two; white there means the
    // glyph left ink.
    QVERIFY(ColoursIn(euro, QRect(10 + dc.GetTextExtent("Z=", 2).cx, 5, dc.GetTextExtent("\x80", 1).cx, 16))
                .contains(0xFFFFFFFFu));
}

QTEST_MAIN(RasterDCTest)
#include "RasterDCTest.moc"

// Printing a picture as vectors: painted at the picture's own size it gives the raster's lines to
// within a pixel, and on a page it is vector paths scaled to fit, not an image.

#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include "device/RasterDC.h"
#include "platform/PrintPicture.h"
#include "tests/support/PdfContent.h"
#include "vector/RecordPlotPicture.h"

namespace {

PlotSettings Settings(const char* formula, int hidden, int rotation = 45, int inclination = 45)
{
    PlotSettings settings;
    SetFormula(settings, formula);
    settings.hidden = static_cast<std::uint8_t>(hidden);
    settings.rotation = rotation;
    settings.inclination = inclination;
    settings.background = RGB(1, 2, 3); // a colour no line has
    return settings;
}

bool NearSet(const QImage& image, int x, int y, QRgb background)
{
    for (int ny = qMax(y - 1, 0); ny <= qMin(y + 1, image.height() - 1); ++ny)
        for (int nx = qMax(x - 1, 0); nx <= qMin(x + 1, image.width() - 1); ++nx)
            if (image.pixel(nx, ny) != background)
                return true;
    return false;
}

// The picture as the raster draws it.
QImage RasterPicture(const PlotRequest& request)
{
    const CSize size = request.frame.size;
    RasterDC raster(size.cx, size.cy);
    DrawPlotPicture(raster, request);
    return QImage(reinterpret_cast<const uchar*>(raster.Buffer().Bits()), size.cx, size.cy, QImage::Format_RGB32)
        .copy();
}

// The recorded picture painted as on a page of its own size, one device pixel a picture pixel.
QImage PaintedPicture(const VectorPicture& picture, QSize size)
{
    QImage painted(size, QImage::Format_RGB32);
    painted.fill(qRgb(7, 8, 9)); // no colour of the picture
    QPainter painter(&painted);
    PaintVectorPicture(painter, picture, QRectF(QPointF(0, 0), QSizeF(size)), 1.0);
    painter.end();
    return painted;
}

// The target rectangle of the picture on the page, in device pixels: the clip path painting starts with.
QRectF PrintedTarget(const QByteArray& content)
{
    static const QRegularExpression clip(
        QStringLiteral("0 0 m\\n([\\d.]+) 0 l\\n([\\d.]+) ([\\d.]+) l\\n0 ([\\d.]+) l\\n0 0 l\\nh\\nW\\* n"));
    const QRegularExpressionMatch match = clip.match(QString::fromLatin1(content));
    return match.hasMatch() ? QRectF(0, 0, match.captured(1).toDouble(), match.captured(3).toDouble()) : QRectF();
}

} // namespace

class PrintPictureTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

private slots:
    void paintedAtItsSizeItIsTheRaster_data()
    {
        QTest::addColumn<QByteArray>("formula");
        QTest::addColumn<int>("hidden");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("axes");
        QTest::newRow("default, plain") << QByteArray("(sin(x)+cos(y))/60") << 0 << QSize(640, 480) << false;
        QTest::newRow("default, hidden") << QByteArray("(sin(x)+cos(y))/60") << 1 << QSize(640, 480) << false;
        QTest::newRow("saddle, hidden, tall") << QByteArray("x*y/20") << 1 << QSize(300, 500) << false;
        QTest::newRow("small") << QByteArray("x*y/20") << 1 << QSize(60, 40) << false;
        QTest::newRow("axes, hidden") << QByteArray("x*y/20") << 1 << QSize(640, 480) << true;
        QTest::newRow("axes, plain, small") << QByteArray("(sin(x)+cos(y))/60") << 0 << QSize(320, 240) << true;
    }

    // Without smoothing, one device pixel per picture pixel: every line pixel lies within a pixel of
    // one the raster sets and the other way round, and the label box is where the raster's is.
    void paintedAtItsSizeItIsTheRaster()
    {
        QFETCH(QByteArray, formula);
        QFETCH(int, hidden);
        QFETCH(QSize, size);
        QFETCH(bool, axes);
        PlotSettings settings = Settings(formula.constData(), hidden);
        settings.axes = axes;
        const PlotRequest request{settings, PlotFrame{LabelCorner::BottomRight, CSize{size.width(), size.height()}}};
        const VectorPicture picture = RecordPlotPicture(request);
        const QImage expected = RasterPicture(request);
        const QImage painted = PaintedPicture(picture, size);

        const QRgb background = qRgb(1, 2, 3);
        const auto* label = std::get_if<VectorText>(&picture.elements.back());
        QVERIFY(label);
        const QRect labelBox = QRect(QPoint(label->box.left, label->box.top), QPoint(label->box.right - 1, label->box.bottom - 1))
                               & painted.rect();
        QCOMPARE(painted.pixel(labelBox.topLeft()), qRgb(0, 0, 0));
        // Text is set in Qt's font on the page and in the label font on the raster: its boxes, the
        // axes' numbers' as the label's, are left out of the comparison.
        QList<QRect> textBoxes;
        for (const VectorElement& element : picture.elements)
            if (const auto* text = std::get_if<VectorText>(&element))
                textBoxes << QRect(QPoint(text->box.left, text->box.top), QPoint(text->box.right - 1, text->box.bottom - 1));
        const auto inText = [&](int x, int y) {
            for (const QRect& box : textBoxes)
                if (box.contains(x, y))
                    return true;
            return false;
        };
        // A box covers what lies under it on both sides: a line pixel beside one may have its
        // neighbours there.
        const auto besideText = [&](int x, int y) {
            for (const QRect& box : textBoxes)
                if (box.adjusted(-1, -1, 1, 1).contains(x, y))
                    return true;
            return false;
        };
        int linePixels = 0;
        for (int y = 0; y < size.height(); ++y) {
            for (int x = 0; x < size.width(); ++x) {
                if (inText(x, y))
                    continue;
                QVERIFY2(painted.pixel(x, y) != qRgb(7, 8, 9), qPrintable(QStringLiteral("unpainted %1,%2").arg(x).arg(y)));
                if (painted.pixel(x, y) != background) {
                    ++linePixels;
                    QVERIFY2(NearSet(expected, x, y, background) || besideText(x, y), qPrintable(QStringLiteral("stray %1,%2").arg(x).arg(y)));
                }
                if (expected.pixel(x, y) != background)
                    QVERIFY2(NearSet(painted, x, y, background) || besideText(x, y), qPrintable(QStringLiteral("missing %1,%2").arg(x).arg(y)));
            }
        }
        QVERIFY(linePixels > size.width());
    }

    // A filled picture's cells are polygons on the page: painted at the picture's size, each pixel
    // has the colour the raster gives it or one of its neighbours', and the other way round.
    void filledPaintsTheRastersColours_data()
    {
        QTest::addColumn<bool>("lines");
        QTest::addColumn<int>("scale");
        QTest::newRow("continuous, no lines") << false << int(ColourScale::Viridis);
        QTest::newRow("levels, lines") << true << int(ColourScale::Levels);
    }

    void filledPaintsTheRastersColours()
    {
        QFETCH(bool, lines);
        QFETCH(int, scale);
        PlotSettings settings = Settings("sin(x)*cos(y)", 0, 30, 35);
        settings.domain = PlotDomain{-3, 3, -3, 3, 40, 40};
        settings.fill = true;
        settings.lines = lines;
        settings.colourScale = static_cast<ColourScale>(scale);
        const QSize size(400, 300);
        const PlotRequest request{settings, PlotFrame{LabelCorner::None, CSize{size.width(), size.height()}}};
        const QImage expected = RasterPicture(request);
        const QImage painted = PaintedPicture(RecordPlotPicture(request), size);

        const auto nearColour = [](const QImage& image, int x, int y, QRgb colour) {
            for (int ny = qMax(y - 1, 0); ny <= qMin(y + 1, image.height() - 1); ++ny)
                for (int nx = qMax(x - 1, 0); nx <= qMin(x + 1, image.width() - 1); ++nx)
                    if (image.pixel(nx, ny) == colour)
                        return true;
            return false;
        };
        // Cells seen edge on are slivers that hold a pixel on one side and none on the other, and a
        // line's pen on the page may stray a pixel off its run: a few such pixels, no more. They lie
        // along the folds of the surface's outline, of which this view shows several.
        int cellPixels = 0;
        int unmatched = 0;
        for (int y = 0; y < size.height(); ++y) {
            for (int x = 0; x < size.width(); ++x) {
                if (!nearColour(expected, x, y, painted.pixel(x, y)) || !nearColour(painted, x, y, expected.pixel(x, y)))
                    ++unmatched;
                if (expected.pixel(x, y) != qRgb(1, 2, 3))
                    ++cellPixels;
            }
        }
        QVERIFY2(unmatched <= cellPixels / 150, qPrintable(QStringLiteral("%1 of %2 pixels unmatched").arg(unmatched).arg(cellPixels)));
        QVERIFY(cellPixels > size.width() * size.height() / 4);
    }

    // On a page the picture is vector paths, scaled to the printable area's width or height,
    // whichever it meets first, with a pen one screen pixel (1/96 inch) wide on the page.
    void printsVectorsScaledToThePage_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("landscape");
        QTest::newRow("wide on portrait") << QSize(800, 600) << false;
        QTest::newRow("tall on portrait") << QSize(300, 900) << false;
        QTest::newRow("wide on landscape") << QSize(800, 200) << true;
        QTest::newRow("square on landscape") << QSize(400, 400) << true;
    }

    void printsVectorsScaledToThePage()
    {
        QFETCH(QSize, size);
        QFETCH(bool, landscape);
        const QString pdf = m_dir.filePath("page.pdf");
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
        QVERIFY(PrintPicture(
            printer,
            RecordPlotPicture(PlotRequest{Settings("x*y/20", 1),
                                          PlotFrame{LabelCorner::BottomRight, CSize{size.width(), size.height()}}})));

        const QByteArray file = PdfContent::ReadFile(pdf);
        QVERIFY(!file.contains("/Subtype /Image"));
        const QByteArray content = PdfContent::AllStreams(pdf);
        QVERIFY(content.count(" m\n") > 200);
        QVERIFY(content.count(" l\n") > 200);
        QVERIFY(content.count("\nS\n") > 200);
        QVERIFY(content.contains("BT")); // the label as text
        QVERIFY2(file.contains("+DejaVuSans-Bold"), "the label is set in the label font, bold");

        const QSizeF page = printer.pageLayout().paintRectPixels(printer.resolution()).size();
        const double scale = qMin(page.width() / size.width(), page.height() / size.height());
        // The lines' pens, square caps (2 J) and round joins (1 j), are as wide in the picture's
        // pixels as 1/96 inch is in the printer's dots.
        static const QRegularExpression penWidth(QStringLiteral("([\\d.]+) w 2 J 1 j"));
        int pens = 0;
        for (auto it = penWidth.globalMatch(QString::fromLatin1(content)); it.hasNext(); ++pens)
            QVERIFY(qAbs(it.next().captured(1).toDouble() * scale - printer.resolution() / 96.0) < 0.01);
        QVERIFY(pens > 200);
        const QRectF target = PrintedTarget(content);
        QVERIFY(qAbs(target.width() - size.width() * scale) < 0.5);
        QVERIFY(qAbs(target.height() - size.height() * scale) < 0.5);
        QVERIFY(qAbs(target.width() - page.width()) < 0.5 || qAbs(target.height() - page.height()) < 0.5);
    }

    // Whatever shows the page scales the lines with it: the print preview shows a page of printer
    // dots shrunk to the screen, and its lines shrink alike instead of staying many dots wide.
    void linesScaleWithWhatShowsThePage()
    {
        const QSize size(400, 300);
        const PlotSettings settings = Settings("x*y/20", 1);
        const VectorPicture picture = RecordPlotPicture(
            PlotRequest{settings, PlotFrame{LabelCorner::None, CSize{size.width(), size.height()}}});
        RasterDC raster(size.width(), size.height());
        DrawPlotPicture(raster,
                        PlotRequest{settings, PlotFrame{LabelCorner::None, CSize{size.width(), size.height()}}});
        int rasterLines = 0;
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                rasterLines += raster.Buffer().Pixel(x, y) != PixelOf(RGB(1, 2, 3));

        QImage shown(size, QImage::Format_RGB32);
        QPainter painter(&shown);
        painter.scale(0.1, 0.1); // a page of ten dots to the screen's pixel
        PaintVectorPicture(painter, picture, QRectF(0, 0, size.width() * 10.0, size.height() * 10.0), 10.0);
        painter.end();
        int shownLines = 0;
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                shownLines += shown.pixel(x, y) != qRgb(1, 2, 3);
        QVERIFY2(shownLines < 2 * rasterLines, qPrintable(QStringLiteral("%1 against %2").arg(shownLines).arg(rasterLines)));
        QVERIFY(shownLines > rasterLines / 2);
    }

    void emptyPictureGivesABlankPage()
    {
        const QString pdf = m_dir.filePath("blank.pdf");
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        QVERIFY(PrintPicture(printer, VectorPicture{}));
        QVERIFY(!PdfContent::AllStreams(pdf).contains("\nS\n"));
    }
};

QTEST_MAIN(PrintPictureTest)
#include "PrintPictureTest.moc"

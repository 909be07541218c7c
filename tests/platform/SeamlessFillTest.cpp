// A filled surface on a page and in SVG, rasterised at twice its size with smoothing as viewers draw
// it (poppler's pdftoppm for the PDF, Qt's SVG renderer for the SVG): the background shows nowhere
// inside the surface, not even where two cells share an edge. Smoothing covers each cell's edge
// pixels in part, and two partial covers of one pixel leave the background showing between them.

#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QtTest>

#include "device/RasterDC.h"
#include "platform/PrintPicture.h"
#include "vector/RecordPlotPicture.h"
#include "vector/SvgDocument.h"

namespace {

// Twice the picture's size: a picture pixel is two by two pixels of the rasterised page.
constexpr int kZoom = 2;

// A pixel shows the background where the two pictures, the same but for the background, differ by
// more than this in a colour component: more than 1/32 of the background shows through.
constexpr int kShowsBackground = 8;

struct Surface
{
    const char* formula;
    int rotation;
    int inclination;
    PlotDomain domain;
};

PlotRequest FilledRequest(const Surface& surface, COLORREF background)
{
    PlotSettings settings;
    SetFormula(settings, surface.formula);
    settings.rotation = surface.rotation;
    settings.inclination = surface.inclination;
    settings.domain = surface.domain;
    settings.background = background;
    settings.fill = true;
    settings.lines = false; // only cells meet cells
    settings.colourScale = ColourScale::Viridis;
    return PlotRequest{settings, PlotFrame{LabelCorner::None, CSize{400, 300}}};
}

// The page is the picture's size in points, without margins, so that at 144 dots to the inch the
// picture is twice its size.
QImage PrintedAtTwiceItsSize(const VectorPicture& picture, const QString& folder, QString& fault)
{
    const QString pdf = folder + QStringLiteral("/fill.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setPageLayout(QPageLayout(
        QPageSize(QSizeF(picture.size.cx, picture.size.cy), QPageSize::Point, QString(), QPageSize::ExactMatch),
        QPageLayout::Portrait, QMarginsF()));
    if (!PrintPicture(printer, picture)) {
        fault = QStringLiteral("the PDF printer did not start");
        return QImage();
    }
    const QString png = folder + QStringLiteral("/fill");
    QProcess rasteriser;
    rasteriser.start(QStringLiteral(QUELT_PDFTOPPM),
                     {QStringLiteral("-r"), QString::number(72 * kZoom), QStringLiteral("-png"),
                      QStringLiteral("-singlefile"), pdf, png});
    if (!rasteriser.waitForFinished(60000) || rasteriser.exitCode() != 0) {
        fault = QStringLiteral("pdftoppm: ") + QString::fromLocal8Bit(rasteriser.readAllStandardError());
        return QImage();
    }
    return QImage(png + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

QImage SvgAtTwiceItsSize(const VectorPicture& picture, const QString&, QString& fault)
{
    QSvgRenderer renderer(QByteArray::fromStdString(SvgDocument(picture)));
    if (!renderer.isValid()) {
        fault = QStringLiteral("Qt cannot read the SVG");
        return QImage();
    }
    QImage image(picture.size.cx * kZoom, picture.size.cy * kZoom, QImage::Format_RGB32);
    image.fill(qRgb(255, 0, 255));
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    return image;
}

using Rasterise = QImage (*)(const VectorPicture&, const QString&, QString&);

// The picture as the raster draws it, the PNG's pixels.
QImage RasterPicture(const PlotRequest& request)
{
    const CSize size = request.frame.size;
    RasterDC raster(size.cx, size.cy);
    DrawPlotPicture(raster, request);
    return QImage(reinterpret_cast<const uchar*>(raster.Buffer().Bits()), size.cx, size.cy, QImage::Format_RGB32)
        .copy();
}

// Whether the raster picture has cells two pixels around (x, y): there the smoothed picture of the
// surface's own outline cannot reach.
bool InsideTheSurface(const QImage& raster, QRgb background, int x, int y)
{
    for (int ny = y - 2; ny <= y + 2; ++ny)
        for (int nx = x - 2; nx <= x + 2; ++nx)
            if (!raster.rect().contains(nx, ny) || raster.pixel(nx, ny) == background)
                return false;
    return true;
}

} // namespace

Q_DECLARE_METATYPE(Surface)
Q_DECLARE_METATYPE(Rasterise)

class SeamlessFillTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

private slots:
    void noBackgroundBetweenCells_data()
    {
        QTest::addColumn<Surface>("surface");
        QTest::addColumn<Rasterise>("rasterise");
        const Surface wave{"sin(x)*cos(y)", 45, 45, {-3, 3, -3, 3, 60, 60}};
        // Seen from behind and steep: cells overlap where the surface folds over itself.
        const Surface bell{"exp(-(x*x+y*y)/4)", 210, 70, {-5, 5, -5, 5, 60, 50}};
        QTest::newRow("wave, PDF") << wave << Rasterise(PrintedAtTwiceItsSize);
        QTest::newRow("bell from behind, PDF") << bell << Rasterise(PrintedAtTwiceItsSize);
        QTest::newRow("wave, SVG") << wave << Rasterise(SvgAtTwiceItsSize);
        QTest::newRow("bell from behind, SVG") << bell << Rasterise(SvgAtTwiceItsSize);
    }

    // The same surface on a black and on a white background: inside the surface, where only cells
    // should show, the two pictures are the same.
    void noBackgroundBetweenCells()
    {
        QFETCH(Surface, surface);
        QFETCH(Rasterise, rasterise);
        const PlotRequest onBlack = FilledRequest(surface, RGB(0, 0, 0));
        const PlotRequest onWhite = FilledRequest(surface, RGB(255, 255, 255));
        const VectorPicture black = RecordPlotPicture(onBlack);
        const VectorPicture white = RecordPlotPicture(onWhite);
        QCOMPARE(black.elements.size(), white.elements.size());

        QString fault;
        const QImage blackImage = rasterise(black, m_dir.path(), fault);
        QVERIFY2(!blackImage.isNull(), qPrintable(fault));
        const QImage whiteImage = rasterise(white, m_dir.path(), fault);
        QVERIFY2(!whiteImage.isNull(), qPrintable(fault));
        QCOMPARE(blackImage.size(), QSize(black.size.cx * kZoom, black.size.cy * kZoom));
        QCOMPARE(whiteImage.size(), blackImage.size());

        const QImage raster = RasterPicture(onBlack);
        int insidePixels = 0;
        int asOnTheRaster = 0;
        int showingBackground = 0;
        for (int y = 0; y < blackImage.height(); ++y)
            for (int x = 0; x < blackImage.width(); ++x) {
                if (!InsideTheSurface(raster, qRgb(0, 0, 0), x / kZoom, y / kZoom))
                    continue;
                ++insidePixels;
                const QRgb b = blackImage.pixel(x, y);
                const QRgb w = whiteImage.pixel(x, y);
                asOnTheRaster += b == raster.pixel(x / kZoom, y / kZoom) ? 1 : 0;
                const int difference = qMax(qAbs(qRed(b) - qRed(w)), qMax(qAbs(qGreen(b) - qGreen(w)), qAbs(qBlue(b) - qBlue(w))));
                showingBackground += difference > kShowsBackground ? 1 : 0;
            }
        QVERIFY(insidePixels > blackImage.width() * blackImage.height() / 8);
        // The surface is drawn where the raster draws it, most pixels in the raster's colours.
        QVERIFY2(asOnTheRaster > insidePixels / 2, qPrintable(QStringLiteral("%1 of %2").arg(asOnTheRaster).arg(insidePixels)));
        QVERIFY2(showingBackground == 0,
                 qPrintable(QStringLiteral("%1 of %2 pixels inside the surface show the background")
                                .arg(showingBackground)
                                .arg(insidePixels)));
    }
};

QTEST_MAIN(SeamlessFillTest)
#include "SeamlessFillTest.moc"

// A plot window on a screen of pixel ratio 2: the surface is drawn at the window's device pixels, not
// enlarged from a picture of half the size, and the label is enlarged to keep its size on screen.
// Printing and export take the window's device pixels, label and all.

#include <QClipboard>
#include <QtTest>

#include <utility>

#include "device/RasterDC.h"
#include "plot/CSurfacePlot.h"
#include "plot/SurfaceReadout.h"
#include "platform/PixelImage.h"
#include "tests/support/DialogScript.h"
#include "tests/support/MeshRuns.h"
#include "tests/support/ShownView.h"

using namespace DocviewTest;

namespace {

constexpr int kRatio = 2;
const QSize kClientSize(300, 200); // in the layout's pixels
const QSize kDeviceSize = kClientSize * kRatio;

// The picture of the settings at a size, with the label at a text scale.
QImage Picture(const PlotSettings& settings, QSize size, LabelCorner corner, double textScale = 1.0)
{
    PixelBuffer pixels(size.width(), size.height());
    RasterDC dc(pixels);
    dc.SetTextScale(textScale);
    DrawPlotPicture(dc, PlotRequest{settings, PlotFrame{corner, CSize{size.width(), size.height()}}});
    return ImageTakingOver(std::move(pixels)).convertToFormat(QImage::Format_RGB32);
}

// The label's box in the window's device pixels, written out: at ratio 1 the label font sets
// "Z=(sin(x)+cos(y))/60" in 165 x 16 pixels and "Z=x*y/40" in 73 x 16, and the window enlarges each
// pixel to a square of the ratio.
const QRect kDefaultLabelBottomRight(600 - 330, 400 - 32, 330, 32);
const QRect kSaddleLabelTopLeft(0, 0, 146, 32);

// The pixels of the window that differ from the picture outside the label's box, and those of the
// box that differ from the label at ratio 1 with each pixel made a square of the ratio.
QString Differences(const QImage& window, const PlotSettings& settings, const QRect& box)
{
    if (window.size() != kDeviceSize)
        return QStringLiteral("window of %1x%2 device pixels").arg(window.width()).arg(window.height());
    const QImage surface = Picture(settings, kDeviceSize, LabelCorner::None);
    const QImage label = Picture(settings, box.size() / kRatio, LabelCorner::TopLeft).copy(QRect(QPoint(0, 0), box.size() / kRatio));
    int outside = 0, inside = 0;
    for (int y = 0; y < kDeviceSize.height(); ++y)
        for (int x = 0; x < kDeviceSize.width(); ++x) {
            if (box.contains(x, y))
                inside += window.pixel(x, y) != label.pixel((x - box.left()) / kRatio, (y - box.top()) / kRatio);
            else
                outside += window.pixel(x, y) != surface.pixel(x, y);
        }
    return outside == 0 && inside == 0 ? QString() : QStringLiteral("%1 outside the label, %2 in it").arg(outside).arg(inside);
}

} // namespace

class PlotViewHiDpiTest : public QObject
{
    Q_OBJECT

private slots:
    void windowDrawsAtDevicePixels();
    void turnedSurfaceDrawsAtDevicePixels_data();
    void turnedSurfaceDrawsAtDevicePixels();
    void printingTakesTheDevicePixels();
    void pictureBeforeTheFirstPaint();
    void readoutTakesTheDevicePixelUnderThePointer();
};

void PlotViewHiDpiTest::windowDrawsAtDevicePixels()
{
    ScriptedUiHooks hooks;
    ShownView shown(hooks, kClientSize);
    QVERIFY(shown.Drawn());
    QCOMPARE(shown.view.devicePixelRatioF(), double(kRatio));

    QCOMPARE(shown.view.ClientImage().size(), kDeviceSize);
    QCOMPARE(Differences(shown.view.ClientImage().convertToFormat(QImage::Format_RGB32), shown.view.Settings(),
                         kDefaultLabelBottomRight),
             QString());
    QTRY_COMPARE(Differences(shown.OnScreen(), shown.view.Settings(), kDefaultLabelBottomRight), QString());
}

// Wire or filled, a surface entered in the dialog and then dragged is the picture of the window's
// settings at its device pixels.
void PlotViewHiDpiTest::turnedSurfaceDrawsAtDevicePixels_data()
{
    QTest::addColumn<bool>("fill");
    QTest::newRow("wire") << false;
    QTest::newRow("filled") << true;
}

void PlotViewHiDpiTest::turnedSurfaceDrawsAtDevicePixels()
{
    QFETCH(bool, fill);
    ScriptedUiHooks hooks;
    ShownView shown(hooks, kClientSize);
    QVERIFY(shown.Drawn());
    hooks.dialogSteps.push_back([fill](QDialog& dialog) {
        if (fill)
            Click(dialog, CPlotParamsDialog::IDC_FILL);
        Enter({"x*y/40", "30", "60", 0, CPlotParamsDialog::IDOK})(dialog);
    });
    shown.view.OnPlot();
    QCOMPARE(shown.view.Settings().fill, fill);
    QTRY_COMPARE(Differences(shown.OnScreen(), shown.view.Settings(), kSaddleLabelTopLeft), QString());

    const QPoint press(100, 100);
    QTest::mousePress(&shown.view, Qt::LeftButton, {}, press);
    QTest::mouseMove(&shown.view, press + QPoint(20, 10));
    QTest::mouseRelease(&shown.view, Qt::LeftButton, {}, press + QPoint(20, 10));
    QCOMPARE(shown.view.Settings().rotation, 70);
    QCOMPARE(shown.view.Settings().inclination, 25);
    QTRY_COMPARE(Differences(shown.OnScreen(), shown.view.Settings(), kSaddleLabelTopLeft), QString());
}

// The lines that printing scales to the page and the SVG export holds are those of the window's
// device pixels, with the label enlarged as on screen; the PNG export is those pixels.
void PlotViewHiDpiTest::printingTakesTheDevicePixels()
{
    ScriptedUiHooks hooks;
    ShownView shown(hooks, kClientSize);
    QVERIFY(shown.Drawn());
    QImage window = shown.view.ClientImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(window.size(), kDeviceSize);
    window.setDevicePixelRatio(1.0); // compared pixel for pixel

    const VectorPicture lines = shown.view.PictureLines();
    QCOMPARE(QSize(lines.size.cx, lines.size.cy), kDeviceSize);
    const auto* label = std::get_if<VectorText>(&lines.elements.back());
    QVERIFY(label);
    QCOMPARE(label->textScale, double(kRatio));
    MeshRuns::SegmentLogDC segments(kDeviceSize.width(), kDeviceSize.height());
    segments.SetTextScale(kRatio);
    DrawPlotPicture(segments,
                    PlotRequest{shown.view.Settings(),
                                PlotFrame{LabelCorner::BottomRight, CSize{kDeviceSize.width(), kDeviceSize.height()}}});
    PixelBuffer painted;
    const MeshRuns::Rebuilt rebuilt = MeshRuns::PaintPicture(lines, segments.segments, painted);
    QVERIFY2(rebuilt.ok, rebuilt.fault.c_str());
    QCOMPARE(ImageTakingOver(std::move(painted)), window);

    QTemporaryDir folder;
    const QString png = folder.filePath("ventana.png");
    QVERIFY(shown.view.ExportImage(png, ImageFormat::Png));
    QCOMPARE(QImage(png).convertToFormat(QImage::Format_RGB32), window);
}

// Copied, exported or printed before its first paint, a window's picture is the one that paint draws:
// at its device pixels, with the label enlarged.
void PlotViewHiDpiTest::pictureBeforeTheFirstPaint()
{
    ScriptedUiHooks hooks;
    CMyQueltDoc doc;
    doc.OnNewDocument();
    CMyQueltView view(&doc, hooks);
    view.OnInitialUpdate();
    view.resize(kClientSize);
    QVERIFY(view.ClientImage().isNull());

    QGuiApplication::clipboard()->clear();
    view.OnEditCopy();
    QImage copied = QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
    copied.setDevicePixelRatio(1.0);
    const VectorPicture lines = view.PictureLines();
    QTemporaryDir folder;
    const QString png = folder.filePath("antes.png");
    QVERIFY(view.ExportImage(png, ImageFormat::Png));
    QVERIFY(view.ClientImage().isNull());
    // Shown, the window has its device size before it paints.
    view.show();
    QVERIFY(view.ClientImage().isNull());
    const VectorPicture shownLines = view.PictureLines();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QTRY_VERIFY(!view.ClientImage().isNull());
    QImage painted = view.ClientImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(painted.size(), kDeviceSize);
    painted.setDevicePixelRatio(1.0); // compared pixel for pixel
    QCOMPARE(Differences(painted, view.Settings(), kDefaultLabelBottomRight), QString());

    QCOMPARE(copied.size(), kDeviceSize);
    QCOMPARE(copied, painted);
    QCOMPARE(QImage(png).convertToFormat(QImage::Format_RGB32), painted);
    MeshRuns::SegmentLogDC segments(kDeviceSize.width(), kDeviceSize.height());
    segments.SetTextScale(kRatio);
    DrawPlotPicture(segments,
                    PlotRequest{view.Settings(),
                                PlotFrame{LabelCorner::BottomRight, CSize{kDeviceSize.width(), kDeviceSize.height()}}});
    for (const VectorPicture* picture : {&lines, &shownLines}) {
        QCOMPARE(QSize(picture->size.cx, picture->size.cy), kDeviceSize);
        PixelBuffer drawnLines;
        const MeshRuns::Rebuilt rebuilt = MeshRuns::PaintPicture(*picture, segments.segments, drawnLines);
        QVERIFY2(rebuilt.ok, rebuilt.fault.c_str());
        QCOMPARE(ImageTakingOver(std::move(drawnLines)), painted);
    }
}

// The pointer stands on a pixel of the layout, two device pixels across: the readout asks the picture
// for the device pixel under it, so the middle point, drawn at a device position, reads itself from
// the layout pixel that covers it, and not from the one at its device coordinates.
void PlotViewHiDpiTest::readoutTakesTheDevicePixelUnderThePointer()
{
    ScriptedUiHooks hooks;
    ShownView shown(hooks, kClientSize);
    QVERIFY(shown.Drawn());
    CSurfacePlot workspace;
    PlotRequest request{shown.view.Settings(), PlotFrame{kRedrawLabelCorner, CSize{kDeviceSize.width(),
                                                                                   kDeviceSize.height()}, double(kRatio)}};
    RasterDC dc(kDeviceSize.width(), kDeviceSize.height());
    dc.SetTextScale(kRatio);
    DrawPlotPicture(dc, request, workspace);
    const QPoint device(workspace.Mesh().ScreenX()[16][17], workspace.Mesh().ScreenY()[16][17]);
    // Sent as the platform delivers it, in fractions of a layout pixel at this ratio (Qt's test mouse
    // moves round to whole ones, and land one off).
    const QPointF layout = QPointF(device) / kRatio;
    QMouseEvent move(QEvent::MouseMove, layout, shown.view.mapToGlobal(layout), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(&shown.view, &move);
    QCOMPARE(shown.view.ReadoutText(), QStringLiteral("x = 0   y = 0   z = 0.01667"));
    const std::optional<SurfaceReadout> halved =
        ReadSurfaceAt(request, workspace, device.x() / kRatio, device.y() / kRatio);
    QVERIFY(!halved || halved->row != 16 || halved->column != 17);
}

int main(int argc, char** argv)
{
    qputenv("QT_SCALE_FACTOR", QByteArray::number(kRatio));
    QApplication app(argc, argv);
    PlotViewHiDpiTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "PlotViewHiDpiTest.moc"

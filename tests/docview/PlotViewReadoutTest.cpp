// The point of the surface under the pointer in a plot window: named while the pointer moves over
// the surface, nothing off it or once the pointer has left, read again when a turn or a new size
// draws another picture under a pointer that stands still, and never a paint for asking.

#include <QtTest>

#include <memory>

#include "device/RasterDC.h"
#include "plot/PlotPicture.h"
#include "plot/SurfaceReadout.h"
#include "tests/support/PendingPaints.h"
#include "tests/support/ScriptedUiHooks.h"
#include "tests/support/ShownView.h"

using namespace DocviewTest;

namespace {

const QSize kClientSize(360, 280);

// The window's picture as the view draws it: its settings at a size, the label at the bottom right.
struct Picture
{
    std::unique_ptr<CSurfacePlot> workspace = std::make_unique<CSurfacePlot>();
    PlotRequest request;

    Picture(const PlotSettings& settings, QSize size)
    {
        std::string refused;
        AcceptPlotSettings(settings, PlotFrame{kRedrawLabelCorner, CSize{size.width(), size.height()}}, request,
                           refused);
        RasterDC dc(size.width(), size.height());
        DrawPlotPicture(dc, request, *workspace);
    }
    QPoint Screen(int row, int column) const
    {
        return QPoint(workspace->Mesh().ScreenX()[row][column], workspace->Mesh().ScreenY()[row][column]);
    }
    // What this picture names at a pixel, as the status bar writes it.
    QString TextAt(QPoint at) const
    {
        const std::optional<SurfaceReadout> shown = ReadSurfaceAt(request, *workspace, at.x(), at.y());
        return shown ? QString::fromStdString(SurfaceReadoutText(*shown)) : QString();
    }
};

} // namespace

class PlotViewReadoutTest : public QObject
{
    Q_OBJECT

private slots:
    void pointerOnAPointNamesIt_data();
    void pointerOnAPointNamesIt();
    void nothingOffTheSurfaceOrOffTheWindow();
    void aTurnUnderAStillPointerReadsTheNewPicture();
    void aNewSizeUnderAStillPointerReadsTheNewPicture();
    void movingThePointerPaintsNothing();
};

void PlotViewReadoutTest::pointerOnAPointNamesIt_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");

    // The default surface (sin(x)+cos(y))/60 over the fixed grid: x by 0.625 from -10, y by 20/34 from
    // -8.82, z as the formula gives it.
    QTest::newRow("the middle") << 16 << 17 << "x = 0   y = 0   z = 0.01667";
    QTest::newRow("the left corner") << 1 << 1 << "x = -10   y = -8.824   z = -0.004677";
    QTest::newRow("front right") << 8 << 25 << "x = 5   y = -4.706   z = -0.01609";
    QTest::newRow("back left") << 24 << 9 << "x = -5   y = 4.706   z = 0.01587";
}

void PlotViewReadoutTest::pointerOnAPointNamesIt()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, text);

    ScriptedUiHooks hooks;
    ShownView shown(hooks, kClientSize);
    QVERIFY(shown.Drawn());
    QStringList announced;
    connect(&shown.view, &CMyQueltView::ReadoutChanged, this,
            [&announced](const QString& t) { announced << t; });
    const QPoint at = Picture(shown.view.Settings(), kClientSize).Screen(row, column);
    QTest::mouseMove(&shown.view, at);
    QCOMPARE(shown.view.ReadoutText(), text);
    // A move that stays on the same point announces nothing new.
    QTest::mouseMove(&shown.view, at + QPoint(1, 0));
    QCOMPARE(shown.view.ReadoutText(), text);
    QCOMPARE(announced, QStringList({text}));
    // The status tips are the angles' alone.
    QCOMPARE(shown.status.tips, QStringList());
}

void PlotViewReadoutTest::nothingOffTheSurfaceOrOffTheWindow()
{
    ScriptedUiHooks hooks;
    ShownView shown(hooks, kClientSize);
    QVERIFY(shown.Drawn());
    const Picture picture(shown.view.Settings(), kClientSize);
    QTest::mouseMove(&shown.view, picture.Screen(16, 17));
    QVERIFY(!shown.view.ReadoutText().isEmpty());
    // The top corners of the window lie above the surface at 45 degrees.
    for (const QPoint off : {QPoint(3, 3), QPoint(kClientSize.width() - 3, 3)}) {
        QCOMPARE(picture.TextAt(off), QString());
        QTest::mouseMove(&shown.view, off);
        QCOMPARE(shown.view.ReadoutText(), QString());
    }
    QTest::mouseMove(&shown.view, picture.Screen(16, 17));
    QVERIFY(!shown.view.ReadoutText().isEmpty());
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&shown.view, &leave);
    QCOMPARE(shown.view.ReadoutText(), QString());
}

void PlotViewReadoutTest::aTurnUnderAStillPointerReadsTheNewPicture()
{
    ScriptedUiHooks hooks;
    ShownView shown(hooks, kClientSize);
    QVERIFY(shown.Drawn());
    PlotSettings settings = shown.view.Settings();
    const QPoint at = Picture(settings, kClientSize).Screen(8, 25);
    QTest::mouseMove(&shown.view, at);
    QCOMPARE(shown.view.ReadoutText(), QStringLiteral("x = 5   y = -4.706   z = -0.01609"));

    // Five degrees round by the keys, and the pointer where it was.
    QTest::keyClick(&shown.view, Qt::Key_Right, Qt::ShiftModifier);
    QVERIFY(DeliverPendingPaints(shown.view));
    settings.rotation = 50;
    const QString turned = Picture(settings, kClientSize).TextAt(at);
    QVERIFY(turned != QStringLiteral("x = 5   y = -4.706   z = -0.01609"));
    QCOMPARE(shown.view.ReadoutText(), turned);
}

void PlotViewReadoutTest::aNewSizeUnderAStillPointerReadsTheNewPicture()
{
    ScriptedUiHooks hooks;
    ShownView shown(hooks, kClientSize);
    QVERIFY(shown.Drawn());
    const PlotSettings settings = shown.view.Settings();
    const QPoint at = Picture(settings, kClientSize).Screen(16, 17);
    QTest::mouseMove(&shown.view, at);
    QCOMPARE(shown.view.ReadoutText(), QStringLiteral("x = 0   y = 0   z = 0.01667"));

    const QSize larger(520, 400);
    shown.view.resize(larger);
    QVERIFY(DeliverPendingPaints(shown.view));
    const QString resized = Picture(settings, larger).TextAt(at);
    QVERIFY(resized != QStringLiteral("x = 0   y = 0   z = 0.01667"));
    QCOMPARE(shown.view.ReadoutText(), resized);
}

void PlotViewReadoutTest::movingThePointerPaintsNothing()
{
    ScriptedUiHooks hooks;
    ShownView shown(hooks, kClientSize);
    QVERIFY(shown.Drawn());
    DeliverPostedEvents();
    const QImage before = shown.view.ClientImage();
    PaintCounter paints(shown.view);
    const Picture picture(shown.view.Settings(), kClientSize);
    for (int x = 0; x < kClientSize.width(); x += 7)
        QTest::mouseMove(&shown.view, QPoint(x, picture.Screen(16, 17).y()));
    DeliverPostedEvents();
    QCOMPARE(paints.paints, 0);
    QCOMPARE(shown.view.ClientImage(), before);
}

QTEST_MAIN(PlotViewReadoutTest)
#include "PlotViewReadoutTest.moc"

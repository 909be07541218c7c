// The window's picture as vector lines, which printing puts on the page: what is visible is
// exactly what the window shows, whatever the last plot command drew.

#include <QtTest>

#include "docview/CMyQueltDoc.h"
#include "docview/CMyQueltView.h"
#include "platform/PixelImage.h"
#include "tests/support/DialogScript.h"
#include "tests/support/ShownView.h"
#include "tests/support/MeshRuns.h"

using namespace DocviewTest;

namespace {

const QSize kClientSize(360, 280);

// The view's lines, each run walked along the segment it lies on in a drawing of the given settings,
// and painted with the fills and the label.
QImage PaintedLines(const CMyQueltView& view, const PlotSettings& drawn, LabelCorner corner, QSize size)
{
    MeshRuns::SegmentLogDC segments(size.width(), size.height());
    DrawPlotPicture(segments, PlotRequest{drawn, PlotFrame{corner, CSize{size.width(), size.height()}}});
    PixelBuffer painted;
    const MeshRuns::Rebuilt rebuilt = MeshRuns::PaintPicture(view.PictureLines(), segments.segments, painted);
    return rebuilt.ok ? ImageTakingOver(std::move(painted)) : QImage();
}

} // namespace

class PictureLinesTest : public QObject
{
    Q_OBJECT

private slots:
    void newWindow()
    {
        ScriptedUiHooks hooks;
        ShownView shown(hooks, kClientSize);
        QVERIFY(shown.Drawn());
        const QImage lines = PaintedLines(shown.view, shown.view.Settings(), LabelCorner::BottomRight, kClientSize);
        QVERIFY(!lines.isNull());
        QCOMPARE(lines, shown.view.ClientImage());
    }

    // A window plotted while it has no height shows nothing, and its lines are none: a printed page
    // stays blank rather than one pixel of background enlarged to the page.
    void windowOfNoHeight()
    {
        ScriptedUiHooks hooks;
        ShownView shown(hooks, kClientSize);
        QVERIFY(shown.Drawn());
        shown.view.resize(kClientSize.width(), 0);
        hooks.dialogSteps.push_back(Enter({"x*y/20", "60", "30", 1, CPlotParamsDialog::IDOK}));
        shown.view.OnPlot();
        QCOMPARE(shown.view.Settings().rotation, 30);
        const VectorPicture lines = shown.view.PictureLines();
        QCOMPARE(lines.size.cy, 0);
        QVERIFY(lines.elements.empty());
    }

    // The corner chosen in the dialog, hidden lines and the new angles, as the window shows them.
    void acceptedDialog()
    {
        ScriptedUiHooks hooks;
        ShownView shown(hooks, kClientSize);
        QVERIFY(shown.Drawn());
        hooks.dialogSteps.push_back([](QDialog& dialog) {
            Button(dialog, CPlotParamsDialog::IDC_HIDDEN_LINES)->setChecked(true);
            Enter({"x*y/20", "60", "30", 1, CPlotParamsDialog::IDOK})(dialog);
        });
        shown.view.OnPlot();
        QCOMPARE(shown.view.Settings().hidden, 1);
        const QImage lines = PaintedLines(shown.view, shown.view.Settings(), LabelCorner::TopRight, kClientSize);
        QVERIFY(!lines.isNull());
        QCOMPARE(lines, shown.view.ClientImage());
        QVERIFY(lines != shown.view.RenderImage(kClientSize.width(), kClientSize.height()));

        // A repaint draws the label at the bottom right again, and so do the lines.
        shown.view.repaint();
        QCOMPARE(PaintedLines(shown.view, shown.view.Settings(), LabelCorner::BottomRight, kClientSize),
                 shown.view.ClientImage());
    }

    // After a rejected entry "&Cancelar" draws the window's own settings with the label at the top
    // left; the lines are those of the picture drawn.
    void cancelledDialogWithTypedAngles()
    {
        ScriptedUiHooks hooks;
        ShownView shown(hooks, kClientSize);
        QVERIFY(shown.Drawn());
        CancelAfterRejectedEntry(hooks);
        shown.view.OnPlot();
        QCOMPARE(shown.view.Settings().inclination, 45);
        const QImage lines = PaintedLines(shown.view, shown.view.Settings(), LabelCorner::TopLeft, kClientSize);
        QVERIFY(!lines.isNull());
        QCOMPARE(lines, shown.view.ClientImage());
    }

    // Turned with the arrow keys, the window draws the new angles with the label where the dialog put
    // it, and the lines follow.
    void turnedWithTheKeys()
    {
        ScriptedUiHooks hooks;
        ShownView shown(hooks, kClientSize);
        QVERIFY(shown.Drawn());
        hooks.dialogSteps.push_back(Enter({"x*y/20", "60", "30", 2, CPlotParamsDialog::IDOK}));
        shown.view.OnPlot();
        const QImage before = shown.view.ClientImage();
        shown.view.setFocus();
        QTest::keyClick(&shown.view, Qt::Key_Right, Qt::ShiftModifier);
        QTest::keyClick(&shown.view, Qt::Key_Up);
        QCOMPARE(shown.view.Settings().rotation, 35);
        QCOMPARE(shown.view.Settings().inclination, 61);
        QTRY_VERIFY(shown.view.ClientImage() != before);
        QCOMPARE(PaintedLines(shown.view, shown.view.Settings(), LabelCorner::BottomLeft, kClientSize),
                 shown.view.ClientImage());
    }

    // Before its first paint a window's lines are those its first paint will draw.
    void beforeTheFirstPaint()
    {
        ScriptedUiHooks hooks;
        CMyQueltDoc doc;
        doc.OnNewDocument();
        CMyQueltView view(&doc, hooks);
        view.OnInitialUpdate();
        QVERIFY(view.ClientImage().isNull());
        const QImage lines = PaintedLines(view, view.Settings(), LabelCorner::BottomRight, QSize(200, 200));
        QVERIFY(!lines.isNull());
        QCOMPARE(lines, view.RenderImage(200, 200));
        QCOMPARE(view.PictureImage(), view.RenderImage(200, 200));
    }
};

QTEST_MAIN(PictureLinesTest)
#include "PictureLinesTest.moc"

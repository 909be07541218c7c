// Turning the surface of a plot window with a left-button drag and the arrow keys: the angles, the
// rotation going round and the inclination's limits, the picture drawn with them (the one the plot
// command draws), the label's corner, the status text, and the settings the window keeps.

#include <QtTest>

#include "docview/EquationFileIO.h"
#include "settings/EquationFile.h"
#include "tests/support/DialogScript.h"
#include "tests/support/LabelFinder.h"
#include "tests/support/PendingPaints.h"
#include "tests/support/QtDiskFiles.h"
#include "tests/support/ShownView.h"

using namespace DocviewTest;

namespace {

const QSize kClientSize(360, 280);
const QPoint kPress(150, 120);

// A picture's settings as the plot dialog takes them.
struct Look
{
    QString formula = "(sin(x)+cos(y))/60";
    int rotation = 45;
    int inclination = 45;
    int corner = 3;
    bool hidden = false;
    bool levelColour = true;
    COLORREF background = RGB(0, 0, 0);
    COLORREF lineColour = RGB(255, 255, 255);
};

// Plots the look through the dialog, as the user would.
void PlotThroughDialog(ScriptedUiHooks& hooks, CMyQueltView& view, const Look& look)
{
    hooks.colourAnswers = {look.background, look.lineColour};
    hooks.dialogSteps.push_back([look](QDialog& dialog) {
        Edit(dialog, CPlotParamsDialog::IDC_FORMULA)->setText(look.formula);
        Edit(dialog, CPlotParamsDialog::IDC_ROTATION)->setText(QString::number(look.rotation));
        Edit(dialog, CPlotParamsDialog::IDC_INCLINATION)->setText(QString::number(look.inclination));
        if (Button(dialog, CPlotParamsDialog::IDC_HIDDEN_LINES)->isChecked() != look.hidden)
            Click(dialog, CPlotParamsDialog::IDC_HIDDEN_LINES);
        if (Button(dialog, CPlotParamsDialog::IDC_COLOUR_BY_LEVEL)->isChecked() != look.levelColour)
            Click(dialog, CPlotParamsDialog::IDC_COLOUR_BY_LEVEL);
        Click(dialog, CPlotParamsDialog::IDC_BACKGROUND_COLOUR);
        Click(dialog, CPlotParamsDialog::IDC_LINE_COLOUR);
        Click(dialog, CPlotParamsDialog::IDC_TOP_LEFT + look.corner);
        Click(dialog, CPlotParamsDialog::IDOK);
    });
    view.OnPlot();
}

// What the plot command draws for the look in a window of the client size.
QImage PlottedPicture(const Look& look)
{
    ScriptedUiHooks hooks;
    ShownView other(hooks, kClientSize);
    if (!other.Drawn())
        return QImage();
    PlotThroughDialog(hooks, other.view, look);
    return other.view.ClientImage();
}

// The window was turned to the angles, and shows, in its image and on the screen, what the plot
// command draws for the look at those angles, with no dialog along the way.
void VerifyTurnedTo(ShownView& shown, const ScriptedUiHooks& hooks, Look look, int rotation, int inclination)
{
    QCOMPARE(shown.view.Settings().rotation, rotation);
    QCOMPARE(shown.view.Settings().inclination, inclination);
    look.rotation = rotation;
    look.inclination = inclination;
    const QImage plotted = PlottedPicture(look);
    QVERIFY(!plotted.isNull());
    QTRY_COMPARE(shown.view.ClientImage(), plotted);
    QTRY_COMPARE(shown.OnScreen(), plotted);
    QCOMPARE(hooks.unscriptedDialogs, 0);
}

struct Key
{
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

QString AnglesText(int rotation, int inclination)
{
    return QString::fromUtf8("Rotación %1°  Inclinación %2°").arg(rotation).arg(inclination);
}

} // namespace

Q_DECLARE_METATYPE(QList<QPoint>)
Q_DECLARE_METATYPE(QList<Key>)

class PlotViewLiveAnglesTest : public QObject
{
    Q_OBJECT

private slots:
    void dragTurnsTheSurface_data();
    void dragTurnsTheSurface();
    void arrowKeysTurnTheSurface_data();
    void arrowKeysTurnTheSurface();
    void movesFasterThanPaintsDrawOnlyTheLatest();
    void labelStaysInTheLastPlotsCorner();
    void plotCommandBeforeThePaintHasTheLastWord();
    void statusShowsTheAnglesUntilTheChangeEnds();
    void rightButtonStillRunsThePlotCommand();
    void newAnglesAreTheWindowsSettings();
    void aFilesDomainIsDrawnTurnedAndKept();
};

void PlotViewLiveAnglesTest::dragTurnsTheSurface_data()
{
    QTest::addColumn<int>("rotation");
    QTest::addColumn<int>("inclination");
    QTest::addColumn<QList<QPoint>>("moves"); // from the press, the last one where the button is let go
    QTest::addColumn<int>("expectedRotation");
    QTest::addColumn<int>("expectedInclination");

    QTest::newRow("right and up") << 45 << 45 << QList<QPoint>{{20, -10}} << 55 << 50;
    QTest::newRow("left and down, in steps") << 45 << 45 << QList<QPoint>{{-10, 10}, {-30, 40}} << 30 << 25;
    QTest::newRow("a pixel each way is a degree") << 45 << 45 << QList<QPoint>{{1, 1}} << 46 << 44;
    QTest::newRow("past the inclination's top, the rotation goes on") << 80 << 85 << QList<QPoint>{{100, -100}}
                                                                      << 130 << 90;
    QTest::newRow("past the inclination's bottom, the rotation goes round below 0")
        << 10 << 5 << QList<QPoint>{{-100, 100}} << 320 << 0;
    QTest::newRow("round past 359") << 350 << 45 << QList<QPoint>{{30, 0}} << 5 << 45;
    QTest::newRow("back from the inclination's limit at once")
        << 80 << 10 << QList<QPoint>{{100, 100}, {90, 90}} << 125 << 5;
    QTest::newRow("back to the press point") << 20 << 70 << QList<QPoint>{{40, 40}, {0, 0}} << 20 << 70;
}

void PlotViewLiveAnglesTest::dragTurnsTheSurface()
{
    QFETCH(int, rotation);
    QFETCH(int, inclination);
    QFETCH(QList<QPoint>, moves);
    QFETCH(int, expectedRotation);
    QFETCH(int, expectedInclination);

    ScriptedUiHooks hooks;
    ShownView shown(hooks, kClientSize);
    QVERIFY(shown.Drawn());
    Look look;
    look.formula = "x*y/40";
    look.rotation = rotation;
    look.inclination = inclination;
    look.corner = 2;
    look.hidden = true;
    PlotThroughDialog(hooks, shown.view, look);

    QTest::mousePress(&shown.view, Qt::LeftButton, {}, kPress);
    for (const QPoint& move : moves)
        QTest::mouseMove(&shown.view, kPress + move);
    QTest::mouseRelease(&shown.view, Qt::LeftButton, {}, kPress + moves.last());

    VerifyTurnedTo(shown, hooks, look, expectedRotation, expectedInclination);
}

void PlotViewLiveAnglesTest::arrowKeysTurnTheSurface_data()
{
    QTest::addColumn<int>("rotation");
    QTest::addColumn<int>("inclination");
    QTest::addColumn<QList<Key>>("keys");
    QTest::addColumn<int>("expectedRotation");
    QTest::addColumn<int>("expectedInclination");

    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
    QTest::newRow("right") << 45 << 45 << QList<Key>{{Qt::Key_Right, none}} << 46 << 45;
    QTest::newRow("shift right") << 45 << 45 << QList<Key>{{Qt::Key_Right, shift}} << 50 << 45;
    QTest::newRow("left three times")
        << 45 << 45 << QList<Key>{{Qt::Key_Left, none}, {Qt::Key_Left, none}, {Qt::Key_Left, none}} << 42 << 45;
    QTest::newRow("up") << 45 << 45 << QList<Key>{{Qt::Key_Up, none}} << 45 << 46;
    QTest::newRow("shift down, then up") << 45 << 45 << QList<Key>{{Qt::Key_Down, shift}, {Qt::Key_Up, none}} << 45
                                         << 41;
    QTest::newRow("keypad arrow") << 45 << 45 << QList<Key>{{Qt::Key_Right, Qt::KeypadModifier}} << 46 << 45;
    QTest::newRow("shift right at 88 goes past 90") << 88 << 45 << QList<Key>{{Qt::Key_Right, shift}} << 93 << 45;
    QTest::newRow("right at 359 goes round to 0") << 359 << 45 << QList<Key>{{Qt::Key_Right, none}} << 0 << 45;
    QTest::newRow("shift left at 2 goes round to 357") << 2 << 45 << QList<Key>{{Qt::Key_Left, shift}} << 357 << 45;
    QTest::newRow("shift up at 87 stops at 90") << 45 << 87 << QList<Key>{{Qt::Key_Up, shift}} << 45 << 90;
    QTest::newRow("down at 0 stays") << 45 << 0 << QList<Key>{{Qt::Key_Down, none}} << 45 << 0;
    QTest::newRow("control right is no angle key") << 45 << 45 << QList<Key>{{Qt::Key_Right, Qt::ControlModifier}}
                                                   << 45 << 45;
}

void PlotViewLiveAnglesTest::arrowKeysTurnTheSurface()
{
    QFETCH(int, rotation);
    QFETCH(int, inclination);
    QFETCH(QList<Key>, keys);
    QFETCH(int, expectedRotation);
    QFETCH(int, expectedInclination);

    ScriptedUiHooks hooks;
    ShownView shown(hooks, kClientSize);
    QVERIFY(shown.Drawn());
    Look look;
    look.rotation = rotation;
    look.inclination = inclination;
    look.corner = 0;
    look.levelColour = false;
    look.background = RGB(0, 0, 120);
    look.lineColour = RGB(250, 200, 0);
    PlotThroughDialog(hooks, shown.view, look);
    shown.view.setFocus();

    for (const Key& key : keys)
        QTest::keyClick(&shown.view, key.key, key.modifiers);

    VerifyTurnedTo(shown, hooks, look, expectedRotation, expectedInclination);
}

void PlotViewLiveAnglesTest::movesFasterThanPaintsDrawOnlyTheLatest()
{
    ScriptedUiHooks hooks;
    ShownView shown(hooks, kClientSize);
    QVERIFY(shown.Drawn());
    DeliverPostedEvents();
    PaintCounter counter(shown.view);

    QTest::mousePress(&shown.view, Qt::LeftButton, {}, kPress);
    for (int x = 2; x <= 40; x += 2)
        QTest::mouseMove(&shown.view, kPress + QPoint(x, 0));
    QCOMPARE(counter.paints, 0); // nothing was painted while the moves came in
    QTRY_COMPARE(counter.paints, 1);
    QCOMPARE(shown.view.Settings().rotation, 65);

    Look look;
    look.rotation = 65;
    look.corner = 3;
    QCOMPARE(shown.view.ClientImage(), PlottedPicture(look));
    QTest::mouseRelease(&shown.view, Qt::LeftButton, {}, kPress + QPoint(40, 0));
    DeliverPostedEvents();
    QCOMPARE(counter.paints, 1); // letting go where the last move was changes nothing
}

void PlotViewLiveAnglesTest::labelStaysInTheLastPlotsCorner()
{
    ScriptedUiHooks hooks;
    ShownView shown(hooks, kClientSize);
    QVERIFY(shown.Drawn());
    Look look;
    look.formula = "x-y";
    look.corner = 1;
    PlotThroughDialog(hooks, shown.view, look);
    QVERIFY(DeliverPendingPaints(shown.view));
    QCOMPARE(FindLabelCorner(shown.view.ClientImage(), "x-y"), 1);

    QTest::mousePress(&shown.view, Qt::LeftButton, {}, kPress);
    QTest::mouseMove(&shown.view, kPress + QPoint(-20, 30));
    QTRY_COMPARE(shown.view.Settings().rotation, 35);
    QTRY_COMPARE(FindLabelCorner(shown.view.ClientImage(), "x-y"), 1);
    QTest::mouseMove(&shown.view, kPress + QPoint(-24, 30));
    QTest::mouseRelease(&shown.view, Qt::LeftButton, {}, kPress + QPoint(-24, 30));
    shown.view.setFocus();
    QTest::keyClick(&shown.view, Qt::Key_Up);
    look.rotation = 33;
    look.inclination = 31;
    QTRY_COMPARE(shown.view.ClientImage(), PlottedPicture(look));

    // A paint that Qt asks for redraws in the redraw form: the new angles, the label at the bottom right.
    shown.view.repaint();
    QCOMPARE(FindLabelCorner(shown.view.ClientImage(), "x-y"), 3);
    QCOMPARE(shown.view.ClientImage(), shown.view.RenderImage(kClientSize.width(), kClientSize.height()));
    look.corner = 3;
    QCOMPARE(shown.view.ClientImage(), PlottedPicture(look));
}

void PlotViewLiveAnglesTest::plotCommandBeforeThePaintHasTheLastWord()
{
    // A key turns the surface, and before the paint that would draw it the plot command runs: its
    // dialog is cancelled after a rejected entry, so it draws the window's own settings, the turned
    // angles, with the label where the dialog put it.
    ScriptedUiHooks hooks;
    ShownView shown(hooks, kClientSize);
    QVERIFY(shown.Drawn());
    shown.view.setFocus();
    QTest::keyClick(&shown.view, Qt::Key_Right);
    CancelAfterRejectedEntry(hooks);
    shown.view.OnPlot();
    const QImage cancelled = shown.view.ClientImage();
    QVERIFY(DeliverPendingPaints(shown.view));

    QCOMPARE(shown.view.Settings().rotation, 46);
    QCOMPARE(shown.view.ClientImage(), cancelled);
    Look look;
    look.rotation = 46;
    look.corner = 0;
    QCOMPARE(cancelled, PlottedPicture(look));
}

void PlotViewLiveAnglesTest::statusShowsTheAnglesUntilTheChangeEnds()
{
    ScriptedUiHooks hooks;
    ShownView shown(hooks, kClientSize);
    QVERIFY(shown.Drawn());
    QStringList& tips = shown.status.tips;

    QTest::mousePress(&shown.view, Qt::LeftButton, {}, kPress);
    QCOMPARE(tips.last(), AnglesText(45, 45));
    QTest::mouseMove(&shown.view, kPress + QPoint(4, -60));
    QCOMPARE(tips.last(), AnglesText(47, 75));
    QTest::mouseMove(&shown.view, kPress + QPoint(4, -100));
    QCOMPARE(tips.last(), AnglesText(47, 90));
    QTest::mouseRelease(&shown.view, Qt::LeftButton, {}, kPress + QPoint(4, -100));
    QCOMPARE(tips.last(), QString()); // the frame's idle text

    // A held key repeats as presses and releases; the change ends with the last release.
    shown.view.setFocus();
    tips.clear();
    QTest::keyPress(&shown.view, Qt::Key_Left, Qt::ShiftModifier);
    QCOMPARE(tips, QStringList{AnglesText(42, 90)});
    QKeyEvent repeatRelease(QEvent::KeyRelease, Qt::Key_Left, Qt::ShiftModifier, QString(), true);
    QCoreApplication::sendEvent(&shown.view, &repeatRelease);
    QKeyEvent repeatPress(QEvent::KeyPress, Qt::Key_Left, Qt::ShiftModifier, QString(), true);
    QCoreApplication::sendEvent(&shown.view, &repeatPress);
    QCOMPARE(tips, (QStringList{AnglesText(42, 90), AnglesText(37, 90)}));
    // A key turn lasts a moment: its angles stay shown after the last release, until another
    // prompt takes the bar.
    QTest::keyRelease(&shown.view, Qt::Key_Left, Qt::ShiftModifier);
    QCOMPARE(tips, (QStringList{AnglesText(42, 90), AnglesText(37, 90)}));
    QTest::keyClick(&shown.view, Qt::Key_Up);
    QCOMPARE(tips, (QStringList{AnglesText(42, 90), AnglesText(37, 90), AnglesText(37, 90)}));

    // Other keys, and the focus leaving, leave the status alone.
    QTest::keyClick(&shown.view, Qt::Key_A);
    QTest::keyClick(&shown.view, Qt::Key_Right, Qt::ControlModifier);
    shown.view.clearFocus();
    QCOMPARE(tips.size(), 3);
}

void PlotViewLiveAnglesTest::rightButtonStillRunsThePlotCommand()
{
    ScriptedUiHooks hooks;
    ShownView shown(hooks, kClientSize);
    QVERIFY(shown.Drawn());
    QTest::mousePress(&shown.view, Qt::LeftButton, {}, kPress);
    QTest::mouseMove(&shown.view, kPress + QPoint(-10, -10));
    QTest::mouseRelease(&shown.view, Qt::LeftButton, {}, kPress + QPoint(-10, -10));
    QCOMPARE(hooks.unscriptedDialogs, 0);

    QString shownRotation, shownInclination;
    bool topLeft = false;
    hooks.dialogSteps.push_back([&](QDialog& dialog) {
        shownRotation = Edit(dialog, CPlotParamsDialog::IDC_ROTATION)->text();
        shownInclination = Edit(dialog, CPlotParamsDialog::IDC_INCLINATION)->text();
        topLeft = Button(dialog, CPlotParamsDialog::IDC_TOP_LEFT)->isChecked();
        Click(dialog, CPlotParamsDialog::IDCANCEL);
    });
    QTest::mouseClick(&shown.view, Qt::RightButton, {}, kPress);
    QCOMPARE(hooks.dialogSteps.size(), std::size_t(0));
    QCOMPARE(shownRotation, QString("40"));
    QCOMPARE(shownInclination, QString("50"));
    QVERIFY(topLeft);
    // "&Cancelar" redraws the stored settings with the label at the top left, as it always did.
    QCOMPARE(FindLabelCorner(shown.view.ClientImage(), "(sin(x)+cos(y))/60"), 0);

    // The right button in the middle of a drag ends the drag and opens the dialog.
    hooks.dialogSteps.push_back(Press(CPlotParamsDialog::IDCANCEL));
    QTest::mousePress(&shown.view, Qt::LeftButton, {}, kPress);
    QTest::mousePress(&shown.view, Qt::RightButton, {}, kPress);
    QCOMPARE(hooks.dialogSteps.size(), std::size_t(0));
    QCOMPARE(shown.status.tips.last(), QString());
    QTest::mouseMove(&shown.view, kPress + QPoint(30, 0));
    QTest::mouseRelease(&shown.view, Qt::RightButton, {}, kPress + QPoint(30, 0));
    QTest::mouseRelease(&shown.view, Qt::LeftButton, {}, kPress + QPoint(30, 0));
    QCOMPARE(shown.view.Settings().rotation, 40);
    QCOMPARE(hooks.unscriptedDialogs, 0);
}

void PlotViewLiveAnglesTest::newAnglesAreTheWindowsSettings()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    ScriptedUiHooks hooks;
    ShownView shown(hooks, kClientSize);
    QVERIFY(shown.Drawn());
    shown.view.setFocus();
    QTest::keyClick(&shown.view, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(&shown.view, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(&shown.view, Qt::Key_Down);

    // Guardar
    const QString path = dir.filePath("turned.ecu");
    hooks.fileAnswers = {path};
    shown.view.OnFileSave();
    PlotSettings saved;
    QString error;
    QVERIFY2(ReadEquationFile(path, saved, error), qPrintable(error));
    QCOMPARE(saved.rotation, 50);
    QCOMPARE(saved.inclination, 39);

    // Printing draws the window's settings at the page's size.
    Look look;
    look.rotation = 50;
    look.inclination = 39;
    const QImage printed = shown.view.RenderImage(kClientSize.width(), kClientSize.height());
    QCOMPARE(printed, PlottedPicture(look));

    // The next plot dialog opens with them.
    QString shownRotation, shownInclination;
    hooks.dialogSteps.push_back([&](QDialog& dialog) {
        shownRotation = Edit(dialog, CPlotParamsDialog::IDC_ROTATION)->text();
        shownInclination = Edit(dialog, CPlotParamsDialog::IDC_INCLINATION)->text();
        Click(dialog, CPlotParamsDialog::IDOK);
    });
    shown.view.OnPlot();
    QCOMPARE(shownRotation, QString("50"));
    QCOMPARE(shownInclination, QString("39"));
}

// A file's domain and mesh are the window's: drawn, turned with the window's kept samples as a fresh
// drawing draws them, drawn anew for another domain of the same formula, and saved again.
void PlotViewLiveAnglesTest::aFilesDomainIsDrawnTurnedAndKept()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    PlotSettings written;
    SetFormula(written, "x*y/20");
    written.hidden = 1;
    const PlotDomain first{-3, 3, -2, 2, 60, 40};
    const PlotDomain second{-3, 3, -2, 2, 25, 90};
    const auto writeWith = [&](const PlotDomain& domain, const char* name) {
        written.domain = domain;
        return WriteFileBytes(dir.filePath(name), QByteArray::fromStdString(EncodeEquationFile(written)));
    };
    QVERIFY(writeWith(first, "first.ecu"));
    QVERIFY(writeWith(second, "second.ecu"));

    ScriptedUiHooks hooks;
    ShownView shown(hooks, kClientSize);
    QVERIFY(shown.Drawn());
    const QImage fixedGrid = shown.view.ClientImage();
    QVERIFY(shown.view.OpenDocumentFile(dir.filePath("first.ecu")));
    QCOMPARE(shown.view.Settings().domain, std::optional<PlotDomain>(first));
    // RenderImage draws the window's settings in a workspace of its own.
    const QImage opened = shown.view.ClientImage();
    QCOMPARE(opened, shown.view.RenderImage(kClientSize.width(), kClientSize.height()));
    QVERIFY(opened != fixedGrid);

    shown.view.setFocus();
    QTest::keyClick(&shown.view, Qt::Key_Right, Qt::ShiftModifier);
    QTRY_COMPARE(shown.view.Settings().rotation, 50);
    QTRY_COMPARE(shown.view.ClientImage(), shown.view.RenderImage(kClientSize.width(), kClientSize.height()));
    QVERIFY(shown.view.ClientImage() != opened);

    // The same formula over another mesh is sampled again.
    QVERIFY(shown.view.OpenDocumentFile(dir.filePath("second.ecu")));
    QCOMPARE(shown.view.Settings().domain, std::optional<PlotDomain>(second));
    QCOMPARE(shown.view.ClientImage(), shown.view.RenderImage(kClientSize.width(), kClientSize.height()));

    const QString path = dir.filePath("saved.ecu");
    hooks.fileAnswers = {path};
    shown.view.OnFileSave();
    PlotSettings saved;
    QString error;
    QVERIFY2(ReadEquationFile(path, saved, error), qPrintable(error));
    QCOMPARE(saved.domain, std::optional<PlotDomain>(second));
    QCOMPARE(QFileInfo(path).size(), qint64(kEquationRecordSize + kDomainExtensionSize));
}

QTEST_MAIN(PlotViewLiveAnglesTest)
#include "PlotViewLiveAnglesTest.moc"

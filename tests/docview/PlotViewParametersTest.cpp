// Unknown single letters in a window's formula: offered as parameters, added only with a yes.

#include <QtTest>

#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <algorithm>

#include "docview/ParameterSliders.h"
#include "tests/support/DialogScript.h"
#include "tests/support/ShownView.h"

using namespace DocviewTest;

namespace {

// Feeds the plot command formulas with letters that have no meaning yet and checks when they
// become parameters and how sliders then change them. Each test builds its own scripted hooks and
// shown view, queues dialog steps and, where a question is expected, yes/no answers, then calls
// OnPlot. The call works through that script before it returns, so the script must be in place
// first. Afterwards the tests read the recorded questions and messages, the view's settings and
// its picture.
const QSize kClientSize(320, 240);

// The step keeps only the pointer to the formula and reads it when the dialog opens, so the text
// must outlive the OnPlot call; the string literals passed here do.
ScriptedUiHooks::DialogStep Type(const char* formula)
{
    return [formula](QDialog& dialog) {
        Edit(dialog, CPlotParamsDialog::IDC_FORMULA)->setText(formula);
        Click(dialog, CPlotParamsDialog::IDC_BOTTOM_RIGHT); // the corner RenderImage draws the label in
        Click(dialog, CPlotParamsDialog::IDOK);
    };
}

} // namespace

class PlotViewParametersTest : public QObject
{
    Q_OBJECT

private slots:
    void lettersAreAddedOnlyWithAYes();
    void whatCannotBeAParameterIsNotOffered();
    void slidersDriveTheValues();
    void animationRunsTheFirstParameter();
};

void PlotViewParametersTest::lettersAreAddedOnlyWithAYes()
{
    ScriptedUiHooks hooks;
    ShownView shown(hooks, kClientSize);
    QVERIFY(shown.Drawn());
    // A copy, since the view's own settings may change during OnPlot and the comparison needs the
    // state from before it.
    const PlotSettings before = shown.view.Settings();

    // No: the message of the unknown name, the dialog again, and Cancelar leaves the window as it was.
    hooks.dialogSteps = {Type("a*x*x+b*y*y"), Press(CPlotParamsDialog::IDCANCEL)};
    hooks.yesNoAnswers = {false};
    shown.view.OnPlot();
    QCOMPARE(hooks.questions,
             QStringList{"«a», «b» no son nombres conocidos. ¿Los añado como parámetros, con valor 1, de -5 a 5?"});
    QCOMPARE(hooks.messages, QStringList{"Error de Sintaxis: Mandato Desconocido  Ej: flow(3*4)"});
    QVERIFY(shown.view.Settings() == before);

    // The hooks add to these lists, so the first round's entries must go before the second round
    // can be compared with exact lists.
    hooks.questions.clear();
    hooks.messages.clear();
    hooks.dialogSteps = {Type("sin(x+t)*cos(y)")};
    hooks.yesNoAnswers = {true};
    shown.view.OnPlot();
    QCOMPARE(hooks.questions,
             QStringList{"«t» no es un nombre conocido. ¿Lo añado como parámetro, con valor 1, de -5 a 5?"});
    QCOMPARE(hooks.messages, QStringList());
    const PlotParameters& parameters = shown.view.Settings().parameters;
    QCOMPARE(parameters.count, 1);
    QVERIFY(parameters.entries[0] == (PlotParameter{'t', 1, -5, 5}));
    QCOMPARE(QByteArray(shown.view.Settings().formula), QByteArray("sin(x+t)*cos(y)"));
    const QImage drawn = shown.view.ClientImage();
    // Rendering the settings anew at the same size gives the same pixels only because Type chose
    // the bottom right corner for the label.
    QCOMPARE(drawn, shown.view.RenderImage(drawn.width(), drawn.height()));
}

// The sliders take their room under the picture; a slider's step, by the keyboard as by the pointer,
// is the window's value, drawn by the next paint, with the value beside the slider.
void PlotViewParametersTest::slidersDriveTheValues()
{
    ScriptedUiHooks hooks;
    ShownView shown(hooks, kClientSize);
    QVERIFY(shown.Drawn());
    QVERIFY(shown.view.Sliders()->isHidden());
    QCOMPARE(shown.view.ClientImage().height(), kClientSize.height());

    hooks.dialogSteps = {Type("a*x*y/20+b")};
    hooks.yesNoAnswers = {true};
    shown.view.OnPlot();
    // The strip was hidden while the formula had no parameters; once shown, its height is taken
    // from the picture, which keeps the full width.
    QVERIFY(!shown.view.Sliders()->isHidden());
    const int pictureHeight = shown.view.ClientImage().height();
    QCOMPARE(pictureHeight, kClientSize.height() - shown.view.Sliders()->height());
    QSlider* a = shown.view.Sliders()->Slider(0);
    QSlider* b = shown.view.Sliders()->Slider(1);
    // Two letters make two visible sliders; the third exists all the same, but stays hidden.
    QVERIFY(a->isVisible() && b->isVisible() && !shown.view.Sliders()->Slider(2)->isVisible());
    QCOMPARE(a->value(), 600); // 1 of -5 to 5
    QCOMPARE(a->focusPolicy() & Qt::TabFocus, Qt::TabFocus);

    a->setFocus();
    // A page step is 100 positions and a position is worth 0.01, counted from -5: 600 gives 1, and
    // 700 gives -5 + 7 = 2.
    QTest::keyClick(a, Qt::Key_PageUp);
    QCOMPARE(a->value(), 700);
    QCOMPARE(shown.view.Settings().parameters.entries[0].value, 2.0);
    QVERIFY(QTest::qWaitFor([&] { return shown.view.ClientImage() == shown.view.RenderImage(kClientSize.width(), pictureHeight); }));
    const QImage atTwo = shown.view.ClientImage();

    // Position 0 is the lower end of the range, -5.
    b->setValue(0);
    QCOMPARE(shown.view.Settings().parameters.entries[1].value, -5.0);
    // Waiting for a picture that differs from the one at a = 2 shows that a paint took the new
    // value of b; only then is the exact comparison made.
    QVERIFY(QTest::qWaitFor([&] { return shown.view.ClientImage() != atTwo; }));
    QCOMPARE(shown.view.ClientImage(), shown.view.RenderImage(kClientSize.width(), pictureHeight));
    const QList<QLabel*> labels = shown.view.Sliders()->findChildren<QLabel*>();
    QVERIFY(std::any_of(labels.begin(), labels.end(), [](QLabel* l) { return l->text() == "b = -5"; }));
    QVERIFY(std::any_of(labels.begin(), labels.end(), [](QLabel* l) { return l->text() == "a = 2"; }));
}

// "Animar" runs the first parameter up to its greatest and back down, and stops when pressed again.
void PlotViewParametersTest::animationRunsTheFirstParameter()
{
    ScriptedUiHooks hooks;
    ShownView shown(hooks, kClientSize);
    QVERIFY(shown.Drawn());
    hooks.dialogSteps = {Type("sin(x+t)*y")};
    hooks.yesNoAnswers = {true};
    shown.view.OnPlot();
    QPushButton* animate = shown.view.Sliders()->AnimateButton();
    QCOMPARE(animate->text(), QString("Animar"));
    animate->click();
    // The exact comparison holds only if the run lands on the upper end itself, not just near it.
    QVERIFY(QTest::qWaitFor([&] { return shown.view.Settings().parameters.entries[0].value == 5.0; }, 10000));
    // A value below 4 after the 5 shows that the run has turned back.
    QVERIFY(QTest::qWaitFor([&] { return shown.view.Settings().parameters.entries[0].value < 4.0; }, 10000));
    animate->click();
    const double stopped = shown.view.Settings().parameters.entries[0].value;
    // qWait keeps handling events, so an animation still running would move the value during these
    // 100 ms.
    QTest::qWait(100);
    QCOMPARE(shown.view.Settings().parameters.entries[0].value, stopped);
}

void PlotViewParametersTest::whatCannotBeAParameterIsNotOffered()
{
    ScriptedUiHooks hooks;
    ShownView shown(hooks, kClientSize);
    QVERIFY(shown.Drawn());
    // An unknown function, a name of two letters, and five unknown letters at once: each ends in
    // one message, with no question asked.
    for (const char* formula : {"flow(3*4)", "ab*x", "a*b*c*d*f"}) {
        hooks.dialogSteps = {Type(formula), Press(CPlotParamsDialog::IDCANCEL)};
        shown.view.OnPlot();
        QCOMPARE(hooks.questions, QStringList());
        QCOMPARE(hooks.messages.size(), 1);
        // Cleared for each formula so that the count of 1 is that formula's own; the questions
        // need no clearing, as they must stay empty throughout.
        hooks.messages.clear();
    }
}

QTEST_MAIN(PlotViewParametersTest)
#include "PlotViewParametersTest.moc"

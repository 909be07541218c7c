// Unknown single letters in a window's formula: offered as parameters, added only with a yes.

#include <QtTest>

#include "tests/support/DialogScript.h"
#include "tests/support/ShownView.h"

using namespace DocviewTest;

namespace {

const QSize kClientSize(320, 240);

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
};

void PlotViewParametersTest::lettersAreAddedOnlyWithAYes()
{
    ScriptedUiHooks hooks;
    ShownView shown(hooks, kClientSize);
    QVERIFY(shown.Drawn());
    const PlotSettings before = shown.view.Settings();

    // No: the message of the unknown name, the dialog again, and Cancelar leaves the window as it was.
    hooks.dialogSteps = {Type("a*x*x+b*y*y"), Press(CPlotParamsDialog::IDCANCEL)};
    hooks.yesNoAnswers = {false};
    shown.view.OnPlot();
    QCOMPARE(hooks.questions,
             QStringList{"«a», «b» no son nombres conocidos. ¿Los añado como parámetros, con valor 1, de -5 a 5?"});
    QCOMPARE(hooks.messages, QStringList{"Error de Sintaxis: Mandato Desconocido  Ej: flow(3*4)"});
    QVERIFY(shown.view.Settings() == before);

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
    QCOMPARE(shown.view.ClientImage(), shown.view.RenderImage(kClientSize.width(), kClientSize.height()));
}

void PlotViewParametersTest::whatCannotBeAParameterIsNotOffered()
{
    ScriptedUiHooks hooks;
    ShownView shown(hooks, kClientSize);
    QVERIFY(shown.Drawn());
    for (const char* formula : {"flow(3*4)", "ab*x", "a*b*c*d*f"}) {
        hooks.dialogSteps = {Type(formula), Press(CPlotParamsDialog::IDCANCEL)};
        shown.view.OnPlot();
        QCOMPARE(hooks.questions, QStringList());
        QCOMPARE(hooks.messages.size(), 1);
        hooks.messages.clear();
    }
}

QTEST_MAIN(PlotViewParametersTest)
#include "PlotViewParametersTest.moc"

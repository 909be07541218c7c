// The plot dialog's "Parámetros" group: the settings' parameters shown a row each and given back,
// rows added and removed by their letters, and a wrong one refused with its message and the cursor
// in its field.

#include <QtTest>

#include "tests/support/DialogScript.h"

using namespace DocviewTest;
using Id = CPlotParamsDialog::ControlId;

// Drives the dialog by script: each test queues a step in hooks.dialogSteps, DoModal runs it while
// the dialog is open, and the result code, the settings and hooks.messages are checked afterwards.
// Both tests start from the two parameters of WithParameters, so rows 0 and 1 are filled and rows
// 2 and 3 are blank. A step has to end the dialog itself with a click.
class PlotParamsDialogParametersTest : public QObject
{
    Q_OBJECT

private slots:
    void parametersRoundTrip();
    void wrongParametersAreRefusedInTheirField_data();
    void wrongParametersAreRefusedInTheirField();
};

namespace {

// The ids of one row follow one another, so the same column a row further down lies one stride on;
// first is the column's id in row 0.
int Field(int first, int row) { return first + CPlotParamsDialog::kParameterRowIds * row; }

PlotSettings WithParameters()
{
    PlotSettings settings;
    SetFormula(settings, "a*x+t");
    settings.parameters.count = 2;
    // The values have short exact forms both in binary and in decimal, so the text shown and the
    // comparison with == after the round trip leave no room for rounding.
    settings.parameters.entries[0] = {'a', 1.5, -2, 2};
    settings.parameters.entries[1] = {'t', -0.25, -5, 5};
    return settings;
}

} // namespace

void PlotParamsDialogParametersTest::parametersRoundTrip()
{
    ScriptedUiHooks hooks;
    CPlotParamsDialog dialog(hooks);
    dialog.FromSettings(WithParameters());
    QStringList shown;
    PlotSettings given;
    hooks.dialogSteps.push_back([&](QDialog& d) {
        // The third row is read too: an unused row must show four empty texts, not zeros.
        for (int row = 0; row < 3; ++row)
            for (int first : {Id::IDC_PARAMETER_LETTER, Id::IDC_PARAMETER_VALUE, Id::IDC_PARAMETER_MIN,
                              Id::IDC_PARAMETER_MAX})
                shown << Edit(d, Field(first, row))->text();
        Click(d, Id::IDOK);
    });
    QCOMPARE(dialog.DoModal(), int(Id::IDOK));
    QCOMPARE(shown, (QStringList{"a", "1.5", "-2", "2", "t", "-0.25", "-5", "5", "", "", "", ""}));
    QVERIFY(dialog.ToSettings() == WithParameters());

    // The first row emptied and a fourth one written: a is gone, k comes after t.
    hooks.dialogSteps.push_back([&](QDialog& d) {
        // Only the letter is cleared; the row's value and bounds keep their texts, so an empty
        // letter alone drops the parameter. Row 2 stays blank, and the result still has no gap.
        Edit(d, Field(Id::IDC_PARAMETER_LETTER, 0))->setText("");
        Edit(d, Field(Id::IDC_PARAMETER_LETTER, 3))->setText("K");
        Edit(d, Field(Id::IDC_PARAMETER_VALUE, 3))->setText("3");
        Edit(d, Field(Id::IDC_PARAMETER_MIN, 3))->setText("0");
        Edit(d, Field(Id::IDC_PARAMETER_MAX, 3))->setText("10");
        Click(d, Id::IDOK);
    });
    QCOMPARE(dialog.DoModal(), int(Id::IDOK));
    const PlotParameters parameters = dialog.ToSettings().parameters;
    QCOMPARE(parameters.count, 2);
    QVERIFY(parameters.entries[0] == (PlotParameter{'t', -0.25, -5, 5}));
    // The capital K typed comes back as a small k.
    QVERIFY(parameters.entries[1] == (PlotParameter{'k', 3, 0, 10}));
    QCOMPARE(hooks.messages, QStringList());
}

void PlotParamsDialogParametersTest::wrongParametersAreRefusedInTheirField_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::newRow("two letters") << 1 << int(Id::IDC_PARAMETER_LETTER) << "tt"
                                 << "Escriba una sola letra que no sea x, y ni e, o deje la casilla vacía.";
    QTest::newRow("x") << 1 << int(Id::IDC_PARAMETER_LETTER) << "x"
                       << "Escriba una sola letra que no sea x, y ni e, o deje la casilla vacía.";
    QTest::newRow("repeated") << 1 << int(Id::IDC_PARAMETER_LETTER) << "a"
                              << QString::fromUtf8("Parámetros: la letra «a» ya es la de otro parámetro.");
    QTest::newRow("not a number") << 0 << int(Id::IDC_PARAMETER_MIN) << "menos dos"
                                  << QString::fromUtf8("Introduzca un número.");
    // The greatest of a is 2, so a least of 3 reverses the range. The value 1.5 then lies below it
    // as well, yet the bounds are what is reported.
    QTest::newRow("least above greatest")
        << 0 << int(Id::IDC_PARAMETER_MIN) << "3"
        << QString::fromUtf8("Parámetros: el máximo de «a» debe ser mayor que su mínimo.");
    QTest::newRow("value outside") << 1 << int(Id::IDC_PARAMETER_VALUE) << "7"
                                   << QString::fromUtf8("Parámetros: el valor de «t» debe estar entre su mínimo y su máximo.");
}

void PlotParamsDialogParametersTest::wrongParametersAreRefusedInTheirField()
{
    QFETCH(int, row);
    QFETCH(int, field);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    ScriptedUiHooks hooks;
    CPlotParamsDialog dialog(hooks);
    dialog.FromSettings(WithParameters());
    QWidget* focused = nullptr;
    bool stillOpen = false;
    hooks.dialogSteps.push_back([&](QDialog& d) {
        Edit(d, Field(field, row))->setText(typed);
        Click(d, Id::IDOK);
        // Read before the click on cancel, which closes the dialog in either case.
        stillOpen = d.isVisible();
        focused = d.focusWidget();
        Click(d, Id::IDCANCEL);
    });
    dialog.DoModal();
    QCOMPARE(hooks.messages, QStringList{message});
    QVERIFY(stillOpen);
    // A reversed range is marked at the greatest, although the least was typed. The text "3" tells
    // that row from "not a number", which uses the same field and keeps the focus there.
    const int focusedField = field == Id::IDC_PARAMETER_MIN && typed == "3" ? Id::IDC_PARAMETER_MAX : field;
    QCOMPARE(focused, dialog.GetDlgItem(Field(focusedField, row)));
}

QTEST_MAIN(PlotParamsDialogParametersTest)
#include "PlotParamsDialogParametersTest.moc"

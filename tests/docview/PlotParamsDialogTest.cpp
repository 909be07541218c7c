// Dialog 134 on its own: template, opening state, exchange and validation, colour choosers.

#include <QtTest>

#include <QLabel>

#include "platform/DialogUnits.h"
#include "tests/support/DialogScript.h"

using namespace DocviewTest;

namespace {

using Id = CPlotParamsDialog::ControlId;

// Members as a view would fill them before showing the dialog.
void Prefill(CPlotParamsDialog& dialog, int levelColour = 0)
{
    dialog.m_formula = "x";
    dialog.m_inclination = 10;
    dialog.m_rotation = 20;
    dialog.m_hidden = 0;
    dialog.m_levelColour = levelColour;
}

} // namespace

class PlotParamsDialogTest : public QObject
{
    Q_OBJECT

private slots:
    void templateControls_data();
    void templateControls();
    void tabOrderFollowsTemplate();
    void opensWithTopLeftCorner();
    void lineColourButtonFollowsColourByLevel();
    void validation_data();
    void validation();
    void invalidAngleThenColourByLevel();
    void invalidSettingsReportedBeforeOpening();
    void colourChoosers();
    void chosenLabelCorner_data();
    void chosenLabelCorner();
    void settingsRoundTrip();
};

Q_DECLARE_METATYPE(LabelCorner)

void PlotParamsDialogTest::templateControls_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QRect>("dialogUnits");
    QTest::addColumn<bool>("enabled");

    QTest::newRow("1") << int(Id::IDOK) << "&Aceptar" << QRect(171, 110, 50, 14) << true;
    QTest::newRow("2") << int(Id::IDCANCEL) << "&Cancelar" << QRect(230, 110, 50, 14) << true;
    QTest::newRow("1014") << int(Id::IDC_FORMULA_CAPTION) << QString::fromUtf8("Expresión") << QRect(7, 12, 34, 9)
                          << true;
    QTest::newRow("1013") << int(Id::IDC_FORMULA) << "" << QRect(42, 13, 241, 13) << true;
    QTest::newRow("1017") << int(Id::IDC_HIDDEN_LINES) << QString::fromUtf8("Líneas Ocultas") << QRect(8, 48, 65, 11)
                          << true;
    QTest::newRow("1019") << int(Id::IDC_ROTATION_CAPTION) << QString::fromUtf8("Rotación") << QRect(8, 30, 34, 10)
                          << true;
    QTest::newRow("1020") << int(Id::IDC_INCLINATION_CAPTION) << QString::fromUtf8("Inclinación")
                          << QRect(86, 30, 36, 12) << true;
    QTest::newRow("1021") << int(Id::IDC_ROTATION) << "" << QRect(42, 30, 37, 11) << true;
    QTest::newRow("1022") << int(Id::IDC_INCLINATION) << "" << QRect(127, 29, 32, 12) << true;
    QTest::newRow("1030") << int(Id::IDC_BACKGROUND_COLOUR) << "&Color Fondo..." << QRect(75, 61, 55, 12) << true;
    QTest::newRow("1040") << int(Id::IDC_LINE_COLOUR) << QString::fromUtf8("&Color Líneas...") << QRect(7, 61, 55, 12)
                          << false;
    QTest::newRow("1041") << int(Id::IDC_COLOUR_BY_LEVEL) << "Color Por Nivel" << QRect(75, 49, 71, 9) << true;
    QTest::newRow("none") << -1 << QString::fromUtf8("Posición Etiqueta") << QRect(6, 79, 59, 10) << true;
    QTest::newRow("1042") << int(Id::IDC_TOP_LEFT) << "Superior Izquierda" << QRect(73, 80, 76, 10) << true;
    QTest::newRow("1043") << int(Id::IDC_TOP_RIGHT) << "Superior Derecha" << QRect(157, 80, 75, 11) << true;
    QTest::newRow("1044") << int(Id::IDC_BOTTOM_LEFT) << "Inferior Izquierda" << QRect(73, 91, 65, 12) << true;
    QTest::newRow("1045") << int(Id::IDC_BOTTOM_RIGHT) << "Inferior Derecha" << QRect(157, 91, 69, 12) << true;
}

void PlotParamsDialogTest::templateControls()
{
    QFETCH(int, id);
    QFETCH(QString, text);
    QFETCH(QRect, dialogUnits);
    QFETCH(bool, enabled);

    ScriptedUiHooks hooks;
    CPlotParamsDialog dialog(hooks);
    QCOMPARE(dialog.windowTitle(), QString::fromUtf8("Inserte Expresión F(x,y) a graficar"));
    QCOMPARE(dialog.font().family(), QString("MS Sans Serif"));
    QCOMPARE(dialog.font().pointSize(), 8);
    const DialogUnits units(dialog.font());
    QVERIFY(units.BaseWidth() > 0 && units.BaseHeight() > 0);
    QCOMPARE(dialog.size(), units.MapDialogRect(0, 0, 291, 127).size());

    QWidget* control = nullptr;
    if (id >= 0) {
        control = dialog.GetDlgItem(id);
    } else {
        for (QLabel* label : dialog.findChildren<QLabel*>())
            if (label->text() == text)
                control = label;
    }
    QVERIFY(control);
    QCOMPARE(control->geometry(), units.MapDialogRect(dialogUnits.x(), dialogUnits.y(), dialogUnits.width(),
                                                      dialogUnits.height()));
    QCOMPARE(control->isEnabled(), enabled);
    QString shownText;
    if (auto* button = qobject_cast<QAbstractButton*>(control))
        shownText = button->text();
    else if (auto* label = qobject_cast<QLabel*>(control))
        shownText = label->text();
    else if (auto* edit = qobject_cast<QLineEdit*>(control))
        shownText = edit->text();
    QCOMPARE(shownText, text);
}

void PlotParamsDialogTest::tabOrderFollowsTemplate()
{
    ScriptedUiHooks hooks;
    CPlotParamsDialog dialog(hooks);
    const QList<int> expected = {Id::IDOK,         Id::IDCANCEL,   Id::IDC_FORMULA,
                                 Id::IDC_HIDDEN_LINES, Id::IDC_ROTATION, Id::IDC_INCLINATION,
                                 Id::IDC_BACKGROUND_COLOUR, Id::IDC_LINE_COLOUR, Id::IDC_COLOUR_BY_LEVEL};
    QList<int> tabStops;
    QWidget* start = dialog.GetDlgItem(Id::IDOK);
    QWidget* widget = start;
    do {
        if (widget->focusPolicy() & Qt::TabFocus) {
            for (int id : expected)
                if (dialog.GetDlgItem(id) == widget)
                    tabStops << id;
        }
        widget = widget->nextInFocusChain();
    } while (widget != start);
    QCOMPARE(tabStops, expected);
    for (int id = Id::IDC_TOP_LEFT; id <= Id::IDC_BOTTOM_RIGHT; ++id)
        QVERIFY(!(dialog.GetDlgItem(id)->focusPolicy() & Qt::TabFocus));
}

void PlotParamsDialogTest::opensWithTopLeftCorner()
{
    ScriptedUiHooks hooks;
    CPlotParamsDialog dialog(hooks);
    Prefill(dialog);
    dialog.m_labelCorner = 3;
    QList<bool> checked;
    hooks.dialogSteps.push_back([&](QDialog& shown) {
        for (int id = Id::IDC_TOP_LEFT; id <= Id::IDC_BOTTOM_RIGHT; ++id)
            checked << Button(shown, id)->isChecked();
        Click(shown, Id::IDC_BOTTOM_LEFT);
        Click(shown, Id::IDOK);
    });
    hooks.dialogSteps.push_back([&](QDialog& shown) {
        for (int id = Id::IDC_TOP_LEFT; id <= Id::IDC_BOTTOM_RIGHT; ++id)
            checked << Button(shown, id)->isChecked();
        Click(shown, Id::IDCANCEL);
    });

    QCOMPARE(dialog.DoModal(), int(Id::IDOK));
    QCOMPARE(dialog.m_labelCorner, 2);
    QCOMPARE(dialog.DoModal(), int(Id::IDCANCEL));
    QCOMPARE(dialog.m_labelCorner, 0);
    QCOMPARE(checked, (QList<bool>{true, false, false, false, true, false, false, false}));
}

void PlotParamsDialogTest::lineColourButtonFollowsColourByLevel()
{
    ScriptedUiHooks hooks;
    for (int levelColour : {0, 1}) {
        CPlotParamsDialog dialog(hooks);
        Prefill(dialog, levelColour);
        QList<bool> enabled;
        hooks.dialogSteps.push_back([&](QDialog& shown) {
            enabled << Button(shown, Id::IDC_LINE_COLOUR)->isEnabled();
            Click(shown, Id::IDC_COLOUR_BY_LEVEL);
            enabled << Button(shown, Id::IDC_LINE_COLOUR)->isEnabled();
            Click(shown, Id::IDC_COLOUR_BY_LEVEL);
            enabled << Button(shown, Id::IDC_LINE_COLOUR)->isEnabled();
            Click(shown, Id::IDCANCEL);
        });
        dialog.DoModal();
        const bool clear = levelColour == 0;
        QCOMPARE(enabled, (QList<bool>{clear, !clear, clear}));
    }
}

void PlotParamsDialogTest::validation_data()
{
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QString>("inclination");
    QTest::addColumn<QString>("rotation");
    QTest::addColumn<QString>("message"); // empty: accepted
    QTest::addColumn<int>("failingId");
    // Members afterwards: what the exchange reached before it stopped.
    QTest::addColumn<QByteArray>("formulaAfter");
    QTest::addColumn<int>("inclinationAfter");
    QTest::addColumn<int>("rotationAfter");
    QTest::addColumn<int>("hiddenAfter");

    const QString range = QString::fromUtf8("Introduzca un número entero entre 0 y 90.");
    const QString turn = QString::fromUtf8("Introduzca un número entero entre 0 y 359.");
    const QString whole = QString::fromUtf8("Introduzca un número entero.");
    const QString tooLong = QString::fromUtf8("No introduzca más de 90 caracteres.");
    const QString longest(90, 'y');
    const QString overlong(91, 'y');

    QTest::newRow("accepted") << "y" << "0" << "90" << "" << 0 << QByteArray("y") << 0 << 90 << 1;
    QTest::newRow("blanks around a number") << "y" << " 7 " << "+8" << "" << 0 << QByteArray("y") << 7 << 8 << 1;
    QTest::newRow("90 characters") << longest << "1" << "2" << "" << 0 << longest.toLatin1() << 1 << 2 << 1;
    QTest::newRow("inclination 91") << "y" << "91" << "5" << range << int(Id::IDC_INCLINATION) << QByteArray("y")
                                    << 91 << 20 << 0;
    QTest::newRow("inclination 4a") << "y" << "4a" << "5" << whole << int(Id::IDC_INCLINATION) << QByteArray("y")
                                    << 10 << 20 << 0;
    QTest::newRow("inclination empty") << "y" << "" << "5" << whole << int(Id::IDC_INCLINATION) << QByteArray("y")
                                       << 10 << 20 << 0;
    QTest::newRow("inclination too big for a number")
        << "y" << "99999999999" << "5" << whole << int(Id::IDC_INCLINATION) << QByteArray("y") << 10 << 20 << 0;
    QTest::newRow("rotation -1") << "y" << "30" << "-1" << turn << int(Id::IDC_ROTATION) << QByteArray("y") << 30
                                 << -1 << 0;
    QTest::newRow("rotation 359") << "y" << "90" << "359" << "" << 0 << QByteArray("y") << 90 << 359 << 1;
    QTest::newRow("rotation 360") << "y" << "30" << "360" << turn << int(Id::IDC_ROTATION) << QByteArray("y") << 30
                                  << 360 << 0;
    QTest::newRow("inclination -20") << "y" << "-20" << "5" << range << int(Id::IDC_INCLINATION) << QByteArray("y")
                                     << -20 << 20 << 0;
    QTest::newRow("rotation 1.5") << "y" << "30" << "1.5" << whole << int(Id::IDC_ROTATION) << QByteArray("y") << 30
                                  << 20 << 0;
    QTest::newRow("formula of 91 characters") << overlong << "91" << "5" << tooLong << int(Id::IDC_FORMULA)
                                              << overlong.toLatin1() << 10 << 20 << 0;
}

void PlotParamsDialogTest::validation()
{
    QFETCH(QString, formula);
    QFETCH(QString, inclination);
    QFETCH(QString, rotation);
    QFETCH(QString, message);
    QFETCH(int, failingId);
    QFETCH(QByteArray, formulaAfter);
    QFETCH(int, inclinationAfter);
    QFETCH(int, rotationAfter);
    QFETCH(int, hiddenAfter);

    ScriptedUiHooks hooks;
    CPlotParamsDialog dialog(hooks);
    Prefill(dialog);
    bool stayedOpen = false;
    QWidget* focused = nullptr;
    QString selected;
    hooks.dialogSteps.push_back([&](QDialog& shown) {
        QLineEdit* formulaEdit = Edit(shown, Id::IDC_FORMULA);
        QCOMPARE(formulaEdit->maxLength(), 90);
        formulaEdit->setMaxLength(32767); // only a longer text than the edit allows can fail its check
        formulaEdit->setText(formula);
        Edit(shown, Id::IDC_INCLINATION)->setText(inclination);
        Edit(shown, Id::IDC_ROTATION)->setText(rotation);
        Click(shown, Id::IDC_HIDDEN_LINES);
        Click(shown, Id::IDOK);
        stayedOpen = shown.isVisible();
        focused = shown.focusWidget();
        if (auto* edit = qobject_cast<QLineEdit*>(focused))
            selected = edit->selectedText();
        if (stayedOpen)
            Click(shown, Id::IDCANCEL);
    });

    const int ended = dialog.DoModal();

    QCOMPARE(ended, message.isEmpty() ? int(Id::IDOK) : int(Id::IDCANCEL));
    QCOMPARE(hooks.messages, message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(stayedOpen, !message.isEmpty());
    if (failingId) {
        QCOMPARE(focused, dialog.GetDlgItem(failingId));
        QCOMPARE(selected, qobject_cast<QLineEdit*>(focused)->text());
    }
    QCOMPARE(dialog.m_formula, formulaAfter);
    QCOMPARE(dialog.m_inclination, inclinationAfter);
    QCOMPARE(dialog.m_rotation, rotationAfter);
    QCOMPARE(dialog.m_hidden, hiddenAfter);
}

void PlotParamsDialogTest::invalidAngleThenColourByLevel()
{
    ScriptedUiHooks hooks;
    CPlotParamsDialog dialog(hooks);
    Prefill(dialog, 1);
    int messagesAtClick = -1;
    bool lineColourEnabled = true;
    hooks.dialogSteps.push_back([&](QDialog& shown) {
        Edit(shown, Id::IDC_ROTATION)->setText("4a");
        Click(shown, Id::IDC_COLOUR_BY_LEVEL);
        messagesAtClick = hooks.messages.size();
        lineColourEnabled = Button(shown, Id::IDC_LINE_COLOUR)->isEnabled();
        Click(shown, Id::IDCANCEL);
    });
    dialog.DoModal();

    QCOMPARE(messagesAtClick, 1);
    QCOMPARE(hooks.messages.value(0), QString::fromUtf8("Introduzca un número entero."));
    // The exchange stopped before the check box, so the button follows the value before the click.
    QVERIFY(!lineColourEnabled);
    QCOMPARE(dialog.m_levelColour, 1);
}

void PlotParamsDialogTest::invalidSettingsReportedBeforeOpening()
{
    ScriptedUiHooks hooks;
    CPlotParamsDialog dialog(hooks);
    Prefill(dialog);
    dialog.m_inclination = 120;
    int messagesWhenOpened = -1;
    QString shownInclination;
    hooks.dialogSteps.push_back([&](QDialog& shown) {
        messagesWhenOpened = hooks.messages.size();
        shownInclination = Edit(shown, Id::IDC_INCLINATION)->text();
        Click(shown, Id::IDCANCEL);
    });
    QCOMPARE(dialog.DoModal(), int(Id::IDCANCEL));
    QCOMPARE(messagesWhenOpened, 1);
    QCOMPARE(hooks.messages.value(0), QString::fromUtf8("Introduzca un número entero entre 0 y 90."));
    QCOMPARE(shownInclination, QString("120"));
}

void PlotParamsDialogTest::colourChoosers()
{
    ScriptedUiHooks hooks;
    CPlotParamsDialog dialog(hooks);
    Prefill(dialog);
    dialog.m_background = RGB(1, 2, 3);
    dialog.m_lineColour = RGB(4, 5, 6);
    hooks.colourAnswers = {RGB(200, 100, 50), std::nullopt, std::nullopt, RGB(9, 8, 7)};
    hooks.dialogSteps.push_back([](QDialog& shown) {
        Click(shown, Id::IDC_BACKGROUND_COLOUR); // chosen
        Click(shown, Id::IDC_BACKGROUND_COLOUR); // cancelled: keeps the one chosen before
        Click(shown, Id::IDC_LINE_COLOUR);       // cancelled
        Click(shown, Id::IDC_LINE_COLOUR);       // chosen
        Click(shown, Id::IDCANCEL);
    });
    dialog.DoModal();
    QCOMPARE(hooks.colourRequests, 4);
    QCOMPARE(dialog.m_background, RGB(200, 100, 50));
    QCOMPARE(dialog.m_lineColour, RGB(9, 8, 7));
}

// The radio buttons number the corners 0 to 3; before any exchange (-1) the corner is a repaint's.
void PlotParamsDialogTest::chosenLabelCorner_data()
{
    QTest::addColumn<int>("radio");
    QTest::addColumn<LabelCorner>("corner");

    QTest::newRow("0") << 0 << LabelCorner::TopLeft;
    QTest::newRow("1") << 1 << LabelCorner::TopRight;
    QTest::newRow("2") << 2 << LabelCorner::BottomLeft;
    QTest::newRow("3") << 3 << LabelCorner::BottomRight;
    QTest::newRow("no exchange yet") << -1 << kRedrawLabelCorner;
    QTest::newRow("beyond") << 7 << kRedrawLabelCorner;
}

void PlotParamsDialogTest::chosenLabelCorner()
{
    QFETCH(int, radio);
    QFETCH(LabelCorner, corner);
    ScriptedUiHooks hooks;
    CPlotParamsDialog dialog(hooks);
    dialog.m_labelCorner = radio;
    QCOMPARE(dialog.ChosenLabelCorner(), corner);
}

// Settings go into the dialog and come back whole through one pair of functions: what the user
// changes, and nothing else, differs; flags come back as 0 or 1.
void PlotParamsDialogTest::settingsRoundTrip()
{
    ScriptedUiHooks hooks;
    CPlotParamsDialog dialog(hooks);
    PlotSettings given;
    SetFormula(given, "x*y/20");
    given.inclination = 30;
    given.rotation = 300;
    given.hidden = 1;
    given.levelColour = 0;
    given.background = RGB(1, 2, 3);
    given.lineColour = RGB(4, 5, 6);
    dialog.FromSettings(given);
    hooks.colourAnswers = {RGB(7, 8, 9)};
    hooks.dialogSteps.push_back([](QDialog& shown) {
        Edit(shown, Id::IDC_ROTATION)->setText("12");
        Click(shown, Id::IDC_BACKGROUND_COLOUR);
        Click(shown, Id::IDOK);
    });
    QCOMPARE(dialog.DoModal(), int(Id::IDOK));

    PlotSettings expected = given;
    expected.rotation = 12;
    expected.background = RGB(7, 8, 9);
    QVERIFY(dialog.ToSettings() == expected);

    given.hidden = 42;
    dialog.FromSettings(given);
    QCOMPARE(dialog.ToSettings().hidden, std::uint8_t(1));
}

QTEST_MAIN(PlotParamsDialogTest)
#include "PlotParamsDialogTest.moc"

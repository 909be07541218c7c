// The plot command of the view, driven through the scripted dialog and message box.

#include <QtTest>

#include "docview/CMyQueltDoc.h"
#include "docview/CMyQueltView.h"
#include "tests/support/DialogScript.h"
#include "tests/support/ShownView.h"
#include "tests/support/LabelFinder.h"
#include "tests/support/PendingPaints.h"

using namespace DocviewTest;

// Runs the view's plot command from start to finish without a user: dialog steps, colour choices
// and what happens during a message are queued in the hooks, and OnPlot consumes them before it
// returns. The tests then compare the view's settings, the recorded messages and the client
// picture with what was entered. Two forms of picture matter throughout: the plot command puts the
// label in the corner chosen in the dialog, or at the top left after a cancel, while a redraw puts
// it at the bottom right. The label's corner therefore tells which path drew last. The
// declarations here let test tables hold dialog entries and steps as column types.
Q_DECLARE_METATYPE(DocviewTest::Entries)
Q_DECLARE_METATYPE(QList<ScriptedUiHooks::DialogStep>)

namespace {

const QSize kClientSize(360, 280);
// The reference pictures' size: the pictures that quelt-render and the picture routine's own tests
// are held to, drawn once and kept in tests/data/render.
const QSize kReferenceSize(200, 150);

// Images of different formats do not compare equal, so the file is brought to the same format as
// Pixels gives. A file that cannot be read gives a null image, which fails the comparison with a
// drawn picture.
QImage Reference(const char* name)
{
    return QImage(QStringLiteral(QUELT_TEST_DATA "/render/") + name).convertToFormat(QImage::Format_RGB32);
}

// The counterpart of Reference: the view's picture must pass through the same conversion before
// the two are compared.
QImage Pixels(const QImage& image)
{
    return image.convertToFormat(QImage::Format_RGB32);
}

// Passes the syntax check and is exactly 90 characters long.
const QByteArray kLongestFormula =
    "sin(x+y)/2+cos(x-y)/3+(x*y)/400+(x+1)/50+(y+2)/60+tanh(x/4)+abs(y/9)-seno(y)*coseno(x)/200";

// Makes a QByteArray of its own, so comparisons go by the text and a value taken during a dialog
// stays as it was then.
QByteArray Formula(const CMyQueltView& view)
{
    return QByteArray(view.Settings().formula);
}

} // namespace

// Qt Test runs the private slots in the order declared, and a slot with a _data partner once for
// each row of its table. Each test makes its own hooks and view, so none depends on what an
// earlier one left behind.
class PlotViewTest : public QObject
{
    Q_OBJECT

private slots:
    void newViewDrawsDefaultsWithoutDialog();
    void acceptedEntriesAreDrawn();
    void dialogLoop_data();
    void dialogLoop();
    void syntaxMessages_data();
    void syntaxMessages();
    void rejectedFormulaReopensWithSameEntries();
    void rejectedFormulaReopensWhereItWas();
    void coloursReachViewOnlyWhenAccepted();
    void cancelDrawsTheWindowsOwnAngles_data();
    void cancelDrawsTheWindowsOwnAngles();
    void repaintWhileDialogOpenDrawsStoredSettings();
    void repaintWhileMessageOpenDrawsStoredSettings();
    void repaintAfterEmptyEntryDrawsTheOldFormula();
    void resizeRedrawsInRedrawForm();
    void minimisedWindowIsNotDrawn();
    void rightClickOpensDialog();
    void secondViewStartsFromDocumentDefaults();
};

void PlotViewTest::newViewDrawsDefaultsWithoutDialog()
{
    ScriptedUiHooks hooks;
    ShownView shown(hooks, kReferenceSize);
    QVERIFY(shown.Drawn());

    QCOMPARE(hooks.unscriptedDialogs, 0);
    QCOMPARE(Formula(shown.view), QByteArray("(sin(x)+cos(y))/60"));
    QCOMPARE(shown.view.Settings().inclination, 45);
    QCOMPARE(shown.view.Settings().rotation, 45);
    QCOMPARE(shown.view.Settings().hidden, 0);
    QCOMPARE(shown.view.Settings().levelColour, 1);
    // Corners are numbered 0 top left, 1 top right, 2 bottom left and 3 bottom right; 3 shows that
    // the first picture is in the redraw form.
    QCOMPARE(FindLabelCorner(shown.view.ClientImage(), "(sin(x)+cos(y))/60"), 3);
    QCOMPARE(Pixels(shown.view.ClientImage()), Reference("defaults.png"));
}

// What the dialog takes is what the window draws: the saddle with hidden lines, its label at the top left.
void PlotViewTest::acceptedEntriesAreDrawn()
{
    ScriptedUiHooks hooks;
    ShownView shown(hooks, kReferenceSize);
    QVERIFY(shown.Drawn());
    hooks.dialogSteps.push_back([](QDialog& dialog) {
        Click(dialog, CPlotParamsDialog::IDC_HIDDEN_LINES);
        // Enter only builds a step, so it is called at once on the open dialog. The 0 picks the
        // top left corner, and IDOK is pressed last, after the hidden lines were already ticked
        // above.
        Enter({"X*Y/20", "60", "30", 0, CPlotParamsDialog::IDOK})(dialog); // inclination 60, rotation 30
    });

    shown.view.OnPlot();

    QCOMPARE(hooks.dialogSteps.size(), std::size_t(0));
    // Compared before any pending paint is delivered: the command itself has drawn the picture by
    // the time OnPlot returns.
    QCOMPARE(Pixels(shown.view.ClientImage()), Reference("label-tl.png"));
    // The paint that follows must only show that picture. Had it drawn the settings again, the
    // label would have moved to the bottom right and the second comparison would fail.
    QVERIFY(DeliverPendingPaints(shown.view));
    QCOMPARE(Pixels(shown.view.ClientImage()), Reference("label-tl.png"));
}

// A row lists what is entered at each showing of the dialog within one plot command, then the
// settings, the number of messages and the label corner expected at the end. In an entry a null
// QString leaves its field as the dialog shows it, while "" empties it; corner -1 leaves the
// corner buttons alone.
void PlotViewTest::dialogLoop_data()
{
    QTest::addColumn<QList<Entries>>("showings");
    QTest::addColumn<QByteArray>("formula");
    QTest::addColumn<int>("inclination");
    QTest::addColumn<int>("rotation");
    QTest::addColumn<int>("messages");
    QTest::addColumn<int>("corner");

    const QByteArray defaults = "(sin(x)+cos(y))/60";
    const int ok = CPlotParamsDialog::IDOK;
    const int cancel = CPlotParamsDialog::IDCANCEL;
    // The capitals and blanks typed are gone from the stored formula: "SIN(X) * Y / 9" becomes
    // "sin(x)*y/9", and that form is also the label looked for.
    QTest::newRow("accepted, normalised, bottom left")
        << QList<Entries>{{"SIN(X) * Y / 9", "30", "60", 2, ok}} << QByteArray("sin(x)*y/9") << 30 << 60 << 0 << 2;
    QTest::newRow("accepted top right") << QList<Entries>{{"x*y/50", "0", "90", 1, ok}} << QByteArray("x*y/50") << 0
                                        << 90 << 0 << 1;
    // Corner 3 is picked before the cancel and has no effect: a cancel draws the old settings with
    // the label at the top left, hence 0.
    QTest::newRow("cancel at once keeps settings, top left")
        << QList<Entries>{{"x", "10", "10", 3, cancel}} << defaults << 45 << 45 << 0 << 0;
    // The second showing fills in only the formula, so the 20 and 20 expected at the end are the
    // angles typed in the first and kept across the rejection.
    QTest::newRow("rejected then accepted")
        << QList<Entries>{{"5*/3", "20", "20", -1, ok}, {"x-y", QString(), QString(), 3, ok}} << QByteArray("x-y")
        << 20 << 20 << 1 << 3;
    QTest::newRow("rejected then cancelled keeps settings")
        << QList<Entries>{{"5*/3", "20", "20", -1, ok}, {QString(), QString(), QString(), -1, cancel}} << defaults
        << 45 << 45 << 1 << 0;
    // An empty formula brings the dialog back with no message, so the count stays 0, and the
    // angles typed with it are lost on cancel.
    QTest::newRow("empty reopens silently, cancel keeps the old formula")
        << QList<Entries>{{"", "20", "20", -1, ok}, {QString(), QString(), QString(), -1, cancel}} << defaults
        << 45 << 45 << 0 << 0;
    QTest::newRow("blanks only reopen silently, cancel keeps the old formula")
        << QList<Entries>{{"   \t ", "20", "20", -1, ok}, {QString(), QString(), QString(), -1, cancel}}
        << defaults << 45 << 45 << 0 << 0;
    QTest::newRow("empty, then a formula accepted")
        << QList<Entries>{{"", "20", "20", -1, ok}, {"x*y/9", QString(), QString(), 1, ok}} << QByteArray("x*y/9")
        << 20 << 20 << 0 << 1;
    // Two messages are expected: one for flow(3*4), and the same one again when the next showing
    // is accepted with an empty formula. An empty entry is silent only when no rejection came
    // before it in the same command.
    QTest::newRow("empty after a rejection repeats its message")
        << QList<Entries>{{"flow(3*4)", "20", "20", -1, ok}, {"", QString(), QString(), -1, ok},
                          {QString(), QString(), QString(), -1, cancel}}
        << defaults << 45 << 45 << 2 << 0;
    QTest::newRow("blanks after a rejection repeat its message")
        << QList<Entries>{{"5*/3", "20", "20", -1, ok}, {"  ", QString(), QString(), -1, ok},
                          {QString(), QString(), QString(), -1, cancel}}
        << defaults << 45 << 45 << 2 << 0;
    // Guards against a formula being cut at the field or in the settings: the stored text must
    // equal all 90 characters, and the label must show them too.
    QTest::newRow("90 characters accepted whole")
        << QList<Entries>{{QString::fromLatin1(kLongestFormula), "45", "45", 0, ok}} << kLongestFormula << 45 << 45 << 0
        << 0;
}

// Queues a step for each showing and calls OnPlot once; the command itself reopens the dialog
// after a refused or empty formula.
void PlotViewTest::dialogLoop()
{
    QFETCH(QList<Entries>, showings);
    QFETCH(QByteArray, formula);
    QFETCH(int, inclination);
    QFETCH(int, rotation);
    QFETCH(int, messages);
    QFETCH(int, corner);

    ScriptedUiHooks hooks;
    ShownView shown(hooks, kClientSize);
    QVERIFY(shown.Drawn());
    for (const Entries& entries : showings)
        hooks.dialogSteps.push_back(Enter(entries));

    shown.view.OnPlot();

    // Together these counts fix how often the dialog opened: a step left over means too few
    // showings, an unscripted dialog one too many.
    QCOMPARE(hooks.dialogSteps.size(), std::size_t(0));
    QCOMPARE(hooks.unscriptedDialogs, 0);
    QCOMPARE(hooks.unfinishedDialogs, 0);
    QCOMPARE(hooks.messages.size(), messages);
    QCOMPARE(Formula(shown.view), formula);
    QCOMPARE(shown.view.Settings().inclination, inclination);
    QCOMPARE(shown.view.Settings().rotation, rotation);
    // The label is looked for with the expected formula, so this also shows that the picture was
    // drawn from the settings checked above.
    QCOMPARE(FindLabelCorner(shown.view.ClientImage(), formula), corner);
}

// Pairs a faulty formula with the exact message it must bring, spacing and capitals included,
// since the comparison is of whole strings.
void PlotViewTest::syntaxMessages_data()
{
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QString>("message");

    QTest::newRow("1") << "5*/3" << "Error de Sintaxis: Dobles Operandos. Ej: 5*/3";
    QTest::newRow("2") << "4*(3+2" << "Error de Sintaxis: Parentesis desbalanceados. Ej: 4*(3+2";
    QTest::newRow("3") << "x+3(y+2)" << "Error de Sintaxis: Numero seguido de (. Ej: X+3(Y+2)";
    QTest::newRow("4") << "3-(4*)+2" << "Error de Sintaxis: Operando(+,-,*,/) seguido de )   Ej: 3-(4*)+2";
    QTest::newRow("5") << "flow(3*4)" << "Error de Sintaxis: Mandato Desconocido  Ej: flow(3*4)";
    QTest::newRow("6") << "x!2" << "Error de Sintaxis: signos raros Ej:!@#~`";
    QTest::newRow("7") << "4+(*3+y)" << "Error de Sintaxis: Parentesis abierto seguido de operando Ej:4+(*3+y)";
    // A character outside the 8-bit set must be refused with the message for odd signs, and not be
    // turned into something else or dropped: without it the text would be "x+".
    QTest::newRow("no 8-bit form") << QString::fromUtf8("x+\u4e00") << "Error de Sintaxis: signos raros Ej:!@#~`";
    QTest::newRow("missing operator") << "2x+3"
                                      << "Error de Sintaxis: Falta un signo(+,-,*,/,^) entre valores. Ej: 2x+3";
    QTest::newRow("trailing operator") << "3*x+" << "Error de Sintaxis: Operando(+,-,*,/,^) al final. Ej: 3*x+";
}

void PlotViewTest::syntaxMessages()
{
    QFETCH(QString, formula);
    QFETCH(QString, message);
    QVERIFY(!message.isEmpty());

    ScriptedUiHooks hooks;
    ShownView shown(hooks, kClientSize);
    QVERIFY(shown.Drawn());
    hooks.dialogSteps.push_back(Enter({formula, "45", "45", -1, CPlotParamsDialog::IDOK}));
    // A rejection reopens the dialog, so a second step must be ready to end the command.
    hooks.dialogSteps.push_back(Press(CPlotParamsDialog::IDCANCEL));

    shown.view.OnPlot();

    QCOMPARE(hooks.messages, QStringList{message});
    QCOMPARE(Formula(shown.view), QByteArray("(sin(x)+cos(y))/60"));
}

// Fills in everything and gets the formula refused, then reads the fields when the dialog returns.
// The formula, angles and hidden lines must come back as entered; the label corner does not and is
// at the top left again.
void PlotViewTest::rejectedFormulaReopensWithSameEntries()
{
    ScriptedUiHooks hooks;
    ShownView shown(hooks, kClientSize);
    QVERIFY(shown.Drawn());
    hooks.dialogSteps.push_back([](QDialog& dialog) {
        Edit(dialog, CPlotParamsDialog::IDC_FORMULA)->setText("x+3(y+2)");
        Edit(dialog, CPlotParamsDialog::IDC_INCLINATION)->setText("12");
        Edit(dialog, CPlotParamsDialog::IDC_ROTATION)->setText("34");
        Click(dialog, CPlotParamsDialog::IDC_HIDDEN_LINES);
        Click(dialog, CPlotParamsDialog::IDC_BOTTOM_RIGHT);
        Click(dialog, CPlotParamsDialog::IDOK);
    });
    // The second step writes to these locals by reference, which works because OnPlot runs both
    // steps before it returns.
    QString reopenedFormula, reopenedInclination, reopenedRotation;
    bool reopenedHidden = false, reopenedTopLeft = false;
    hooks.dialogSteps.push_back([&](QDialog& dialog) {
        reopenedFormula = Edit(dialog, CPlotParamsDialog::IDC_FORMULA)->text();
        reopenedInclination = Edit(dialog, CPlotParamsDialog::IDC_INCLINATION)->text();
        reopenedRotation = Edit(dialog, CPlotParamsDialog::IDC_ROTATION)->text();
        reopenedHidden = Button(dialog, CPlotParamsDialog::IDC_HIDDEN_LINES)->isChecked();
        reopenedTopLeft = Button(dialog, CPlotParamsDialog::IDC_TOP_LEFT)->isChecked();
        Click(dialog, CPlotParamsDialog::IDCANCEL);
    });

    shown.view.OnPlot();

    QCOMPARE(hooks.messages.size(), 1);
    QCOMPARE(reopenedFormula, QString("x+3(y+2)"));
    QCOMPARE(reopenedInclination, QString("12"));
    QCOMPARE(reopenedRotation, QString("34"));
    QVERIFY(reopenedHidden);
    QVERIFY(reopenedTopLeft);
    // The box was ticked in both showings but never accepted, so the view keeps its 0.
    QCOMPARE(shown.view.Settings().hidden, 0);
}

// After the syntax message the dialog comes back where it was when it closed (moved there by the
// user), whatever the window manager did with it meanwhile, with the cursor in the formula and the
// formula selected, as after a refused field.
void PlotViewTest::rejectedFormulaReopensWhereItWas()
{
    ScriptedUiHooks hooks;
    ShownView shown(hooks, kClientSize);
    QVERIFY(shown.Drawn());
    // A QPointer turns null if the dialog is destroyed, so the message hook below can test it
    // before touching the window.
    QPointer<QDialog> closed;
    QPoint closedAt, reopenedAt;
    bool formulaFocused = false;
    QString selected;
    hooks.dialogSteps.push_back([&](QDialog& dialog) {
        // Wait until the window is on screen before reading its position, as the window manager
        // may still place it while it is being shown.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // The move takes it away from where it first opened; otherwise a dialog simply placed
        // afresh could pass for one put back where it was.
        dialog.move(dialog.pos() + QPoint(37, 23));
        closedAt = dialog.pos();
        closed = &dialog;
        Enter({"5*/3", QString(), QString(), -1, CPlotParamsDialog::IDOK})(dialog);
    });
    // What openbox does to it meanwhile: shown again without a place of its own, the dialog came back a
    // title bar and a border lower.
    hooks.whileMessage = [&](const QString&) {
        // Only a hidden dialog is shifted, which imitates the window manager. The 1 and 20 pixels
        // differ from the 37 and 23 above, so a shift left uncorrected shows in the comparison.
        if (closed && !closed->isVisible())
            closed->setGeometry(closed->geometry().translated(1, 20));
    };
    hooks.dialogSteps.push_back([&](QDialog& dialog) {
        dialog.activateWindow();
        // QApplication::focusWidget() gives a widget only while one of the program's windows is
        // active, so the focus can be read only after this wait.
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        reopenedAt = dialog.pos();
        QLineEdit* formula = Edit(dialog, CPlotParamsDialog::IDC_FORMULA);
        formulaFocused = QApplication::focusWidget() == formula;
        selected = formula->selectedText();
        Click(dialog, CPlotParamsDialog::IDCANCEL);
    });

    shown.view.OnPlot();

    QCOMPARE(hooks.messages.size(), 1);
    QCOMPARE(reopenedAt, closedAt);
    QVERIFY(formulaFocused);
    QCOMPARE(selected, QString("5*/3"));
}

// Picks a background in three plot commands: cancelled, accepted, and accepted after a cancelled
// chooser. The colour belongs to the dialog until it is accepted; only then do the settings and
// the picture take it.
void PlotViewTest::coloursReachViewOnlyWhenAccepted()
{
    ScriptedUiHooks hooks;
    ShownView shown(hooks, kClientSize);
    QVERIFY(shown.Drawn());
    const COLORREF before = shown.view.Settings().background;
    const COLORREF blue = RGB(0, 0, 200);
    // The button is captured by value because the returned step runs later, inside OnPlot, when
    // this call has long ended.
    const auto pickBackgroundThen = [](int button) {
        return [button](QDialog& dialog) {
            Click(dialog, CPlotParamsDialog::IDC_BACKGROUND_COLOUR);
            Click(dialog, button);
        };
    };

    // Each press of the background button opens the chooser and uses up one answer, so a new one
    // is queued before each plot command.
    hooks.colourAnswers = {blue};
    hooks.dialogSteps.push_back(pickBackgroundThen(CPlotParamsDialog::IDCANCEL));
    shown.view.OnPlot();
    QCOMPARE(shown.view.Settings().background, before);

    hooks.colourAnswers = {blue};
    hooks.dialogSteps.push_back(pickBackgroundThen(CPlotParamsDialog::IDOK));
    shown.view.OnPlot();
    QCOMPARE(shown.view.Settings().background, blue);
    const QImage& client = shown.view.ClientImage();
    int bluePixels = 0;
    // Counts exact matches with qRgb, as the image holds Qt's colour order and not that of a
    // COLORREF. The surface's lines and the label cover part of the window, so a third of the
    // pixels is enough to show that the background is blue.
    for (int y = 0; y < client.height(); ++y)
        for (int x = 0; x < client.width(); ++x)
            bluePixels += client.pixel(x, y) == qRgb(0, 0, 200);
    QVERIFY(bluePixels > client.width() * client.height() / 3);

    // A cancelled chooser keeps the colour chosen before.
    hooks.colourAnswers = {std::nullopt};
    hooks.dialogSteps.push_back(pickBackgroundThen(CPlotParamsDialog::IDOK));
    shown.view.OnPlot();
    QCOMPARE(shown.view.Settings().background, blue);
    // One chooser for each of the three commands, the cancelled one included.
    QCOMPARE(hooks.colourRequests, 3);
}

// The rows are ways for the dialog to have read other angles before the cancel: a refused angle, a
// refused formula with good angles beside it, or a button that reads the fields. The second column
// is the number of messages on the way.
void PlotViewTest::cancelDrawsTheWindowsOwnAngles_data()
{
    QTest::addColumn<QList<ScriptedUiHooks::DialogStep>>("steps");
    QTest::addColumn<int>("messages");

    const ScriptedUiHooks::DialogStep cancel = Press(CPlotParamsDialog::IDCANCEL);
    // A refused angle keeps the dialog open with its message; "&Cancelar" then ends it.
    const auto refusedThenCancelled = [](Entries entries) -> ScriptedUiHooks::DialogStep {
        // The entries are copied into the step, since the row keeps it until long after this
        // function has returned.
        return [entries](QDialog& dialog) {
            Enter(entries)(dialog);
            Click(dialog, CPlotParamsDialog::IDCANCEL);
        };
    };
    QTest::newRow("refused inclination") << QList<ScriptedUiHooks::DialogStep>{
        refusedThenCancelled({QString(), "-20", QString(), -1, CPlotParamsDialog::IDOK})} << 1;
    QTest::newRow("refused rotation") << QList<ScriptedUiHooks::DialogStep>{
        refusedThenCancelled({QString(), QString(), "400", -1, CPlotParamsDialog::IDOK})} << 1;
    QTest::newRow("angles typed with a refused formula")
        << QList<ScriptedUiHooks::DialogStep>{Enter({"5*/3", "10", "80", -1, CPlotParamsDialog::IDOK}), cancel} << 1;
    QTest::newRow("angles typed, then Color Por Nivel read them")
        << QList<ScriptedUiHooks::DialogStep>{[](QDialog& dialog) {
               Edit(dialog, CPlotParamsDialog::IDC_INCLINATION)->setText("10");
               Edit(dialog, CPlotParamsDialog::IDC_ROTATION)->setText("80");
               // Pressed twice so that the box ends as it began; what remains is only that the
               // angles 10 and 80 were read from the fields.
               Click(dialog, CPlotParamsDialog::IDC_COLOUR_BY_LEVEL);
               Click(dialog, CPlotParamsDialog::IDC_COLOUR_BY_LEVEL);
               Click(dialog, CPlotParamsDialog::IDCANCEL);
           }} << 0;
}

void PlotViewTest::cancelDrawsTheWindowsOwnAngles()
{
    // Whatever the dialog read before "&Cancelar", the window draws its own settings, with the label
    // at the top left; copying, exporting and printing then carry that picture.
    QFETCH(QList<ScriptedUiHooks::DialogStep>, steps);
    QFETCH(int, messages);
    ScriptedUiHooks hooks;
    ShownView shown(hooks, kClientSize);
    QVERIFY(shown.Drawn());
    // A plain cancel first gives the picture to compare with: the window's own settings in the
    // form a cancel draws, label at the top left. The first picture would not do, as its label is
    // at the bottom right.
    hooks.dialogSteps.push_back(Press(CPlotParamsDialog::IDCANCEL));
    shown.view.OnPlot();
    const QImage own = shown.view.ClientImage();
    QCOMPARE(FindLabelCorner(own, "(sin(x)+cos(y))/60"), 0);

    for (const ScriptedUiHooks::DialogStep& step : steps)
        hooks.dialogSteps.push_back(step);
    shown.view.OnPlot();

    QCOMPARE(hooks.dialogSteps.size(), std::size_t(0));
    QCOMPARE(hooks.unscriptedDialogs, 0);
    QCOMPARE(hooks.messages.size(), messages);
    QCOMPARE(shown.view.Settings().inclination, 45);
    QCOMPARE(shown.view.Settings().rotation, 45);
    QCOMPARE(shown.view.ClientImage(), own);
    // The picture handed on for other uses must be the same as the one in the window, even after
    // the dialog has read other angles.
    QCOMPARE(shown.view.PictureImage(), own);
    QVERIFY(DeliverPendingPaints(shown.view));
    QCOMPARE(shown.view.ClientImage(), own);
}

// While the dialog is open a repaint draws the window's settings in the redraw form: the hidden lines
// accepted before, not what is being typed.
void PlotViewTest::repaintWhileDialogOpenDrawsStoredSettings()
{
    ScriptedUiHooks hooks;
    ShownView shown(hooks, kReferenceSize);
    QVERIFY(shown.Drawn());
    hooks.dialogSteps.push_back([](QDialog& dialog) {
        Click(dialog, CPlotParamsDialog::IDC_HIDDEN_LINES);
        Click(dialog, CPlotParamsDialog::IDOK);
    });
    shown.view.OnPlot();

    // Stays null unless the step below runs, and a null image fails the comparison with the
    // reference.
    QImage nested;
    hooks.dialogSteps.push_back([&](QDialog& dialog) {
        Edit(dialog, CPlotParamsDialog::IDC_FORMULA)->setText("x-y");
        Edit(dialog, CPlotParamsDialog::IDC_INCLINATION)->setText("10");
        Edit(dialog, CPlotParamsDialog::IDC_ROTATION)->setText("80");
        // The hidden lines were accepted in the first command; this press changes the box only in
        // the open dialog, and the repaint must not follow it.
        Click(dialog, CPlotParamsDialog::IDC_HIDDEN_LINES);
        Click(dialog, CPlotParamsDialog::IDC_BOTTOM_RIGHT);
        // repaint() draws before it returns, so the picture is taken while the dialog is still
        // open.
        shown.view.repaint();
        nested = Pixels(shown.view.ClientImage());
        Click(dialog, CPlotParamsDialog::IDCANCEL);
    });
    shown.view.OnPlot();

    QCOMPARE(nested, Reference("hidden.png"));
    // After the cancel the command draws again in its own form, so the label goes from the bottom
    // right to the top left.
    QCOMPARE(FindLabelCorner(shown.view.ClientImage(), "(sin(x)+cos(y))/60"), 0);
    QCOMPARE(hooks.unscriptedDialogs, 0);
}

void PlotViewTest::repaintWhileMessageOpenDrawsStoredSettings()
{
    ScriptedUiHooks hooks;
    ShownView shown(hooks, kClientSize);
    QVERIFY(shown.Drawn());
    // -3 is none of the corners 0 to 3, so the check fails if the hook never runs.
    int cornerDuringMessage = -3;
    hooks.whileMessage = [&](const QString&) {
        shown.view.repaint();
        cornerDuringMessage = FindLabelCorner(shown.view.ClientImage(), "(sin(x)+cos(y))/60");
    };
    // Bottom left is picked with the refused formula, yet the repaint during the message must show
    // the old formula at the bottom right: neither the text nor the corner has reached the window.
    hooks.dialogSteps.push_back(Enter({"x!y", "45", "45", 2, CPlotParamsDialog::IDOK}));
    hooks.dialogSteps.push_back(Enter({"x", "45", "45", 1, CPlotParamsDialog::IDOK}));

    shown.view.OnPlot();

    QCOMPARE(hooks.messages.size(), 1);
    QCOMPARE(cornerDuringMessage, 3);
    // The command goes on after the repaint, and the second showing's formula and corner are
    // drawn.
    QCOMPARE(FindLabelCorner(shown.view.ClientImage(), "x"), 1);
}

void PlotViewTest::repaintAfterEmptyEntryDrawsTheOldFormula()
{
    ScriptedUiHooks hooks;
    ShownView shown(hooks, kClientSize);
    QVERIFY(shown.Drawn());
    QByteArray formulaWhileReopened;
    int cornerWhileReopened = -3;
    // Pressing OK on an empty formula reopens the dialog without a message, so the next step sees
    // the view in the middle of the command.
    hooks.dialogSteps.push_back(Enter({"", "45", "45", -1, CPlotParamsDialog::IDOK}));
    hooks.dialogSteps.push_back([&](QDialog& dialog) {
        // The view must still hold its old formula here; had the empty text been stored, the
        // repaint below would have nothing to draw as its label.
        formulaWhileReopened = Formula(shown.view);
        shown.view.repaint();
        cornerWhileReopened = FindLabelCorner(shown.view.ClientImage(), "(sin(x)+cos(y))/60");
        Click(dialog, CPlotParamsDialog::IDCANCEL);
    });

    shown.view.OnPlot();

    QCOMPARE(formulaWhileReopened, QByteArray("(sin(x)+cos(y))/60"));
    QCOMPARE(cornerWhileReopened, 3);
    // The cancel then draws the same formula at the top left, in place of the repaint's bottom
    // right.
    QCOMPARE(FindLabelCorner(shown.view.ClientImage(), "(sin(x)+cos(y))/60"), 0);
}

// Resized, the window draws its settings again at its new size, in the redraw form: the hidden lines
// accepted at the top left, now with the label at the bottom right.
void PlotViewTest::resizeRedrawsInRedrawForm()
{
    ScriptedUiHooks hooks;
    ShownView shown(hooks, kClientSize);
    QVERIFY(shown.Drawn());
    hooks.dialogSteps.push_back([](QDialog& dialog) {
        Click(dialog, CPlotParamsDialog::IDC_HIDDEN_LINES);
        Click(dialog, CPlotParamsDialog::IDOK);
    });
    shown.view.OnPlot();
    QVERIFY(DeliverPendingPaints(shown.view)); // the paint that shows the plot command's picture must not re-plot
    QCOMPARE(FindLabelCorner(shown.view.ClientImage(), "(sin(x)+cos(y))/60"), 0);

    shown.view.resize(kReferenceSize);
    // The new size may reach the view only through the event loop, so the check is repeated until
    // the picture has it.
    QTRY_COMPARE(shown.view.ClientImage().size(), kReferenceSize);
    QCOMPARE(Pixels(shown.view.ClientImage()), Reference("hidden.png"));
    QCOMPARE(hooks.unscriptedDialogs, 0);
}

// The label's corner tells whether a redraw took place: the plot command leaves it at the top
// left, and a redraw moves it to the bottom right.
void PlotViewTest::minimisedWindowIsNotDrawn()
{
    ScriptedUiHooks hooks;
    ShownView shown(hooks, kClientSize);
    QVERIFY(shown.Drawn());
    hooks.dialogSteps.push_back(Enter({"x*y/30", "20", "70", 0, CPlotParamsDialog::IDOK}));
    shown.view.OnPlot();
    QVERIFY(DeliverPendingPaints(shown.view));

    shown.view.showMinimized();
    shown.view.repaint();
    DeliverPostedEvents();
    // Still at the top left although a repaint was asked for: the minimised window kept its
    // picture.
    QCOMPARE(FindLabelCorner(shown.view.ClientImage(), "x*y/30"), 0);

    shown.view.showNormal();
    shown.view.repaint();
    // Restored, the window draws again, and the label is now where a redraw puts it.
    QCOMPARE(FindLabelCorner(shown.view.ClientImage(), "x*y/30"), 3);
}

void PlotViewTest::rightClickOpensDialog()
{
    ScriptedUiHooks hooks;
    ShownView shown(hooks, kClientSize);
    QVERIFY(shown.Drawn());
    QString shownFormula;
    hooks.dialogSteps.push_back([&](QDialog& dialog) {
        shownFormula = Edit(dialog, CPlotParamsDialog::IDC_FORMULA)->text();
        Click(dialog, CPlotParamsDialog::IDCANCEL);
    });

    // The dialog opens and closes within this call, so what the step read is ready on the next
    // line.
    QTest::mouseClick(&shown.view, Qt::RightButton, {}, QPoint(10, 10));
    QCOMPARE(shownFormula, QString("(sin(x)+cos(y))/60"));
    QCOMPARE(hooks.dialogSteps.size(), std::size_t(0));

    // No step is queued now, so a dialog opened by the left button would be counted as unscripted.
    QTest::mouseClick(&shown.view, Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(hooks.unscriptedDialogs, 0);
}

// Plots in one view and then opens another on the same document. The accepted entries stay with
// the view that plotted them: the document's settings do not change, and the new view starts from
// those.
void PlotViewTest::secondViewStartsFromDocumentDefaults()
{
    ScriptedUiHooks hooks;
    ShownView shown(hooks, kClientSize);
    QVERIFY(shown.Drawn());
    hooks.dialogSteps.push_back(Enter({"x*y", "10", "20", -1, CPlotParamsDialog::IDOK}));
    shown.view.OnPlot();

    CMyQueltView second(&shown.doc, hooks);
    // The second view is never shown; this call alone must give it the document's settings.
    second.OnInitialUpdate();
    QCOMPARE(Formula(second), QByteArray("(sin(x)+cos(y))/60"));
    QCOMPARE(second.Settings().inclination, 45);
    QCOMPARE(QByteArray(shown.doc.m_settings.formula), QByteArray("(sin(x)+cos(y))/60"));
}

QTEST_MAIN(PlotViewTest)
#include "PlotViewTest.moc"

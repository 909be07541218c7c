// Dialog 134 on its own: template, opening state, exchange and validation, colour choosers.

#include <QtTest>

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>

#include "platform/DialogUnits.h"
#include "plot/CSurfacePlot.h"
#include "tests/support/DialogScript.h"

using namespace DocviewTest;

namespace {

using Id = CPlotParamsDialog::ControlId;

// Members as a view would fill them before showing the dialog.
void Prefill(CPlotParamsDialog& dialog, int levelColour = 0)
{
    // The values are valid and all different, so a test can tell a member the exchange never
    // reached (10, 20, 0) from one it wrote. With the hidden lines off, a single click on their
    // box gives 1.
    dialog.m_formula = "x";
    dialog.m_inclination = 10;
    dialog.m_rotation = 20;
    dialog.m_hidden = 0;
    dialog.m_levelColour = levelColour;
}

// The domain group's six fields, in their order on the screen and in the tab order.
const int kDomainFields[] = {Id::IDC_X_FROM, Id::IDC_X_TO,      Id::IDC_Y_FROM,
                             Id::IDC_Y_TO,   Id::IDC_MESH_COLS, Id::IDC_MESH_ROWS};

// Reads what stands in the six fields as text, in the order of kDomainFields, so that a list of
// strings can be compared with it in one go.
QStringList DomainTexts(QDialog& shown)
{
    QStringList texts;
    for (int id : kDomainFields)
        texts << Edit(shown, id)->text();
    return texts;
}

// Fills the fields by position, the counterpart of DomainTexts. The list may hold at most six
// texts; with fewer, the remaining fields keep what they show.
void TypeDomain(QDialog& shown, const QStringList& texts)
{
    for (int i = 0; i < texts.size(); ++i)
        Edit(shown, kDomainFields[i])->setText(texts[i]);
}

// What the fixed grid's fields show: the drawn mesh's first and last x and y, and its points.
const QStringList kFixedGridTexts = {"-10", "10.625", "-8.82353", "9.41177", "34", "32"};

// The default locale for one test, and back afterwards.
class DefaultLocale
{
public:
    // The member m_before is built before this body runs, so it still catches the locale that was
    // in force when the new one is set.
    explicit DefaultLocale(const QString& name) { QLocale::setDefault(QLocale(name)); }
    // Being a destructor, this also runs when a failed QCOMPARE or QVERIFY returns early from the
    // test, so a Spanish locale does not leak into the tests that follow.
    ~DefaultLocale() { QLocale::setDefault(m_before); }
    // A copy would put the locale back a second time, at a moment of its own, so copying and
    // assigning are ruled out.
    DefaultLocale(const DefaultLocale&) = delete;
    DefaultLocale& operator=(const DefaultLocale&) = delete;

private:
    // Needs no initialiser: a default-constructed QLocale takes the default locale of that moment.
    QLocale m_before;
};

} // namespace

// Test data travels through QVariant, so a type used with addColumn and QFETCH has to be declared
// as a metatype first. The macro specialises a template and must therefore stand at global scope,
// outside the unnamed namespace.
Q_DECLARE_METATYPE(PlotDomain)
Q_DECLARE_METATYPE(std::optional<PlotDomain>)
Q_DECLARE_METATYPE(PlotZRange)

class PlotParamsDialogTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls these slots by name and in this order. A slot ending in _data fills the table
    // for its partner, which then runs once for each row; a pair must keep its names matched or
    // the rows are not found.
    void templateControls_data();
    void templateControls();
    void tabOrderFollowsTemplate();
    void cornersAreOneTabStop();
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
    void domainGroupFollowsInTabOrder();
    void fixedGridShownAndKept();
    void domainEntries_data();
    void domainEntries();
    void givenDomainShownAndKept_data();
    void givenDomainShownAndKept();
    void defaultButtonRestoresFixedGrid();
    void axesBoxCarriesTheSetting();
    void buttonsStandUnderEveryGroup();
    void drawingGroupFollowsFill_data();
    void drawingGroupFollowsFill();
    void drawingChoicesRoundTrip();
    void zRangeEntries_data();
    void zRangeEntries();
    void zRangeShownAndKept();
};

// Stands ahead of chosenLabelCorner_data, the first place that puts a LabelCorner in a column.
Q_DECLARE_METATYPE(LabelCorner)

void PlotParamsDialogTest::templateControls_data()
{
    // An id of -1 marks a label that is looked up by its text instead, because it has no id to be
    // asked for.
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QRect>("dialogUnits");
    QTest::addColumn<bool>("enabled");

    // Each rectangle is x, y, width and height in dialog units, not pixels; templateControls maps
    // them with the dialog's own font. The row names are the numeric ids, so a failing row points
    // at its control.
    QTest::newRow("1") << int(Id::IDOK) << "&Aceptar" << QRect(176, 337, 50, 14) << true;
    QTest::newRow("2") << int(Id::IDCANCEL) << "&Cancelar" << QRect(235, 337, 50, 14) << true;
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
    // Disabled here because the dialog is only constructed in this test, never opened; what
    // enables the button at opening is covered by lineColourButtonFollowsColourByLevel and
    // drawingGroupFollowsFill.
    QTest::newRow("1040") << int(Id::IDC_LINE_COLOUR) << QString::fromUtf8("&Color Líneas...") << QRect(7, 61, 55, 12)
                          << false;
    QTest::newRow("1041") << int(Id::IDC_COLOUR_BY_LEVEL) << "Color Por Nivel" << QRect(75, 49, 71, 9) << true;
    QTest::newRow("none") << -1 << QString::fromUtf8("Posición Etiqueta") << QRect(6, 79, 59, 10) << true;
    QTest::newRow("1042") << int(Id::IDC_TOP_LEFT) << "Superior Izquierda" << QRect(73, 80, 76, 10) << true;
    QTest::newRow("1043") << int(Id::IDC_TOP_RIGHT) << "Superior Derecha" << QRect(157, 80, 75, 11) << true;
    QTest::newRow("1044") << int(Id::IDC_BOTTOM_LEFT) << "Inferior Izquierda" << QRect(73, 91, 65, 12) << true;
    QTest::newRow("1045") << int(Id::IDC_BOTTOM_RIGHT) << "Inferior Derecha" << QRect(157, 91, 69, 12) << true;
    // The domain group, below all of the above.
    QTest::newRow("1050") << int(Id::IDC_DOMAIN_GROUP) << "Dominio" << QRect(6, 108, 279, 89) << true;
    QTest::newRow("1051") << int(Id::IDC_X_FROM_CAPTION) << "x desde" << QRect(14, 123, 28, 9) << true;
    QTest::newRow("1052") << int(Id::IDC_X_FROM) << "" << QRect(44, 121, 76, 12) << true;
    QTest::newRow("1053") << int(Id::IDC_X_TO_CAPTION) << "hasta" << QRect(128, 123, 22, 9) << true;
    QTest::newRow("1054") << int(Id::IDC_X_TO) << "" << QRect(152, 121, 76, 12) << true;
    QTest::newRow("1055") << int(Id::IDC_Y_FROM_CAPTION) << "y desde" << QRect(14, 138, 28, 9) << true;
    QTest::newRow("1056") << int(Id::IDC_Y_FROM) << "" << QRect(44, 136, 76, 12) << true;
    QTest::newRow("1057") << int(Id::IDC_Y_TO_CAPTION) << "hasta" << QRect(128, 138, 22, 9) << true;
    QTest::newRow("1058") << int(Id::IDC_Y_TO) << "" << QRect(152, 136, 76, 12) << true;
    QTest::newRow("1059") << int(Id::IDC_MESH_CAPTION) << "Malla" << QRect(14, 153, 28, 9) << true;
    QTest::newRow("1060") << int(Id::IDC_MESH_COLS) << "" << QRect(44, 151, 30, 12) << true;
    QTest::newRow("1061") << int(Id::IDC_MESH_TIMES) << QString::fromUtf8("×") << QRect(78, 153, 8, 9) << true;
    QTest::newRow("1062") << int(Id::IDC_MESH_ROWS) << "" << QRect(90, 151, 30, 12) << true;
    QTest::newRow("1064") << int(Id::IDC_AXES) << "Ejes" << QRect(132, 152, 50, 10) << true;
    QTest::newRow("1063") << int(Id::IDC_DEFAULT_DOMAIN) << QString::fromUtf8("Por omisión") << QRect(230, 150, 50, 14)
                          << true;
    // The heights drawn, under the mesh: the bounds wait while the outlying heights are left out.
    QTest::newRow("1065") << int(Id::IDC_Z_FROM_CAPTION) << "z desde" << QRect(14, 168, 28, 9) << true;
    QTest::newRow("1066") << int(Id::IDC_Z_FROM) << "" << QRect(44, 166, 76, 12) << true;
    QTest::newRow("1067") << int(Id::IDC_Z_TO_CAPTION) << "hasta" << QRect(128, 168, 22, 9) << true;
    QTest::newRow("1068") << int(Id::IDC_Z_TO) << "" << QRect(152, 166, 76, 12) << true;
    QTest::newRow("1069") << int(Id::IDC_Z_TRIMMED) << "Recortar extremos" << QRect(44, 182, 90, 10) << true;
    // The drawing group, below the domain group; "Líneas" and "Escala" wait for "Relleno".
    QTest::newRow("1070") << int(Id::IDC_DRAWING_GROUP) << "Dibujo" << QRect(6, 201, 279, 44) << true;
    QTest::newRow("1071") << int(Id::IDC_FILL) << "Relleno" << QRect(14, 214, 50, 10) << true;
    QTest::newRow("1072") << int(Id::IDC_LINES) << QString::fromUtf8("Líneas") << QRect(70, 214, 45, 10) << false;
    QTest::newRow("1073") << int(Id::IDC_COLOUR_SCALE_CAPTION) << "Escala" << QRect(128, 215, 24, 9) << true;
    QTest::newRow("1074") << int(Id::IDC_COLOUR_SCALE) << "" << QRect(152, 212, 76, 13) << false;
    // Under them the level curves, and the light, which waits for "Relleno" too.
    QTest::newRow("1075") << int(Id::IDC_CONTOURS_CAPTION) << "Curvas de nivel" << QRect(14, 231, 52, 9) << true;
    QTest::newRow("1076") << int(Id::IDC_CONTOURS) << "" << QRect(68, 228, 80, 13) << true;
    QTest::newRow("1077") << int(Id::IDC_CONTOUR_LEVELS_CAPTION) << "Niveles" << QRect(154, 231, 26, 9) << true;
    QTest::newRow("1078") << int(Id::IDC_CONTOUR_LEVELS) << "" << QRect(182, 229, 24, 12) << true;
    QTest::newRow("1079") << int(Id::IDC_SHADE) << "Sombreado" << QRect(214, 230, 60, 10) << false;
    // The parameters' group, below the drawing group: a row a parameter, four rows.
    QTest::newRow("1080") << int(Id::IDC_PARAMETERS_GROUP) << QString::fromUtf8("Parámetros") << QRect(6, 249, 279, 84)
                          << true;
    // The column heading has no id, so the row finds it by its text.
    QTest::newRow("letter") << -1 << "Letra" << QRect(14, 261, 28, 9) << true;
    QTest::newRow("1081") << int(Id::IDC_PARAMETER_LETTER) << "" << QRect(14, 273, 20, 12) << true;
    QTest::newRow("1082") << int(Id::IDC_PARAMETER_VALUE) << "" << QRect(44, 273, 76, 12) << true;
    // The offset of 12 is three rows of four ids, which leads to the last row: 1083 + 12 = 1095.
    // Three rows down from y = 273 at 15 units a row gives 318, so checking the first and the last
    // row also pins the spacing between them.
    QTest::newRow("1095") << int(Id::IDC_PARAMETER_MIN + 12) << "" << QRect(126, 318, 76, 12) << true;
    QTest::newRow("1096") << int(Id::IDC_PARAMETER_MAX + 12) << "" << QRect(208, 318, 72, 12) << true;
}

// Builds a new dialog for each row and examines it without DoModal, so positions, texts and
// enabled states are those the constructor leaves.
void PlotParamsDialogTest::templateControls()
{
    QFETCH(int, id);
    QFETCH(QString, text);
    QFETCH(QRect, dialogUnits);
    QFETCH(bool, enabled);

    ScriptedUiHooks hooks;
    CPlotParamsDialog dialog(hooks);
    QCOMPARE(dialog.windowTitle(), QString::fromUtf8("Inserte Expresión F(x,y) a graficar"));
    // QFont gives back the family that was asked for, so this holds on machines where the font
    // itself is not installed.
    QCOMPARE(dialog.font().family(), QString("MS Sans Serif"));
    QCOMPARE(dialog.font().pointSize(), 8);
    // The expected pixels are worked out from the same font as the dialog's, so the test does not
    // depend on the size a given machine draws it in.
    const DialogUnits units(dialog.font());
    // Guards the geometry checks: with a base unit of zero the mapped rectangles would collapse,
    // and equal rectangles would prove nothing.
    QVERIFY(units.BaseWidth() > 0 && units.BaseHeight() > 0);
    QCOMPARE(dialog.size(), units.MapDialogRect(0, 0, 291, 356).size());

    QWidget* control = nullptr;
    if (id >= 0) {
        control = dialog.GetDlgItem(id);
    } else {
        // The loop does not stop at a match, so the last label with the text wins. That is enough
        // for a caption that occurs once; a repeated one such as "hasta" has to be looked up by
        // its id.
        for (QLabel* label : dialog.findChildren<QLabel*>())
            if (label->text() == text)
                control = label;
    }
    // Ends the test here when nothing was found, before the pointer is used below.
    QVERIFY(control);
    QCOMPARE(control->geometry(), units.MapDialogRect(dialogUnits.x(), dialogUnits.y(), dialogUnits.width(),
                                                      dialogUnits.height()));
    QCOMPARE(control->isEnabled(), enabled);
    // Stays empty for a control that fits none of the casts. The combo boxes are such a case, and
    // their rows expect an empty text.
    QString shownText;
    if (auto* button = qobject_cast<QAbstractButton*>(control))
        shownText = button->text();
    else if (auto* label = qobject_cast<QLabel*>(control))
        shownText = label->text();
    else if (auto* edit = qobject_cast<QLineEdit*>(control))
        shownText = edit->text();
    else if (auto* group = qobject_cast<QGroupBox*>(control))
        shownText = group->title();
    // The text of a button includes the ampersand of its shortcut, so the rows must spell it out,
    // as in "&Aceptar".
    QCOMPARE(shownText, text);
}

// The corners are one stop, after "Color Por Nivel": before the dialog opens, at the first of them.
void PlotParamsDialogTest::tabOrderFollowsTemplate()
{
    ScriptedUiHooks hooks;
    CPlotParamsDialog dialog(hooks);
    QList<int> expected = {Id::IDOK,         Id::IDCANCEL,   Id::IDC_FORMULA,
                                 Id::IDC_HIDDEN_LINES, Id::IDC_ROTATION, Id::IDC_INCLINATION,
                                 Id::IDC_BACKGROUND_COLOUR, Id::IDC_LINE_COLOUR, Id::IDC_COLOUR_BY_LEVEL,
                                 Id::IDC_TOP_LEFT};
    // The other three corners are looked for as well, although they are not expected: were one of
    // them a stop of its own, its id would turn up in tabStops and the comparison would fail.
    // Stops outside this list are passed over; domainGroupFollowsInTabOrder checks the whole ring.
    const QList<int> named = expected + QList<int>{Id::IDC_TOP_RIGHT, Id::IDC_BOTTOM_LEFT, Id::IDC_BOTTOM_RIGHT};
    QList<int> tabStops;
    QWidget* start = dialog.GetDlgItem(Id::IDOK);
    QWidget* widget = start;
    // The focus chain is a ring, so the walk ends when it is back at its start; testing at the
    // bottom of the loop lets the first control be counted once.
    do {
        // The focus policy is asked, not whether the control is enabled, so "&Color Líneas..."
        // counts although it is disabled in a dialog that has not been opened.
        if (widget->focusPolicy() & Qt::TabFocus) {
            for (int id : named)
                if (dialog.GetDlgItem(id) == widget)
                    tabStops << id;
        }
        widget = widget->nextInFocusChain();
    } while (widget != start);
    QCOMPARE(tabStops, expected);
}

// Tab and Shift+Tab reach the corners at the one that is chosen, between "Color Por Nivel" and "x desde";
// the arrow keys move among the four and choose as they go, as in a 2 x 2 grid. Opened again at
// "Superior Izquierda", the group is reached there, not where the arrows left it.
void PlotParamsDialogTest::cornersAreOneTabStop()
{
    ScriptedUiHooks hooks;
    CPlotParamsDialog dialog(hooks);
    Prefill(dialog);
    const QList<int> corners = {Id::IDC_TOP_LEFT, Id::IDC_TOP_RIGHT, Id::IDC_BOTTOM_LEFT, Id::IDC_BOTTOM_RIGHT};
    const QList<int> named = QList<int>{Id::IDC_COLOUR_BY_LEVEL, Id::IDC_X_FROM} + corners;
    QStringList walk; // after each key: the control with the focus, and the corner chosen
    // Makes a dialog step out of a list of key presses and the button that ends the dialog. The
    // step runs later, inside DoModal, when the parameters of this lambda are gone, so presses and
    // button are copied into it; walk and the id lists outlive it and are held by reference.
    const auto keys = [&](const QList<QPair<Qt::Key, Qt::KeyboardModifiers>>& presses, int button) {
        return [&, presses, button](QDialog& shown) {
            // QApplication::focusWidget gives null while no window of the program is active, and
            // keyClick needs a widget, so the step waits for activation. A failed wait leaves "not
            // active" in walk, which then shows in the comparison.
            shown.activateWindow();
            if (!QTest::qWaitForWindowActive(&shown))
                walk << "not active";
            // Each walk starts at the stop just before the corners, so the first Tab is the one
            // that enters the group.
            dialog.GetDlgItem(Id::IDC_COLOUR_BY_LEVEL)->setFocus(Qt::TabFocusReason);
            for (const auto& [key, modifiers] : presses) {
                // The key goes to whatever holds the focus at that moment, so every press starts
                // where the one before it ended.
                QTest::keyClick(QApplication::focusWidget(), key, modifiers);
                // Stays "?" if the focus lands on a control outside the list, which makes the
                // mismatch readable in the failure.
                QString focused = "?";
                for (int id : named)
                    if (QApplication::focusWidget() == dialog.GetDlgItem(id))
                        focused = QString::number(id);
                QString chosen = "none";
                for (int id : corners)
                    if (Button(shown, id)->isChecked())
                        chosen = QString::number(id);
                walk << focused + " " + chosen;
            }
            Click(shown, button);
        };
    };
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    // Three ways in are covered: Tab from above, Shift+Tab from "x desde", and Tab again after the
    // choice has moved, so that entering at the chosen corner is not confused with entering at the
    // first.
    hooks.dialogSteps.push_back(keys({{Qt::Key_Tab, none},
                                      {Qt::Key_Tab, none},
                                      {Qt::Key_Tab, Qt::ShiftModifier},
                                      {Qt::Key_Right, none},
                                      {Qt::Key_Down, none},
                                      {Qt::Key_Tab, none},
                                      {Qt::Key_Tab, Qt::ShiftModifier},
                                      {Qt::Key_Left, none},
                                      {Qt::Key_Tab, Qt::ShiftModifier},
                                      {Qt::Key_Tab, none}},
                                     Id::IDOK));
    QCOMPARE(dialog.DoModal(), int(Id::IDOK));
    // Each entry is the focus, then the choice. Right and Down go 1042, 1043, 1045; Tab leaves for
    // 1052 with 1045 still chosen, and Shift+Tab returns to 1045, not to 1042. After Left to 1044,
    // Shift+Tab leaves for 1041, and Tab enters again at 1044.
    QCOMPARE(walk, (QStringList{"1042 1042", "1052 1042", "1042 1042", "1043 1043", "1045 1045", "1052 1045",
                                "1045 1045", "1044 1044", "1041 1044", "1044 1044"}));
    // The member holds the position among the corners, not the id: 1044 - 1042 = 2.
    QCOMPARE(dialog.m_labelCorner, 2);

    walk.clear();
    // The same dialog object is opened a second time with corner 2 still in its member, and one
    // Tab shows where the group is entered now.
    hooks.dialogSteps.push_back(keys({{Qt::Key_Tab, none}}, Id::IDCANCEL));
    QCOMPARE(dialog.DoModal(), int(Id::IDCANCEL));
    QCOMPARE(walk, QStringList{"1042 1042"});
}

void PlotParamsDialogTest::opensWithTopLeftCorner()
{
    ScriptedUiHooks hooks;
    CPlotParamsDialog dialog(hooks);
    Prefill(dialog);
    // Set to the last corner so that the test can tell whether opening follows the member; the
    // first corner is expected all the same.
    dialog.m_labelCorner = 3;
    QList<bool> checked;
    hooks.dialogSteps.push_back([&](QDialog& shown) {
        // Relies on the four corner ids being consecutive, 1042 to 1045, in the order of the
        // numbers kept in m_labelCorner.
        for (int id = Id::IDC_TOP_LEFT; id <= Id::IDC_BOTTOM_RIGHT; ++id)
            checked << Button(shown, id)->isChecked();
        Click(shown, Id::IDC_BOTTOM_LEFT);
        Click(shown, Id::IDOK);
    });
    // One step is used up by each opening, so this second one waits for the second DoModal.
    hooks.dialogSteps.push_back([&](QDialog& shown) {
        for (int id = Id::IDC_TOP_LEFT; id <= Id::IDC_BOTTOM_RIGHT; ++id)
            checked << Button(shown, id)->isChecked();
        Click(shown, Id::IDCANCEL);
    });

    QCOMPARE(dialog.DoModal(), int(Id::IDOK));
    QCOMPARE(dialog.m_labelCorner, 2);
    QCOMPARE(dialog.DoModal(), int(Id::IDCANCEL));
    // Opening itself sets the member back to the first corner. Cancelling does not bring back the
    // 2 of the opening before.
    QCOMPARE(dialog.m_labelCorner, 0);
    // Four states from each opening: the first corner is checked both times, although the member
    // held 3 before the first and 2 before the second.
    QCOMPARE(checked, (QList<bool>{true, false, false, false, true, false, false, false}));
}

void PlotParamsDialogTest::lineColourButtonFollowsColourByLevel()
{
    ScriptedUiHooks hooks;
    for (int levelColour : {0, 1}) {
        // A new dialog for each starting value keeps the members of one round out of the next; the
        // hooks are shared, since each round uses up the step it adds.
        CPlotParamsDialog dialog(hooks);
        Prefill(dialog, levelColour);
        QList<bool> enabled;
        // The state is taken at opening and after each of two clicks, so the button has to follow
        // the box in both directions without the dialog being accepted.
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
        // From 0 the button goes enabled, disabled, enabled; from 1 the other way round, since a
        // single line colour has no use while the levels give the colours.
        QCOMPARE(enabled, (QList<bool>{clear, !clear, clear}));
    }
}

// The rows rest on the order of the exchange: formula, inclination, rotation, then the check box.
// It stops at the first error, so the members after the failing one keep the values of Prefill:
// 10, 20 and 0.
void PlotParamsDialogTest::validation_data()
{
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QString>("inclination");
    QTest::addColumn<QString>("rotation");
    QTest::addColumn<QString>("message"); // empty: accepted
    // Zero means that no field fails; validation then skips the checks of focus and selection.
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
    // The longest text that passes, against one that is a single character over it.
    const QString longest(90, 'y');
    const QString overlong(91, 'y');

    QTest::newRow("accepted") << "y" << "0" << "90" << "" << 0 << QByteArray("y") << 0 << 90 << 1;
    QTest::newRow("blanks around a number") << "y" << " 7 " << "+8" << "" << 0 << QByteArray("y") << 7 << 8 << 1;
    QTest::newRow("90 characters") << longest << "1" << "2" << "" << 0 << longest.toLatin1() << 1 << 2 << 1;
    // A number outside its range is stored before the range is checked, so the member ends at 91.
    // A text that is no number, as in the next row, stores nothing and leaves 10.
    QTest::newRow("inclination 91") << "y" << "91" << "5" << range << int(Id::IDC_INCLINATION) << QByteArray("y")
                                    << 91 << 20 << 0;
    QTest::newRow("inclination 4a") << "y" << "4a" << "5" << whole << int(Id::IDC_INCLINATION) << QByteArray("y")
                                    << 10 << 20 << 0;
    QTest::newRow("inclination empty") << "y" << "" << "5" << whole << int(Id::IDC_INCLINATION) << QByteArray("y")
                                       << 10 << 20 << 0;
    // Does not fit in an int, so it gets the message for a text that is no whole number, not the
    // one for the range, and the member keeps its 10.
    QTest::newRow("inclination too big for a number")
        << "y" << "99999999999" << "5" << whole << int(Id::IDC_INCLINATION) << QByteArray("y") << 10 << 20 << 0;
    QTest::newRow("rotation -1") << "y" << "30" << "-1" << turn << int(Id::IDC_ROTATION) << QByteArray("y") << 30
                                 << -1 << 0;
    // Both upper limits are themselves allowed: 90 for the inclination and 359 for the rotation.
    // The next row, 360, is the first value refused.
    QTest::newRow("rotation 359") << "y" << "90" << "359" << "" << 0 << QByteArray("y") << 90 << 359 << 1;
    QTest::newRow("rotation 360") << "y" << "30" << "360" << turn << int(Id::IDC_ROTATION) << QByteArray("y") << 30
                                  << 360 << 0;
    QTest::newRow("inclination -20") << "y" << "-20" << "5" << range << int(Id::IDC_INCLINATION) << QByteArray("y")
                                     << -20 << 20 << 0;
    QTest::newRow("rotation 1.5") << "y" << "30" << "1.5" << whole << int(Id::IDC_ROTATION) << QByteArray("y") << 30
                                  << 20 << 0;
    // Two fields are wrong here, the formula and the inclination of 91. Only the first is
    // reported, and the inclination member stays at 10 because the exchange never got to it; the
    // formula has been stored despite its length.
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
        // Turns the box on, so the member tells whether the exchange reached it: 1 when everything
        // was accepted, 0 when an earlier field stopped it.
        Click(shown, Id::IDC_HIDDEN_LINES);
        Click(shown, Id::IDOK);
        // Visibility, focus and selection are taken inside the step, since none of them would mean
        // anything once the dialog has closed.
        stayedOpen = shown.isVisible();
        focused = shown.focusWidget();
        if (auto* edit = qobject_cast<QLineEdit*>(focused))
            selected = edit->selectedText();
        // An accepted dialog has already ended with IDOK; only a refused one still needs closing,
        // or DoModal would not return. That is why a refused row ends with IDCANCEL.
        if (stayedOpen)
            Click(shown, Id::IDCANCEL);
    });

    const int ended = dialog.DoModal();

    QCOMPARE(ended, message.isEmpty() ? int(Id::IDOK) : int(Id::IDCANCEL));
    QCOMPARE(hooks.messages, message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(stayedOpen, !message.isEmpty());
    if (failingId) {
        QCOMPARE(focused, dialog.GetDlgItem(failingId));
        // The whole text is selected, so the user can type over it. For the empty inclination both
        // sides are empty.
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
    // The starting values of both variables are ones the checks below reject, so a step that never
    // ran cannot pass.
    int messagesAtClick = -1;
    bool lineColourEnabled = true;
    hooks.dialogSteps.push_back([&](QDialog& shown) {
        Edit(shown, Id::IDC_ROTATION)->setText("4a");
        // The click starts an exchange of all the fields, and the rotation, which comes ahead of
        // the box, fails in it with its message.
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
    // The member still holds the value from Prefill, although the click has changed the box on the
    // screen.
    QCOMPARE(dialog.m_levelColour, 1);
}

void PlotParamsDialogTest::invalidSettingsReportedBeforeOpening()
{
    ScriptedUiHooks hooks;
    CPlotParamsDialog dialog(hooks);
    Prefill(dialog);
    // Beyond the upper limit of 90, and set in the member directly, as a caller could do; no field
    // has been typed into.
    dialog.m_inclination = 120;
    int messagesWhenOpened = -1;
    QString shownInclination;
    hooks.dialogSteps.push_back([&](QDialog& shown) {
        // Counted as the first act of the step, so the message must have come while the dialog was
        // opening, not from anything done in it.
        messagesWhenOpened = hooks.messages.size();
        shownInclination = Edit(shown, Id::IDC_INCLINATION)->text();
        Click(shown, Id::IDCANCEL);
    });
    QCOMPARE(dialog.DoModal(), int(Id::IDCANCEL));
    QCOMPARE(messagesWhenOpened, 1);
    QCOMPARE(hooks.messages.value(0), QString::fromUtf8("Introduzca un número entero entre 0 y 90."));
    // The bad value is reported but neither corrected nor cleared, and it does not keep the dialog
    // from opening.
    QCOMPARE(shownInclination, QString("120"));
}

void PlotParamsDialogTest::colourChoosers()
{
    ScriptedUiHooks hooks;
    CPlotParamsDialog dialog(hooks);
    Prefill(dialog);
    dialog.m_background = RGB(1, 2, 3);
    dialog.m_lineColour = RGB(4, 5, 6);
    // One answer is taken for each request, in order; an empty one stands for a chooser that was
    // cancelled. The two kinds are placed so that a cancellation is tried both after a choice and
    // before one.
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
    // A colour goes into its member as soon as it is chosen, so it is still there although the
    // dialog itself was cancelled.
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
    // Numbers outside 0 to 3 fall back to the same corner, on either side of the range.
    QTest::newRow("no exchange yet") << -1 << kRedrawLabelCorner;
    QTest::newRow("beyond") << 7 << kRedrawLabelCorner;
}

void PlotParamsDialogTest::chosenLabelCorner()
{
    QFETCH(int, radio);
    QFETCH(LabelCorner, corner);
    ScriptedUiHooks hooks;
    CPlotParamsDialog dialog(hooks);
    // The member is set by hand and the dialog is not opened, since opening would set it back to
    // 0.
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

    // Starts as a copy of what was given, so the comparison of the whole settings also catches a
    // field the dialog changed without being asked.
    PlotSettings expected = given;
    expected.rotation = 12;
    expected.background = RGB(7, 8, 9);
    QVERIFY(dialog.ToSettings() == expected);

    // The dialog is not opened for this part: FromSettings and ToSettings alone must turn any
    // nonzero flag into 1.
    given.hidden = 42;
    dialog.FromSettings(given);
    // QCOMPARE wants the same type on both sides, hence the cast of the literal.
    QCOMPARE(dialog.ToSettings().hidden, std::uint8_t(1));
}

// Every tab stop, from "&Aceptar" round to it again: the controls above as before, then the domain
// group's fields and its button, then the drawing group's.
void PlotParamsDialogTest::domainGroupFollowsInTabOrder()
{
    ScriptedUiHooks hooks;
    CPlotParamsDialog dialog(hooks);
    // The order follows the screen, not the ids: "Ejes" (1064) comes before "Por omisión" (1063),
    // because it stands to the left of it.
    QList<int> expected = {Id::IDOK,
                                 Id::IDCANCEL,
                                 Id::IDC_FORMULA,
                                 Id::IDC_HIDDEN_LINES,
                                 Id::IDC_ROTATION,
                                 Id::IDC_INCLINATION,
                                 Id::IDC_BACKGROUND_COLOUR,
                                 Id::IDC_LINE_COLOUR,
                                 Id::IDC_COLOUR_BY_LEVEL,
                                 Id::IDC_TOP_LEFT,
                                 Id::IDC_X_FROM,
                                 Id::IDC_X_TO,
                                 Id::IDC_Y_FROM,
                                 Id::IDC_Y_TO,
                                 Id::IDC_MESH_COLS,
                                 Id::IDC_MESH_ROWS,
                                 Id::IDC_AXES,
                                 Id::IDC_DEFAULT_DOMAIN,
                                 Id::IDC_Z_FROM,
                                 Id::IDC_Z_TO,
                                 Id::IDC_Z_TRIMMED,
                                 Id::IDC_FILL,
                                 Id::IDC_LINES,
                                 Id::IDC_COLOUR_SCALE,
                                 Id::IDC_CONTOURS,
                                 Id::IDC_CONTOUR_LEVELS,
                                 Id::IDC_SHADE};
    // Then the parameters' rows, a row at a time: letter, value, least, greatest.
    for (int row = 0; row < 4; ++row)
        for (int field : {Id::IDC_PARAMETER_LETTER, Id::IDC_PARAMETER_VALUE, Id::IDC_PARAMETER_MIN,
                          Id::IDC_PARAMETER_MAX})
            expected << field + 4 * row;
    // Widgets are compared instead of ids, so a tab stop that nobody listed, or one without an id,
    // makes the lists differ.
    QList<QWidget*> expectedWidgets;
    for (int id : expected)
        expectedWidgets << dialog.GetDlgItem(id);
    QList<QWidget*> tabStops;
    QWidget* start = dialog.GetDlgItem(Id::IDOK);
    QWidget* widget = start;
    do {
        if (widget->focusPolicy() & Qt::TabFocus)
            tabStops << widget;
        widget = widget->nextInFocusChain();
    } while (widget != start);
    QCOMPARE(tabStops, expectedWidgets);
}

// Settings without a domain show the drawn mesh's range and points, each bound with at most six
// significant digits; leaving them, or typing the same values another way, keeps the fixed grid.
void PlotParamsDialogTest::fixedGridShownAndKept()
{

    ScriptedUiHooks hooks;
    CPlotParamsDialog dialog(hooks);
    PlotSettings given;
    SetFormula(given, "x*y");
    dialog.FromSettings(given);
    QStringList shown;
    // The first of three steps, one for each opening below, accepts the fields untouched and notes
    // what they show.
    hooks.dialogSteps.push_back([&](QDialog& opened) {
        shown = DomainTexts(opened);
        Click(opened, Id::IDOK);
    });
    hooks.dialogSteps.push_back([&](QDialog& opened) {
        // Here the y bounds are typed with all the digits of the grid's own values, and the others
        // with blanks, signs and extra zeros. The numbers are the same, so no domain may result.
        TypeDomain(opened, {" -10.0", "10.6250", "-8.8235297799110410", "+9.411765098571777", "034", "32 "});
        Click(opened, Id::IDOK);
    });
    hooks.dialogSteps.push_back([&](QDialog& opened) {
        // Here the y bounds are the rounded ones on display, written another way: -8.823530 for
        // -8.82353. They differ from the grid's exact bounds, yet count as the value shown and
        // left alone.
        TypeDomain(opened, {"-10", "10.625", " -8.823530", "9.41177e0", "34", "32"});
        Click(opened, Id::IDOK);
    });
    QCOMPARE(dialog.DoModal(), int(Id::IDOK));
    QCOMPARE(shown, kFixedGridTexts);
    // Equality of the whole settings means that the domain is still absent, not present with the
    // grid's values.
    QVERIFY(dialog.ToSettings() == given);
    QCOMPARE(dialog.DoModal(), int(Id::IDOK));
    QVERIFY(dialog.ToSettings() == given);
    QCOMPARE(dialog.DoModal(), int(Id::IDOK));
    QVERIFY(dialog.ToSettings() == given);
    QCOMPARE(hooks.messages, QStringList());
}

void PlotParamsDialogTest::domainEntries_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("typed"); // x from, x to, y from, y to, points along x, along y
    QTest::addColumn<QString>("message");   // empty: accepted
    QTest::addColumn<int>("failingId");
    QTest::addColumn<std::optional<PlotDomain>>("domain"); // the accepted settings' domain

    const QString number = QString::fromUtf8("Introduzca un número.");
    const QString bound = QString::fromUtf8("Introduzca un número entre -1000000 y 1000000.");
    const QString whole = QString::fromUtf8("Introduzca un número entero.");
    const QString points = QString::fromUtf8("Introduzca un número entero entre 2 y 1000.");
    const QString xSpan = QString::fromUtf8("Dominio: «x hasta» debe ser mayor que «x desde», al menos en 0.000001 "
                                            "veces el mayor de 1 y sus valores sin signo.");
    const QString ySpan = QString::fromUtf8("Dominio: «y hasta» debe ser mayor que «y desde», al menos en 0.000001 "
                                            "veces el mayor de 1 y sus valores sin signo.");
    // Used in the refused rows, whose domain is not compared.
    const std::optional<PlotDomain> none;
    // Shared by the first two rows, which write the same numbers differently: -.3e1 is -3 and 3.e0
    // is 3.
    const std::optional<PlotDomain> square = PlotDomain{-3, 3, -3, 3, 60, 60};
    const QString c = "C";
    const QString es = "es_ES";

    QTest::newRow("a domain") << c << QStringList{"-3", "3", "-3", "3", "60", "60"} << "" << 0 << square;
    QTest::newRow("blanks, signs and exponents")
        << c << QStringList{" -3.0 ", "+3", "-.3e1", "3.e0", "60", "+60"} << "" << 0 << square;
    // The limits themselves are accepted: a million either way for the bounds, 1000 and 2 for the
    // points.
    QTest::newRow("the widest and the densest")
        << c << QStringList{"-1000000", "1000000", "-1e6", "1E6", "1000", "2"} << "" << 0
        << std::optional<PlotDomain>(PlotDomain{-1e6, 1e6, -1e6, 1e6, 1000, 2});
    // Only the last bound differs from the fixed grid, 9.5 in place of its own, and that is enough
    // to make a domain of all six values.
    QTest::newRow("the fixed grid's points, another range")
        << c << QStringList{"-10", "10.625", "-8.823529779911041", "9.5", "34", "32"} << "" << 0
        << std::optional<PlotDomain>(PlotDomain{-10, 10.625, DefaultPlotDomain().yFrom, 9.5, 34, 32});
    // The same with a single count changed, 35 for 34: the range alone does not keep the grid
    // fixed.
    QTest::newRow("the fixed grid's range, another mesh")
        << c << QStringList{"-10", "10.625", "-8.823529779911041", "9.411765098571777", "35", "32"} << "" << 0
        << std::optional<PlotDomain>(PlotDomain{-10, 10.625, DefaultPlotDomain().yFrom, DefaultPlotDomain().yTo, 35, 32});
    QTest::newRow("comma where the locale writes one")
        << es << QStringList{"-2,5", " 2,5", "-1", "1,25e0", "40", "30"} << "" << 0
        << std::optional<PlotDomain>(PlotDomain{-2.5, 2.5, -1, 1.25, 40, 30});
    // A point is accepted as the decimal sign in this locale too; the reverse, a comma under "C",
    // is refused in the row after this one.
    QTest::newRow("point where the locale writes a comma")
        << es << QStringList{"-2.5", "2.5", "-1", "1.25", "40", "30"} << "" << 0
        << std::optional<PlotDomain>(PlotDomain{-2.5, 2.5, -1, 1.25, 40, 30});
    QTest::newRow("comma where the locale writes a point")
        << c << QStringList{"-2,5", "2.5", "-1", "1", "40", "30"} << number << int(Id::IDC_X_FROM) << none;
    // With both signs in one text the point could only separate thousands, and such a text is
    // refused instead of being read as -1000.5.
    QTest::newRow("a thousands separator is no decimal")
        << es << QStringList{"-1.000,5", "2", "-1", "1", "40", "30"} << number << int(Id::IDC_X_FROM) << none;
    QTest::newRow("two commas") << es << QStringList{"-3", "2,5,1", "-1", "1", "40", "30"} << number
                                << int(Id::IDC_X_TO) << none;
    QTest::newRow("x to empty") << c << QStringList{"-3", "", "-1", "1", "40", "30"} << number << int(Id::IDC_X_TO)
                                << none;
    QTest::newRow("y from a word") << c << QStringList{"-3", "3", "menos uno", "1", "40", "30"} << number
                                   << int(Id::IDC_Y_FROM) << none;
    // The words "inf" and "nan" are refused as no number, although conversions to double commonly
    // take them.
    QTest::newRow("y to not finite") << c << QStringList{"-3", "3", "-1", "inf", "40", "30"} << number
                                     << int(Id::IDC_Y_TO) << none;
    QTest::newRow("y to nan") << c << QStringList{"-3", "3", "-1", "nan", "40", "30"} << number << int(Id::IDC_Y_TO)
                              << none;
    // Half a unit past the limit is already too far.
    QTest::newRow("x from beyond the bounds") << c << QStringList{"-1000000.5", "3", "-1", "1", "40", "30"} << bound
                                              << int(Id::IDC_X_FROM) << none;
    QTest::newRow("y to beyond the bounds") << c << QStringList{"-3", "3", "-1", "2e6", "40", "30"} << bound
                                            << int(Id::IDC_Y_TO) << none;
    // Too large for a double, yet it is written as a number, so the message is the one about the
    // limits and not the one for "inf".
    QTest::newRow("beyond a double") << c << QStringList{"-3", "1e400", "-1", "1", "40", "30"} << bound
                                     << int(Id::IDC_X_TO) << none;
    QTest::newRow("x to not above x from") << c << QStringList{"2", "2", "-1", "1", "40", "30"} << xSpan
                                           << int(Id::IDC_X_TO) << none;
    QTest::newRow("y reversed") << c << QStringList{"-3", "3", "1", "-1", "40", "30"} << ySpan << int(Id::IDC_Y_TO)
                                << none;
    // The least span grows with the bounds: 0.000001 times 1000.0009 is about 0.001, and the span
    // typed is only 0.0009. Between bounds no larger than 1 the same span would be wide enough.
    QTest::newRow("y span too narrow") << c << QStringList{"-3", "3", "1000", "1000.0009", "40", "30"} << ySpan
                                       << int(Id::IDC_Y_TO) << none;
    // This row and the next stand one step outside the limits, 1 below the least of 2 and 1001
    // above the greatest of 1000.
    QTest::newRow("one point along x") << c << QStringList{"-3", "3", "-1", "1", "1", "30"} << points
                                       << int(Id::IDC_MESH_COLS) << none;
    QTest::newRow("1001 points along y") << c << QStringList{"-3", "3", "-1", "1", "40", "1001"} << points
                                         << int(Id::IDC_MESH_ROWS) << none;
    // A valid decimal in this locale, so it is refused for not being whole and not for its comma.
    QTest::newRow("points not whole") << es << QStringList{"-3", "3", "-1", "1", "40,5", "30"} << whole
                                      << int(Id::IDC_MESH_COLS) << none;
    // Each field on its own comes before the domain as a whole.
    QTest::newRow("a count before a span") << c << QStringList{"3", "-3", "-1", "1", "0", "30"} << points
                                           << int(Id::IDC_MESH_COLS) << none;
}

// What is typed into the domain group, then "&Aceptar": a domain in the settings, or one message, the
// dialog still open and the field the message names focused with its text selected.
void PlotParamsDialogTest::domainEntries()
{
    QFETCH(QString, locale);
    QFETCH(QStringList, typed);
    QFETCH(QString, message);
    QFETCH(int, failingId);
    QFETCH(std::optional<PlotDomain>, domain);

    // Set before the dialog is built, so that whatever it reads from the default locale is the
    // row's; declared first, it is also the last to be undone.
    const DefaultLocale usersLocale(locale);
    ScriptedUiHooks hooks;
    CPlotParamsDialog dialog(hooks);
    PlotSettings given;
    dialog.FromSettings(given);
    bool stayedOpen = false;
    QWidget* focused = nullptr;
    QString selected;
    hooks.dialogSteps.push_back([&](QDialog& shown) {
        TypeDomain(shown, typed);
        Click(shown, Id::IDOK);
        stayedOpen = shown.isVisible();
        // Focus and selection are noted before the dialog is cancelled, while they still show what
        // the refusal did.
        focused = shown.focusWidget();
        if (auto* edit = qobject_cast<QLineEdit*>(focused))
            selected = edit->selectedText();
        if (stayedOpen)
            Click(shown, Id::IDCANCEL);
    });

    const int ended = dialog.DoModal();

    QCOMPARE(hooks.messages, message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(ended, message.isEmpty() ? int(Id::IDOK) : int(Id::IDCANCEL));
    QCOMPARE(stayedOpen, !message.isEmpty());
    if (failingId) {
        QCOMPARE(focused, dialog.GetDlgItem(failingId));
        QCOMPARE(selected, qobject_cast<QLineEdit*>(focused)->text());
    } else {
        // Everything but the domain has to come back as given, so the other fields are checked
        // against an accidental change too.
        PlotSettings expected = given;
        expected.domain = domain;
        QVERIFY(dialog.ToSettings() == expected);
    }
}

void PlotParamsDialogTest::givenDomainShownAndKept_data()
{
    QTest::addColumn<PlotDomain>("domain");
    QTest::addColumn<QStringList>("texts");

    QTest::newRow("whole numbers") << PlotDomain{-3, 3, -2, 2, 60, 40} << QStringList{"-3", "3", "-2", "2", "60", "40"};
    // Each bound here rounds to something else when shown: 0.1 + 0.2 is slightly more than 0.3 as
    // a double, and 1.0000000000000002 shows as 1. Reading the texts back would lose the
    // difference.
    QTest::newRow("more digits than are shown")
        << PlotDomain{0.1, 0.1 + 0.2, -1.0 / 3, 1.0000000000000002, 1000, 2}
        << QStringList{"0.1", "0.3", "-0.333333", "1", "1000", "2"};
    // Rounding may carry through all the digits: 9.999995 becomes 10, and trailing zeros are
    // dropped, as in 2 for 2.0000049.
    QTest::newRow("six digits, rounded") << PlotDomain{-123456.7, 9.999995, 2.0000049, 654321, 2, 2}
                                         << QStringList{"-123457", "10", "2", "654321", "2", "2"};
    // Very small bounds are shown with an exponent, but a million is written out:
    // 999999.9999999999 rounds up to 1000000, not to 1e+06.
    QTest::newRow("tiny and huge") << PlotDomain{-0.00001, 0.0000251234567, -1e6, 999999.9999999999, 2, 3}
                                   << QStringList{"-1e-05", "2.51235e-05", "-1000000", "1000000", "2", "3"};
    // Settings may hold the fixed grid's values as a domain of their own: left as shown, it stays.
    QTest::newRow("the fixed grid's values") << DefaultPlotDomain() << kFixedGridTexts;
}

// A domain in the settings shows with at most six significant digits and, left as shown, comes back
// unchanged, whatever the user's locale.
void PlotParamsDialogTest::givenDomainShownAndKept()
{
    QFETCH(PlotDomain, domain);
    QFETCH(QStringList, texts);

    // The expected texts are the same for both locales, so the fields show a decimal point even
    // where the user's locale writes a comma.
    for (const char* locale : {"C", "es_ES"}) {
        const DefaultLocale usersLocale(locale);
        ScriptedUiHooks hooks;
        CPlotParamsDialog dialog(hooks);
        PlotSettings given;
        given.domain = domain;
        dialog.FromSettings(given);
        QStringList shown;
        hooks.dialogSteps.push_back([&](QDialog& opened) {
            shown = DomainTexts(opened);
            Click(opened, Id::IDOK);
        });
        QCOMPARE(dialog.DoModal(), int(Id::IDOK));
        QCOMPARE(shown, texts);
        QCOMPARE(hooks.messages, QStringList());
        // The comparison is exact, so a field left alone must give back the stored number and not
        // the rounded one on display. For the row with the fixed grid's values it also means that
        // the domain stays present instead of turning into none.
        QVERIFY(dialog.ToSettings() == given);
    }
}

// "Por omisión" puts the fixed grid's values in the fields and touches nothing else; "&Aceptar" then
// gives the fixed grid, "&Cancelar" keeps the domain.
void PlotParamsDialogTest::defaultButtonRestoresFixedGrid()
{
    for (const bool accept : {true, false}) {
        ScriptedUiHooks hooks;
        CPlotParamsDialog dialog(hooks);
        PlotSettings given;
        given.domain = PlotDomain{-3, 3, -2, 2, 60, 40};
        dialog.FromSettings(given);
        QStringList restored;
        QString formula;
        hooks.dialogSteps.push_back([&](QDialog& opened) {
            // A text typed but not yet accepted; it has to survive the button, which would be lost
            // if the button filled the whole dialog again from its settings.
            Edit(opened, Id::IDC_FORMULA)->setText("x+y");
            // No valid count, so the button must work without checking the fields first; a check
            // would leave a message, and none is expected.
            Edit(opened, Id::IDC_MESH_COLS)->setText("abc");
            Click(opened, Id::IDC_DEFAULT_DOMAIN);
            restored = DomainTexts(opened);
            formula = Edit(opened, Id::IDC_FORMULA)->text();
            Click(opened, accept ? Id::IDOK : Id::IDCANCEL);
        });
        QCOMPARE(dialog.DoModal(), accept ? int(Id::IDOK) : int(Id::IDCANCEL));
        QCOMPARE(restored, kFixedGridTexts);
        QCOMPARE(formula, QString("x+y"));
        QCOMPARE(hooks.messages, QStringList());
        // The button changes only what the fields show. The settings lose their domain when the
        // dialog is accepted, and a cancelled one still returns the domain it was given.
        QCOMPARE(dialog.ToSettings().domain, accept ? std::nullopt : given.domain);
    }
}


// "Ejes" shows the settings' axes and gives back what the user left in it, whatever the domain.
void PlotParamsDialogTest::axesBoxCarriesTheSetting()
{
    for (const bool axes : {false, true}) {
        ScriptedUiHooks hooks;
        CPlotParamsDialog dialog(hooks);
        PlotSettings given;
        given.axes = axes;
        dialog.FromSettings(given);
        // Starts as the opposite of what is expected, so the check fails if the step does not run.
        bool shown = !axes;
        hooks.dialogSteps.push_back([&](QDialog& modal) {
            auto* box = qobject_cast<QAbstractButton*>(dialog.GetDlgItem(Id::IDC_AXES));
            shown = box->isChecked();
            // Clicks the box once, so accepting must give the opposite of the value that was
            // shown, for both starting values.
            box->click();
            Click(modal, Id::IDOK);
        });
        QCOMPARE(dialog.DoModal(), int(Id::IDOK));
        QCOMPARE(shown, axes);
        PlotSettings expected = given;
        expected.axes = !axes;
        QVERIFY(dialog.ToSettings() == expected);
        // The box stands inside the domain group, so this makes plain that using it does not
        // create a domain.
        QVERIFY(!dialog.ToSettings().domain.has_value());
    }
}

// Aceptar and Cancelar stand side by side at the bottom right, below the last group, Cancelar's
// right edge on the group's.
void PlotParamsDialogTest::buttonsStandUnderEveryGroup()
{
    ScriptedUiHooks hooks;
    CPlotParamsDialog dialog(hooks);
    // Geometry in pixels relative to the dialog, read without opening it. In dialog units both
    // right edges come to 285: 235 + 50 for the button and 6 + 279 for the group.
    const QRect ok = dialog.GetDlgItem(Id::IDOK)->geometry();
    const QRect cancel = dialog.GetDlgItem(Id::IDCANCEL)->geometry();
    const QRect group = dialog.GetDlgItem(Id::IDC_DRAWING_GROUP)->geometry();
    QVERIFY(ok.top() > group.bottom());
    QCOMPARE(cancel.top(), ok.top());
    QVERIFY(ok.right() < cancel.left());
    QCOMPARE(cancel.right(), group.right());
    // In dialog units the buttons end at 337 + 14 = 351, inside the height of 356.
    QVERIFY(cancel.bottom() < dialog.height());
}

// "Líneas" and "Escala" are for a fill; "&Color Líneas..." serves the lines over a fill even with
// colour by level. Each opening shows the settings; a click on "Relleno" sets the others going.
void PlotParamsDialogTest::drawingGroupFollowsFill_data()
{
    // All four combinations are needed, because the line colour button depends on both settings
    // while the other controls depend on the fill alone.
    QTest::addColumn<bool>("fill");
    QTest::addColumn<int>("levelColour");
    QTest::newRow("wire, by level") << false << 1;
    QTest::newRow("wire, one colour") << false << 0;
    QTest::newRow("filled, by level") << true << 1;
    QTest::newRow("filled, one colour") << true << 0;
}

void PlotParamsDialogTest::drawingGroupFollowsFill()
{
    QFETCH(bool, fill);
    QFETCH(int, levelColour);
    ScriptedUiHooks hooks;
    CPlotParamsDialog dialog(hooks);
    PlotSettings given;
    given.levelColour = static_cast<std::uint8_t>(levelColour);
    given.fill = fill;
    dialog.FromSettings(given);
    // Groups what the test watches so that it compares in one go: fill is whether its box is
    // checked, the other three are whether the controls are enabled.
    struct State
    {
        bool fill, lines, scale, lineColour;
        bool operator==(const State& o) const
        {
            return fill == o.fill && lines == o.lines && scale == o.scale && lineColour == o.lineColour;
        }
    };
    QList<State> states;
    const auto state = [](QDialog& shown) {
        return State{Button(shown, Id::IDC_FILL)->isChecked(), Button(shown, Id::IDC_LINES)->isEnabled(),
                     Plot(shown).GetDlgItem(Id::IDC_COLOUR_SCALE)->isEnabled(),
                     Button(shown, Id::IDC_LINE_COLOUR)->isEnabled()};
    };
    // Takes the state as opened and again after one click, so the test covers both how the
    // settings are shown and how the controls react, with nothing accepted.
    hooks.dialogSteps.push_back([&](QDialog& shown) {
        states << state(shown);
        Click(shown, Id::IDC_FILL);
        states << state(shown);
        Click(shown, Id::IDCANCEL);
    });
    dialog.DoModal();
    const bool byLevel = levelColour != 0;
    // Comes first because the next lines index the list, which would be empty had the step not
    // run.
    QCOMPARE(states.size(), 2);
    // The line colour is of use when there is one colour for all lines or when there is a fill.
    // For a wire coloured by level, all four are false at opening and all true after the click.
    QVERIFY(states[0] == (State{fill, fill, fill, !byLevel || fill}));
    QVERIFY(states[1] == (State{!fill, !fill, !fill, !byLevel || !fill}));
}

// The drawing group shows the settings' fill, lines and scale and gives back what was chosen there.
void PlotParamsDialogTest::drawingChoicesRoundTrip()
{
    ScriptedUiHooks hooks;
    CPlotParamsDialog dialog(hooks);
    PlotSettings given;
    given.fill = true;
    // Given as off and then clicked once, so the value accepted has to be the new one.
    given.lines = false;
    given.colourScale = ColourScale::Viridis;
    dialog.FromSettings(given);
    QStringList entries;
    hooks.dialogSteps.push_back([&](QDialog& shown) {
        auto* scale = qobject_cast<QComboBox*>(Plot(shown).GetDlgItem(Id::IDC_COLOUR_SCALE));
        // A failed check here leaves only the step, not the test function.
        QVERIFY(scale);
        for (int i = 0; i < scale->count(); ++i)
            entries << scale->itemText(i);
        // The entry selected and the state of the lines box are added after the list, so one
        // comparison covers both the choices offered and the one shown.
        entries << scale->currentText() << (Button(shown, Id::IDC_LINES)->isChecked() ? "lines" : "no lines");
        // The first entry, "Niveles", stands for ColourScale::Levels; the one shown at opening,
        // "Continua", stands for Viridis.
        scale->setCurrentIndex(0);
        Click(shown, Id::IDC_LINES);
        Click(shown, Id::IDOK);
    });
    QCOMPARE(dialog.DoModal(), int(Id::IDOK));
    QCOMPARE(entries, (QStringList{"Niveles", "Continua", "Continua", "no lines"}));
    PlotSettings expected = given;
    expected.lines = true;
    expected.colourScale = ColourScale::Levels;
    QVERIFY(dialog.ToSettings() == expected);

    // The curves, their levels and the light go through the dialog both ways.
    CPlotParamsDialog curves(hooks);
    PlotSettings drawn;
    // The light can be clicked only while there is a fill, so the settings start out filled.
    drawn.fill = true;
    drawn.contours = ContourPlacement::Base;
    drawn.contourLevels = 12;
    curves.FromSettings(drawn);
    QStringList shown;
    hooks.dialogSteps.push_back([&](QDialog& open) {
        auto* place = qobject_cast<QComboBox*>(Plot(open).GetDlgItem(Id::IDC_CONTOURS));
        QVERIFY(place);
        for (int i = 0; i < place->count(); ++i)
            shown << place->itemText(i);
        shown << place->currentText() << Edit(open, Id::IDC_CONTOUR_LEVELS)->text();
        // The last of the four entries, "En las dos", which has to come back as
        // ContourPlacement::Both.
        place->setCurrentIndex(3);
        Edit(open, Id::IDC_CONTOUR_LEVELS)->setText("7");
        Click(open, Id::IDC_SHADE);
        Click(open, Id::IDOK);
    });
    QCOMPARE(curves.DoModal(), int(Id::IDOK));
    // The first four texts are the list itself, the fifth is the entry selected for Base, and the
    // last is the number of levels.
    QCOMPARE(shown, (QStringList{"Ninguna", "En la superficie", "En la base", "En las dos", "En la base", "12"}));
    PlotSettings turned = drawn;
    turned.contours = ContourPlacement::Both;
    turned.contourLevels = 7;
    turned.shade = true;
    QVERIFY(curves.ToSettings() == turned);

    // Settings as every picture had them before: no fill, lines, levels.
    CPlotParamsDialog plain(hooks);
    // Default settings are accepted untouched and must come back equal, so opening the dialog and
    // pressing "&Aceptar" does not alter a plain picture.
    plain.FromSettings(PlotSettings{});
    hooks.dialogSteps.push_back(Press(Id::IDOK));
    QCOMPARE(plain.DoModal(), int(Id::IDOK));
    QVERIFY(plain.ToSettings() == PlotSettings{});
}

void PlotParamsDialogTest::zRangeEntries_data()
{
    QTest::addColumn<QStringList>("typed"); // z from, z to
    QTest::addColumn<bool>("trimmed");
    QTest::addColumn<QString>("message"); // empty: accepted
    QTest::addColumn<int>("failingId");
    QTest::addColumn<PlotZRange>("range"); // the accepted settings' z range

    const QString number = QString::fromUtf8("Introduzca un número.");
    const QString bound = QString::fromUtf8("Introduzca un número entre -1000000 y 1000000.");
    // The default range, which stands for every height. It also fills the column in the refused
    // rows, where it is not compared.
    const PlotZRange all;
    // A field holding only a blank counts as empty, so this pair is not taken for a missing bound.
    QTest::newRow("both empty: every height") << QStringList{"", " "} << false << "" << 0 << all;
    QTest::newRow("a range") << QStringList{"-1", "2.5"} << false << "" << 0
                             << PlotZRange{ZRangeChoice::Given, -1, 2.5};
    // The bounds come back as 0 and 0 with this choice, so the equality check pins them too.
    QTest::newRow("the outlying heights left out") << QStringList{"", ""} << true << "" << 0
                                                   << PlotZRange{ZRangeChoice::Trimmed, 0, 0};
    // One bound alone is refused, and the cursor goes to the empty field, not to the one that was
    // filled in; the next row is its mirror image.
    QTest::newRow("z to missing") << QStringList{"-1", ""} << false
                                  << QString::fromUtf8("Dominio: falta «z hasta»; déjelos los dos vacíos para "
                                                       "dibujar todas las alturas.")
                                  << int(Id::IDC_Z_TO) << all;
    QTest::newRow("z from missing") << QStringList{"", "1"} << false
                                    << QString::fromUtf8("Dominio: falta «z desde»; déjelos los dos vacíos para "
                                                         "dibujar todas las alturas.")
                                    << int(Id::IDC_Z_FROM) << all;
    QTest::newRow("z from a word") << QStringList{"menos uno", "1"} << false << number << int(Id::IDC_Z_FROM) << all;
    QTest::newRow("z to beyond the bounds") << QStringList{"-1", "2e6"} << false << bound << int(Id::IDC_Z_TO) << all;
    // Equal bounds are refused as well as reversed ones, and the upper one is the field marked.
    QTest::newRow("z to not above z from")
        << QStringList{"1", "1"} << false << QString::fromUtf8("Dominio: «z hasta» debe ser mayor que «z desde».")
        << int(Id::IDC_Z_TO) << all;
}

// What is typed for z, then "&Aceptar": the z range in the settings, or one message naming the field,
// which is focused, the dialog still open.
void PlotParamsDialogTest::zRangeEntries()
{
    QFETCH(QStringList, typed);
    QFETCH(bool, trimmed);
    QFETCH(QString, message);
    QFETCH(int, failingId);
    QFETCH(PlotZRange, range);

    ScriptedUiHooks hooks;
    CPlotParamsDialog dialog(hooks);
    PlotSettings given;
    dialog.FromSettings(given);
    QWidget* focused = nullptr;
    hooks.dialogSteps.push_back([&](QDialog& shown) {
        Edit(shown, Id::IDC_Z_FROM)->setText(typed[0]);
        Edit(shown, Id::IDC_Z_TO)->setText(typed[1]);
        if (trimmed)
            Click(shown, Id::IDC_Z_TRIMMED);
        Click(shown, Id::IDOK);
        // Taken before the dialog is cancelled, so it shows where the refusal put the cursor.
        focused = shown.focusWidget();
        // After an accepted entry the dialog is already closed, and a second click would have
        // nothing to end.
        if (shown.isVisible())
            Click(shown, Id::IDCANCEL);
    });
    const int ended = dialog.DoModal();
    QCOMPARE(hooks.messages, message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(ended, message.isEmpty() ? int(Id::IDOK) : int(Id::IDCANCEL));
    if (failingId) {
        QCOMPARE(focused, dialog.GetDlgItem(failingId));
    } else {
        PlotSettings expected = given;
        expected.zRange = range;
        // Nothing but the z range may differ from the settings given.
        QVERIFY(dialog.ToSettings() == expected);
    }
}

// A z range given shows its bounds and comes back whole; "Recortar extremos" shows checked, with the
// bounds waiting.
void PlotParamsDialogTest::zRangeShownAndKept()
{
    ScriptedUiHooks hooks;
    // One turn for each choice a range can hold: bounds given, extremes trimmed, and the default
    // with every height.
    for (const PlotZRange& range :
         {PlotZRange{ZRangeChoice::Given, -0.1234567, 3}, PlotZRange{ZRangeChoice::Trimmed, 0, 0}, PlotZRange{}}) {
        CPlotParamsDialog dialog(hooks);
        PlotSettings given;
        given.zRange = range;
        dialog.FromSettings(given);
        QStringList shownTexts;
        bool boundsEnabled = false;
        bool checked = false;
        hooks.dialogSteps.push_back([&](QDialog& shown) {
            shownTexts << Edit(shown, Id::IDC_Z_FROM)->text() << Edit(shown, Id::IDC_Z_TO)->text();
            // The lower field speaks for both bounds here; the upper one is read only for its
            // text.
            boundsEnabled = Edit(shown, Id::IDC_Z_FROM)->isEnabled();
            checked = Button(shown, Id::IDC_Z_TRIMMED)->isChecked();
            Click(shown, Id::IDOK);
        });
        QCOMPARE(dialog.DoModal(), int(Id::IDOK));
        const bool isGiven = range.choice == ZRangeChoice::Given;
        // The bound is shown with six significant digits, -0.1234567 as -0.123457. Without given
        // bounds the fields are empty instead of showing the zeros stored in the range.
        const QStringList expectedTexts = isGiven ? QStringList{"-0.123457", "3"} : QStringList{"", ""};
        QCOMPARE(shownTexts, expectedTexts);
        QCOMPARE(checked, range.choice == ZRangeChoice::Trimmed);
        // Only trimming disables the bounds; with every height drawn they are empty but open for
        // typing.
        QCOMPARE(boundsEnabled, range.choice != ZRangeChoice::Trimmed);
        // Compared with the exact bounds, so the seventh digit of -0.1234567, which was not on
        // display, has to survive the acceptance.
        QVERIFY(dialog.ToSettings() == given);
    }
}

QTEST_MAIN(PlotParamsDialogTest)
#include "PlotParamsDialogTest.moc"

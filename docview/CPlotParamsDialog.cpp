/*
 * Carries a set of plot settings through a modal dialog that is built, filled, read and checked
 * from one table of controls. FromSettings copies the settings into members, DoModal fills the
 * controls from them and runs the window, and ToSettings puts the members back over the settings
 * first given. Between members and controls everything passes through UpdateData, which walks the
 * exchange steps in order and, within a step, the table rows in order; field checks therefore come
 * before the checks of a whole group. A refused field or group stops Aceptar from closing the
 * dialog. Which controls are enabled depends on the members, so it is worked out after an
 * exchange.
 */
#include "docview/CPlotParamsDialog.h"

#include <iterator>

#include <algorithm>
#include <charconv>
#include <cmath>

#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "expr/FormulaVocabulary.h"
#include "platform/DataExchange.h"
#include "platform/DialogUnits.h"
#include "platform/UiHooks.h"
#include "plot/CSurfacePlot.h"
#include "res/DialogTexts.h"
#include "settings/DecimalNumber.h"
#include "settings/PlotLimits.h"

namespace {

// A bound as the domain group shows it: at most 6 significant digits, as a person writes them, with
// a point; an exponent only for magnitudes that would otherwise need many zeros.
constexpr int kShownBoundDigits = 6;

// The double nearest value at kShownBoundDigits significant digits: what the field shows.
double ShownBound(double value)
{
    // Goes through text and back, so the result is exactly the double that the shown digits read
    // as. That makes it fit for the equality test in DDX_Bound.
    char text[64];
    // Scientific form puts one digit before the point, so the precision is one less than the
    // significant digits wanted: 3.14159265 gives 3.14159e+00.
    const auto written =
        std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, kShownBoundDigits - 1);
    // Starting from the value itself means that a text from_chars could not read would leave the
    // bound unrounded instead of undefined.
    double shown = value;
    std::from_chars(text, written.ptr, shown);
    return shown;
}

// Rounds first, then writes the shortest text that reads back as the rounded number. 123456789
// becomes 123457000 and is written out plainly, while 0.00001 is under the plain range and shows
// as 1e-05.
QString BoundText(double value)
{
    // The form is chosen by the rounded value, not the one passed in, so a number that rounds up
    // to 1e15 already gets an exponent. Below that limit the plain form has at most 15 digits
    // before the point, which fits the buffer.
    const double shown = ShownBound(value);
    const double size = std::fabs(shown);
    const bool plain = size == 0 || (size >= 1e-4 && size < 1e15);
    char text[64];
    const auto written = std::to_chars(text, text + sizeof text, shown,
                                       plain ? std::chars_format::fixed : std::chars_format::scientific);
    return QString::fromLatin1(text, static_cast<int>(written.ptr - text));
}

// A bound as the user writes it, with blanks around it: a decimal number with a point, or with a
// comma where the user's locale writes one. One too large for a double reads as an infinity of its
// sign, which no bound's range takes.
bool ReadBound(const QString& typed, double& value)
{
    // Where the locale writes a decimal comma, "2,5" and "2.5" both read as 2.5, so the text
    // BoundText writes with a point can be read in that locale too.
    QString text = typed.trimmed();
    if (QLocale().decimalPoint() == QStringLiteral(","))
        text.replace(QLatin1Char(','), QLatin1Char('.'));
    // The byte array must stay a named local: the string_view passed on points into it.
    const QByteArray latin = text.toLatin1();
    // Only a text that is no number fails here. Whether the number is acceptable is left to
    // DDV_Bound, which has its own message.
    return ReadDecimalNumber(std::string_view(latin.constData(), static_cast<std::size_t>(latin.size())), value)
           != DecimalReading::NoNumber;
}

// The value a field was filled with, which its shorter text stands for.
constexpr const char* kFilledBound = "quelt-filled-bound";

// Moves one bound between field and member. Filling also remembers the full value on the field;
// reading compares against it. A text that is no number leaves the member as it was.
void DDX_Bound(CDataExchange* pDX, QLineEdit* edit, double& value)
{
    if (!pDX->Active())
        return;
    // Comes before any Fail, so that a refusal refers to this field.
    pDX->PrepareControl(edit);
    if (!pDX->m_bSaveAndValidate) {
        edit->setText(BoundText(value));
        // The text has lost the digits past the sixth, so the whole value is kept beside it as a
        // dynamic property of the field.
        edit->setProperty(kFilledBound, value);
        return;
    }
    double read = 0;
    if (!ReadBound(edit->text(), read)) {
        pDX->Fail(DialogTexts::kParseReal);
        return;
    }
    // The number shown, left or written again in any form, is the value the field was filled with:
    // a domain, the fixed grid's too, comes back whole, not cut to the digits shown.
    const QVariant filled = edit->property(kFilledBound);
    // With 3.14159265358979 filled in, the field shows 3.14159. Reading 3.14159 or 3.141590 gives
    // back the full value; reading 3.1416 differs from the shown number and is taken as typed. A
    // field with no remembered value takes what is read.
    value = filled.isValid() && read == ShownBound(filled.toDouble()) ? filled.toDouble() : read;
}

// Checks a bound just read, and does nothing while the controls are being filled. It must follow
// DDX_Bound for the same field, since it prepares no control itself. The message names both ends
// of the allowed range.
void DDV_Bound(CDataExchange* pDX, double value)
{
    if (!pDX->Active() || !pDX->m_bSaveAndValidate)
        return;
    if (!DomainBoundInRange(value)) {
        pDX->Fail(QString::fromUtf8(DialogTexts::kParseRealRange)
                      .arg(QString::fromStdString(DomainLimitText(-kDomainBoundLimit)),
                           QString::fromStdString(DomainLimitText(kDomainBoundLimit))));
    }
}

// Gives null when the control is of another class, so the exchange named in a table row has to
// suit the kind of control in that row.
template <typename Control>
Control* As(QWidget* control)
{
    return qobject_cast<Control*>(control);
}

// The length is checked on the member after the move, so the member may already hold a formula
// that is then refused.
void ExchangeFormula(CPlotParamsDialog& dialog, CDataExchange* pDX, QWidget* control)
{
    DDX_Text(pDX, As<QLineEdit>(control), dialog.m_formula);
    DDV_MaxChars(pDX, dialog.m_formula, kMaxFormulaChars);
}

// The member and its range are template arguments, which makes each instance a plain function with
// the signature the table stores. One body then serves both the rotation and the inclination.
template <int CPlotParamsDialog::*kDegrees, int kMin, int kMax>
void ExchangeDegrees(CPlotParamsDialog& dialog, CDataExchange* pDX, QWidget* control)
{
    DDX_Text(pDX, As<QLineEdit>(control), dialog.*kDegrees);
    DDV_MinMaxInt(pDX, dialog.*kDegrees, kMin, kMax);
}

// The switches are int members because DDX_Check exchanges a number; ToSettings turns them into
// the settings' own form.
template <int CPlotParamsDialog::*kSwitch>
void ExchangeCheck(CPlotParamsDialog& dialog, CDataExchange* pDX, QWidget* control)
{
    DDX_Check(pDX, As<QAbstractButton>(control), dialog.*kSwitch);
}

// Names a bound by its place in PlotDomain, so the four domain fields share one read and one range
// check. That a "from" lies properly before its "to" is not looked at here but in FailOnDomain,
// once all the fields are in.
template <double PlotDomain::*kBound>
void ExchangeBound(CPlotParamsDialog& dialog, CDataExchange* pDX, QWidget* control)
{
    DDX_Bound(pDX, As<QLineEdit>(control), dialog.m_domain.*kBound);
    DDV_Bound(pDX, dialog.m_domain.*kBound);
}

// A z bound: an empty field is none.
template <double CPlotParamsDialog::*kBound, bool CPlotParamsDialog::*kGiven>
void ExchangeZBound(CPlotParamsDialog& dialog, CDataExchange* pDX, QWidget* control)
{
    // Two cases are settled before the common bound exchange: filling a bound that is not given,
    // and reading a field left blank. Whether a bound exists is kept in the flag, never in the
    // number.
    auto* edit = As<QLineEdit>(control);
    // The remembered value is removed along with the text. Otherwise a number typed later could
    // match an earlier filling and be replaced by its hidden digits.
    if (pDX->Active() && !pDX->m_bSaveAndValidate && !(dialog.*kGiven)) {
        edit->setText(QString());
        edit->setProperty(kFilledBound, QVariant());
        return;
    }
    // Blanks alone count as empty. The number keeps its old value, which has no effect while the
    // flag is off.
    if (pDX->Active() && pDX->m_bSaveAndValidate && edit->text().trimmed().isEmpty()) {
        dialog.*kGiven = false;
        return;
    }
    DDX_Bound(pDX, edit, dialog.*kBound);
    DDV_Bound(pDX, dialog.*kBound);
    // The flag goes on only after the number has been read and found in range, so a refused text
    // does not turn a missing bound into a given one.
    if (pDX->m_bSaveAndValidate && !pDX->Failed())
        dialog.*kGiven = true;
}

// Columns and rows of the mesh share the same limits, so only the member differs between the two
// instances.
template <std::int32_t PlotDomain::*kPoints>
void ExchangePoints(CPlotParamsDialog& dialog, CDataExchange* pDX, QWidget* control)
{
    DDX_Text(pDX, As<QLineEdit>(control), dialog.m_domain.*kPoints);
    DDV_MinMaxInt(pDX, dialog.m_domain.*kPoints, kMeshPointsMin, kMeshPointsMax);
}

// Reads or shows the letter that names a parameter; 0 marks a row not in use. Its table row has to
// stand before the number fields of the same parameter, because ExchangeParameterNumber looks at
// the letter this exchange has just stored.
template <int kRow>
void ExchangeParameterLetter(CPlotParamsDialog& dialog, CDataExchange* pDX, QWidget* control)
{
    if (!pDX->Active())
        return;
    auto* edit = As<QLineEdit>(control);
    char& letter = dialog.m_parameterRows[kRow].letter;
    pDX->PrepareControl(edit);
    if (!pDX->m_bSaveAndValidate) {
        edit->setText(letter != 0 ? QString(QChar(letter)) : QString());
        return;
    }
    // Letters are taken without regard to case: " A " is stored as a.
    const QString typed = edit->text().trimmed().toLower();
    if (typed.isEmpty()) {
        letter = 0;
        return;
    }
    // A text of several characters, or a character outside Latin-1, becomes 0 and is put to the
    // same test as a letter that is not allowed. On refusal the row keeps its earlier letter.
    const char read = typed.size() == 1 ? typed.at(0).toLatin1() : 0;
    if (!ParameterLetterAllowed(read)) {
        pDX->Fail(DialogTexts::kBadParameterLetter);
        return;
    }
    letter = read;
}

// A number of a row with a letter, read as the domain's bounds are; a row without one shows none.
template <int kRow, double PlotParameter::*kNumber>
void ExchangeParameterNumber(CPlotParamsDialog& dialog, CDataExchange* pDX, QWidget* control)
{
    if (!pDX->Active())
        return;
    PlotParameter& row = dialog.m_parameterRows[kRow];
    // While reading, numbers beside an empty letter are neither parsed nor checked, so leftovers
    // in an unused row cannot keep the dialog open. Clearing the letter is enough to drop a
    // parameter.
    if (row.letter == 0) {
        if (!pDX->m_bSaveAndValidate)
            As<QLineEdit>(control)->setText(QString());
        return;
    }
    DDX_Bound(pDX, As<QLineEdit>(control), row.*kNumber);
    DDV_Bound(pDX, row.*kNumber);
}

// The index is the position in the list, which ToSettings casts to the enumeration; the entries
// must therefore stay in the order of the enumerators. A negative index is left out there.
template <int CPlotParamsDialog::*kIndex>
void ExchangeListIndex(CPlotParamsDialog& dialog, CDataExchange* pDX, QWidget* control)
{
    DDX_CBIndex(pDX, As<QComboBox>(control), dialog.*kIndex);
}

// Zero levels is an accepted entry, and kMaxContourLevels is the largest.
void ExchangeContourLevels(CPlotParamsDialog& dialog, CDataExchange* pDX, QWidget* control)
{
    DDX_Text(pDX, As<QLineEdit>(control), dialog.m_contourLevels);
    DDV_MinMaxInt(pDX, dialog.m_contourLevels, 0, kMaxContourLevels);
}

// "Color Líneas..." serves lines in one colour: without colour by level, or over a fill. "Líneas"
// and "Escala" only mean something with a fill.
bool WantsLineColour(const CPlotParamsDialog& dialog)
{
    // Looks at the members, not at the boxes, so a click must first be exchanged. With colour by
    // level on and no fill the answer is no; adding a fill makes it yes.
    return dialog.m_levelColour == 0 || dialog.m_fill != 0;
}

bool Fills(const CPlotParamsDialog& dialog)
{
    return dialog.m_fill != 0;
}

// The z bounds mean something unless the outlying heights are left out.
bool GivesZBounds(const CPlotParamsDialog& dialog)
{
    // The bounds typed before the box was ticked stay in their fields and members; ShownZRange
    // ignores them while it is on.
    return dialog.m_zTrimmed == 0;
}

// In dialog units, like the places in the table. The groups run from 6 to 285, leaving 6 at the
// right, and the bottom buttons end at 351, leaving 5 below.
constexpr int kDialogWidth = 291;
constexpr int kDialogHeight = 356;

} // namespace

// Template order, which is the tab order. Aceptar and Cancelar come first in it and stand at the
// bottom right, under every group; each group box comes before its controls, which stay the dialog's
// own.
const CPlotParamsDialog::ControlRow CPlotParamsDialog::kControlTable[] = {
    {IDOK, ControlKind::DefaultButton, DialogTexts::kAccept, {176, 337, 50, 14}, false,
     &CPlotParamsDialog::OnOK},
    {IDCANCEL, ControlKind::Button, DialogTexts::kCancel, {235, 337, 50, 14}, false,
     &CPlotParamsDialog::reject},
    {IDC_FORMULA_CAPTION, ControlKind::Static, DialogTexts::kFormula, {7, 12, 34, 9}, false},
    {IDC_FORMULA, ControlKind::Edit, "", {42, 13, 241, 13}, false,
     nullptr, nullptr, ExchangeStep::Formula, ExchangeFormula},
    {IDC_HIDDEN_LINES, ControlKind::CheckBox, DialogTexts::kHiddenLines, {8, 48, 65, 11}, false,
     nullptr, nullptr, ExchangeStep::Switches, ExchangeCheck<&CPlotParamsDialog::m_hidden>},
    {IDC_ROTATION_CAPTION, ControlKind::Static, DialogTexts::kRotation, {8, 30, 34, 10}, false},
    {IDC_INCLINATION_CAPTION, ControlKind::Static, DialogTexts::kInclination, {86, 30, 36, 12}, false},
    {IDC_ROTATION, ControlKind::Edit, "", {42, 30, 37, 11}, false,
     nullptr, nullptr, ExchangeStep::Rotation,
     ExchangeDegrees<&CPlotParamsDialog::m_rotation, kRotationRange.min, kRotationRange.max>},
    {IDC_INCLINATION, ControlKind::Edit, "", {127, 29, 32, 12}, false,
     nullptr, nullptr, ExchangeStep::Inclination,
     ExchangeDegrees<&CPlotParamsDialog::m_inclination, kInclinationRange.min, kInclinationRange.max>},
    {IDC_BACKGROUND_COLOUR, ControlKind::Button, DialogTexts::kBackgroundColour, {75, 61, 55, 12}, false,
     &CPlotParamsDialog::OnBackgroundColour},
    {IDC_LINE_COLOUR, ControlKind::Button, DialogTexts::kLineColour, {7, 61, 55, 12}, true,
     &CPlotParamsDialog::OnLineColour, WantsLineColour},
    {IDC_COLOUR_BY_LEVEL, ControlKind::CheckBox, DialogTexts::kColourByLevel, {75, 49, 71, 9}, false,
     &CPlotParamsDialog::OnColourByLevel, nullptr, ExchangeStep::Switches,
     ExchangeCheck<&CPlotParamsDialog::m_levelColour>},
    {-1, ControlKind::Static, DialogTexts::kLabelPosition, {6, 79, 59, 10}, false},
    {IDC_TOP_LEFT, ControlKind::RadioButton, DialogTexts::kTopLeft, {73, 80, 76, 10}, false,
     nullptr, nullptr, ExchangeStep::Corner,
     [](CPlotParamsDialog& dialog, CDataExchange* pDX, QWidget* first) {
         // This one row exchanges all four buttons: RadioGroup collects the run of radio rows that
         // starts here, and the member is the position in that run. The buttons after it have no
         // exchange of their own. Moving or adding one changes the numbers that ChosenLabelCorner
         // decodes.
         DDX_Radio(pDX, dialog.RadioGroup(first), dialog.m_labelCorner);
     }},
    {IDC_TOP_RIGHT, ControlKind::RadioButton, DialogTexts::kTopRight, {157, 80, 75, 11}, false},
    {IDC_BOTTOM_LEFT, ControlKind::RadioButton, DialogTexts::kBottomLeft, {73, 91, 65, 12}, false},
    {IDC_BOTTOM_RIGHT, ControlKind::RadioButton, DialogTexts::kBottomRight, {157, 91, 69, 12}, false},
    // The domain as a whole is checked after each of its fields, so that it can then only fail on a span.
    {IDC_DOMAIN_GROUP, ControlKind::GroupBox, DialogTexts::kDomainGroup, {6, 108, 279, 89}, false,
     nullptr, nullptr, ExchangeStep::Domain,
     [](CPlotParamsDialog& dialog, CDataExchange* pDX, QWidget*) {
         // The domain goes first and its message wins: FailOnZRange stops when the exchange has
         // already failed.
         dialog.FailOnDomain(pDX);
         dialog.FailOnZRange(pDX);
     }},
    {IDC_X_FROM_CAPTION, ControlKind::Static, DialogTexts::kXFrom, {14, 123, 28, 9}, false},
    {IDC_X_FROM, ControlKind::Edit, "", {44, 121, 76, 12}, false,
     nullptr, nullptr, ExchangeStep::DomainFields, ExchangeBound<&PlotDomain::xFrom>},
    {IDC_X_TO_CAPTION, ControlKind::Static, DialogTexts::kXTo, {128, 123, 22, 9}, false},
    {IDC_X_TO, ControlKind::Edit, "", {152, 121, 76, 12}, false,
     nullptr, nullptr, ExchangeStep::DomainFields, ExchangeBound<&PlotDomain::xTo>},
    {IDC_Y_FROM_CAPTION, ControlKind::Static, DialogTexts::kYFrom, {14, 138, 28, 9}, false},
    {IDC_Y_FROM, ControlKind::Edit, "", {44, 136, 76, 12}, false,
     nullptr, nullptr, ExchangeStep::DomainFields, ExchangeBound<&PlotDomain::yFrom>},
    {IDC_Y_TO_CAPTION, ControlKind::Static, DialogTexts::kYTo, {128, 138, 22, 9}, false},
    {IDC_Y_TO, ControlKind::Edit, "", {152, 136, 76, 12}, false,
     nullptr, nullptr, ExchangeStep::DomainFields, ExchangeBound<&PlotDomain::yTo>},
    {IDC_MESH_CAPTION, ControlKind::Static, DialogTexts::kMesh, {14, 153, 28, 9}, false},
    {IDC_MESH_COLS, ControlKind::Edit, "", {44, 151, 30, 12}, false,
     nullptr, nullptr, ExchangeStep::DomainFields, ExchangePoints<&PlotDomain::cols>},
    {IDC_MESH_TIMES, ControlKind::Static, DialogTexts::kMeshTimes, {78, 153, 8, 9}, false},
    {IDC_MESH_ROWS, ControlKind::Edit, "", {90, 151, 30, 12}, false,
     nullptr, nullptr, ExchangeStep::DomainFields, ExchangePoints<&PlotDomain::rows>},
    {IDC_AXES, ControlKind::CheckBox, DialogTexts::kAxes, {132, 152, 50, 10}, false,
     nullptr, nullptr, ExchangeStep::AfterDomain, ExchangeCheck<&CPlotParamsDialog::m_axes>},
    {IDC_DEFAULT_DOMAIN, ControlKind::Button, DialogTexts::kDefaultDomain, {230, 150, 50, 14}, false,
     &CPlotParamsDialog::OnDefaultDomain},
    {IDC_Z_FROM_CAPTION, ControlKind::Static, DialogTexts::kZFrom, {14, 168, 28, 9}, false},
    {IDC_Z_FROM, ControlKind::Edit, "", {44, 166, 76, 12}, false,
     nullptr, GivesZBounds, ExchangeStep::DomainFields,
     ExchangeZBound<&CPlotParamsDialog::m_zFrom, &CPlotParamsDialog::m_zFromGiven>},
    {IDC_Z_TO_CAPTION, ControlKind::Static, DialogTexts::kZTo, {128, 168, 22, 9}, false},
    {IDC_Z_TO, ControlKind::Edit, "", {152, 166, 76, 12}, false,
     nullptr, GivesZBounds, ExchangeStep::DomainFields,
     ExchangeZBound<&CPlotParamsDialog::m_zTo, &CPlotParamsDialog::m_zToGiven>},
    {IDC_Z_TRIMMED, ControlKind::CheckBox, DialogTexts::kTrimmedZRange, {44, 182, 90, 10}, false,
     &CPlotParamsDialog::OnZTrimmed, nullptr, ExchangeStep::DomainFields,
     ExchangeCheck<&CPlotParamsDialog::m_zTrimmed>},
    {IDC_DRAWING_GROUP, ControlKind::GroupBox, DialogTexts::kDrawingGroup, {6, 201, 279, 44}, false},
    {IDC_FILL, ControlKind::CheckBox, DialogTexts::kFill, {14, 214, 50, 10}, false,
     &CPlotParamsDialog::OnFill, nullptr, ExchangeStep::AfterDomain, ExchangeCheck<&CPlotParamsDialog::m_fill>},
    {IDC_LINES, ControlKind::CheckBox, DialogTexts::kLines, {70, 214, 45, 10}, true,
     nullptr, Fills, ExchangeStep::AfterDomain, ExchangeCheck<&CPlotParamsDialog::m_lines>},
    {IDC_COLOUR_SCALE_CAPTION, ControlKind::Static, DialogTexts::kColourScale, {128, 215, 24, 9}, false},
    {IDC_COLOUR_SCALE, ControlKind::DropDownList, "", {152, 212, 76, 13}, true,
     nullptr, Fills, ExchangeStep::AfterDomain, ExchangeListIndex<&CPlotParamsDialog::m_colourScale>,
     DialogTexts::kColourScales, std::size(DialogTexts::kColourScales)},
    {IDC_CONTOURS_CAPTION, ControlKind::Static, DialogTexts::kContours, {14, 231, 52, 9}, false},
    {IDC_CONTOURS, ControlKind::DropDownList, "", {68, 228, 80, 13}, false,
     nullptr, nullptr, ExchangeStep::AfterDomain, ExchangeListIndex<&CPlotParamsDialog::m_contours>,
     DialogTexts::kContourPlacements, std::size(DialogTexts::kContourPlacements)},
    {IDC_CONTOUR_LEVELS_CAPTION, ControlKind::Static, DialogTexts::kContourLevels, {154, 231, 26, 9}, false},
    {IDC_CONTOUR_LEVELS, ControlKind::Edit, "", {182, 229, 24, 12}, false,
     nullptr, nullptr, ExchangeStep::AfterDomain, ExchangeContourLevels},
    {IDC_SHADE, ControlKind::CheckBox, DialogTexts::kShade, {214, 230, 60, 10}, true,
     nullptr, Fills, ExchangeStep::AfterDomain, ExchangeCheck<&CPlotParamsDialog::m_shade>},
    // The parameters as a whole are checked after each of their fields, as the domain is.
    {IDC_PARAMETERS_GROUP, ControlKind::GroupBox, DialogTexts::kParametersGroup, {6, 249, 279, 84}, false,
     nullptr, nullptr, ExchangeStep::Parameters,
     [](CPlotParamsDialog& dialog, CDataExchange* pDX, QWidget*) { dialog.FailOnParameters(pDX); }},
    {-1, ControlKind::Static, DialogTexts::kParameterLetter, {14, 261, 28, 9}, false},
    {-1, ControlKind::Static, DialogTexts::kParameterValue, {44, 261, 76, 9}, false},
    {-1, ControlKind::Static, DialogTexts::kParameterMin, {126, 261, 76, 9}, false},
    {-1, ControlKind::Static, DialogTexts::kParameterMax, {208, 261, 72, 9}, false},
    {IDC_PARAMETER_LETTER + 0, ControlKind::Edit, "", {14, 273, 20, 12}, false,
     nullptr, nullptr, ExchangeStep::ParameterFields, ExchangeParameterLetter<0>},
    {IDC_PARAMETER_VALUE + 0, ControlKind::Edit, "", {44, 273, 76, 12}, false,
     nullptr, nullptr, ExchangeStep::ParameterFields, ExchangeParameterNumber<0, &PlotParameter::value>},
    {IDC_PARAMETER_MIN + 0, ControlKind::Edit, "", {126, 273, 76, 12}, false,
     nullptr, nullptr, ExchangeStep::ParameterFields, ExchangeParameterNumber<0, &PlotParameter::min>},
    {IDC_PARAMETER_MAX + 0, ControlKind::Edit, "", {208, 273, 72, 12}, false,
     nullptr, nullptr, ExchangeStep::ParameterFields, ExchangeParameterNumber<0, &PlotParameter::max>},
    {IDC_PARAMETER_LETTER + 4, ControlKind::Edit, "", {14, 288, 20, 12}, false,
     nullptr, nullptr, ExchangeStep::ParameterFields, ExchangeParameterLetter<1>},
    {IDC_PARAMETER_VALUE + 4, ControlKind::Edit, "", {44, 288, 76, 12}, false,
     nullptr, nullptr, ExchangeStep::ParameterFields, ExchangeParameterNumber<1, &PlotParameter::value>},
    {IDC_PARAMETER_MIN + 4, ControlKind::Edit, "", {126, 288, 76, 12}, false,
     nullptr, nullptr, ExchangeStep::ParameterFields, ExchangeParameterNumber<1, &PlotParameter::min>},
    {IDC_PARAMETER_MAX + 4, ControlKind::Edit, "", {208, 288, 72, 12}, false,
     nullptr, nullptr, ExchangeStep::ParameterFields, ExchangeParameterNumber<1, &PlotParameter::max>},
    {IDC_PARAMETER_LETTER + 8, ControlKind::Edit, "", {14, 303, 20, 12}, false,
     nullptr, nullptr, ExchangeStep::ParameterFields, ExchangeParameterLetter<2>},
    {IDC_PARAMETER_VALUE + 8, ControlKind::Edit, "", {44, 303, 76, 12}, false,
     nullptr, nullptr, ExchangeStep::ParameterFields, ExchangeParameterNumber<2, &PlotParameter::value>},
    {IDC_PARAMETER_MIN + 8, ControlKind::Edit, "", {126, 303, 76, 12}, false,
     nullptr, nullptr, ExchangeStep::ParameterFields, ExchangeParameterNumber<2, &PlotParameter::min>},
    {IDC_PARAMETER_MAX + 8, ControlKind::Edit, "", {208, 303, 72, 12}, false,
     nullptr, nullptr, ExchangeStep::ParameterFields, ExchangeParameterNumber<2, &PlotParameter::max>},
    {IDC_PARAMETER_LETTER + 12, ControlKind::Edit, "", {14, 318, 20, 12}, false,
     nullptr, nullptr, ExchangeStep::ParameterFields, ExchangeParameterLetter<3>},
    {IDC_PARAMETER_VALUE + 12, ControlKind::Edit, "", {44, 318, 76, 12}, false,
     nullptr, nullptr, ExchangeStep::ParameterFields, ExchangeParameterNumber<3, &PlotParameter::value>},
    {IDC_PARAMETER_MIN + 12, ControlKind::Edit, "", {126, 318, 76, 12}, false,
     nullptr, nullptr, ExchangeStep::ParameterFields, ExchangeParameterNumber<3, &PlotParameter::min>},
    {IDC_PARAMETER_MAX + 12, ControlKind::Edit, "", {208, 318, 72, 12}, false,
     nullptr, nullptr, ExchangeStep::ParameterFields, ExchangeParameterNumber<3, &PlotParameter::max>},
};

// The font has to be set before the controls are created, because CreateControls turns dialog
// units into pixels with the dialog's current font.
CPlotParamsDialog::CPlotParamsDialog(UiHooks& hooks, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                          | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_domain(DefaultPlotDomain()), m_hooks(hooks)
{
    setWindowTitle(QString::fromUtf8(DialogTexts::kPlotDialogCaption));
    QFont font(QString::fromUtf8(DialogTexts::kPlotDialogFont));
    font.setPointSize(DialogTexts::kPlotDialogFontPoints);
    font.setStyleHint(QFont::SansSerif);
    setFont(font);
    CreateControls();
}

// Fills the members only; the controls take them when DoModal initialises the dialog. Nothing is
// checked here.
void CPlotParamsDialog::FromSettings(const PlotSettings& settings)
{
    // Kept whole so that ToSettings can return what the dialog does not show, and can tell a
    // domain that was absent from one that was set.
    m_given = settings;
    m_formula = QByteArray(settings.formula);
    m_inclination = settings.inclination;
    m_rotation = settings.rotation;
    m_background = settings.background;
    m_lineColour = settings.lineColour;
    m_hidden = settings.hidden;
    m_levelColour = settings.levelColour;
    m_axes = settings.axes ? 1 : 0;
    // Settings without a domain show the default one. ToSettings recognises it unchanged and
    // leaves the domain absent.
    m_domain = settings.domain.value_or(DefaultPlotDomain());
    m_fill = settings.fill ? 1 : 0;
    m_lines = settings.lines ? 1 : 0;
    m_colourScale = static_cast<int>(settings.colourScale);
    m_contours = static_cast<int>(settings.contours);
    m_contourLevels = settings.contourLevels;
    m_shade = settings.shade ? 1 : 0;
    // Clears all the rows first, so that parameters of settings shown earlier do not remain below
    // a shorter list.
    m_parameterRows = {};
    for (int i = 0; i < settings.parameters.count && i < kMaxParameters; ++i)
        m_parameterRows[static_cast<std::size_t>(i)] = settings.parameters.entries[i];
    // The numbers are copied whatever the choice, but the two flags decide whether the fields show
    // them. A trimmed or automatic range therefore opens with both z fields empty.
    const bool given = settings.zRange.choice == ZRangeChoice::Given;
    m_zFrom = settings.zRange.zFrom;
    m_zTo = settings.zRange.zTo;
    m_zFromGiven = given;
    m_zToGiven = given;
    m_zTrimmed = settings.zRange.choice == ZRangeChoice::Trimmed ? 1 : 0;
}

// Packs the rows in use together, skipping empty ones. With letters in rows 0 and 2 the result has
// count 2, and the optional array receives 0 and 2, which leads from a packed index back to the
// row on screen.
PlotParameters CPlotParamsDialog::DeclaredParameters(std::array<int, kMaxParameters>* rows) const
{
    PlotParameters parameters;
    for (int i = 0; i < kMaxParameters; ++i) {
        const PlotParameter& row = m_parameterRows[static_cast<std::size_t>(i)];
        if (row.letter == 0)
            continue;
        // Written before the count goes up, so that the position recorded is that of the entry
        // about to be added.
        if (rows != nullptr)
            (*rows)[static_cast<std::size_t>(parameters.count)] = i;
        parameters.entries[parameters.count++] = row;
    }
    return parameters;
}

// Checks the parameters together once their fields have been read one by one, and points the
// failure at the field to correct.
void CPlotParamsDialog::FailOnParameters(CDataExchange* pDX) const
{
    if (!pDX->Active() || !pDX->m_bSaveAndValidate)
        return;
    std::array<int, kMaxParameters> rows{};
    const PlotParameters parameters = DeclaredParameters(&rows);
    const PlotParameterCheck check = CheckPlotParameters(parameters);
    if (check.fault == PlotParameterFault::None)
        return;
    // Faults not listed in the switch concern the letter. A minimum and maximum out of order point
    // to the maximum, and a value outside them points to the value.
    int field = IDC_PARAMETER_LETTER;
    switch (check.fault) {
    case PlotParameterFault::MinRange: field = IDC_PARAMETER_MIN; break;
    case PlotParameterFault::MaxRange:
    case PlotParameterFault::Order: field = IDC_PARAMETER_MAX; break;
    case PlotParameterFault::ValueRange:
    case PlotParameterFault::Outside: field = IDC_PARAMETER_VALUE; break;
    default: break;
    }
    // The check counts packed entries, not dialog rows: with only rows 0 and 2 filled, index 1
    // means row 2. An index outside the array falls back to the first row.
    const int row = check.index >= 0 && check.index < kMaxParameters ? rows[static_cast<std::size_t>(check.index)] : 0;
    // The table numbers the fields of successive rows 4 apart, so row 2 has its letter at
    // IDC_PARAMETER_LETTER + 8. kParameterRowIds must equal that spacing.
    pDX->PrepareControl(GetDlgItem(field + kParameterRowIds * row));
    pDX->Fail(QString::fromStdString(ParameterFaultText(check, parameters)));
}

// Both bounds given are a range; a bound left alone is refused by the exchange before this is asked.
PlotZRange CPlotParamsDialog::ShownZRange() const
{
    // The box outranks the bounds, so numbers still held from before it was ticked do not get into
    // the settings.
    if (m_zTrimmed != 0)
        return PlotZRange{ZRangeChoice::Trimmed, 0, 0};
    if (m_zFromGiven && m_zToGiven)
        return PlotZRange{ZRangeChoice::Given, m_zFrom, m_zTo};
    return PlotZRange{};
}

// Builds the result from the members as the last exchange left them. Text typed since then is not
// included, so it is meant to follow a DoModal that returned IDOK.
PlotSettings CPlotParamsDialog::ToSettings() const
{
    PlotSettings settings = m_given;
    SetFormula(settings, std::string_view(m_formula.constData(), static_cast<std::size_t>(m_formula.size())));
    settings.inclination = m_inclination;
    settings.rotation = m_rotation;
    settings.background = m_background;
    settings.lineColour = m_lineColour;
    settings.hidden = m_hidden ? 1 : 0;
    settings.levelColour = m_levelColour ? 1 : 0;
    settings.axes = m_axes != 0;
    // An untouched domain stays exactly as given: absent if it was absent, and explicit even if it
    // equals the default. Only a changed one is rewritten, and a change back to the default
    // removes it.
    if (m_domain != m_given.domain.value_or(DefaultPlotDomain())) {
        if (m_domain == DefaultPlotDomain())
            settings.domain.reset();
        else
            settings.domain = m_domain;
    }
    settings.fill = m_fill != 0;
    settings.lines = m_lines != 0;
    settings.parameters = DeclaredParameters();
    // A negative index means that no entry is selected; the choice from the given settings then
    // stands. The contour list below is handled in the same way.
    if (m_colourScale >= 0)
        settings.colourScale = static_cast<ColourScale>(m_colourScale);
    if (m_contours >= 0)
        settings.contours = static_cast<ContourPlacement>(m_contours);
    settings.contourLevels = m_contourLevels;
    settings.shade = m_shade != 0;
    settings.zRange = ShownZRange();
    return settings;
}

// The numbers follow the order of the radio buttons in the table. Any other value, such as none
// selected, gives the corner used for redrawing.
LabelCorner CPlotParamsDialog::ChosenLabelCorner() const
{
    switch (m_labelCorner) {
    case 0: return LabelCorner::TopLeft;
    case 1: return LabelCorner::TopRight;
    case 2: return LabelCorner::BottomLeft;
    case 3: return LabelCorner::BottomRight;
    }
    return kRedrawLabelCorner;
}

// The parent owns the control made. CreateControls uses the result without a test, so a new
// ControlKind needs its case here. Text in the row is used by the kinds that carry a caption; an
// edit field starts empty.
QWidget* CPlotParamsDialog::MakeControl(const ControlRow& row, QWidget* parent)
{
    const QString text = QString::fromUtf8(row.text);
    switch (row.kind) {
    case ControlKind::DefaultButton:
    case ControlKind::Button: {
        auto* button = new QPushButton(text, parent);
        button->setDefault(row.kind == ControlKind::DefaultButton);
        return button;
    }
    case ControlKind::Static: {
        auto* label = new QLabel(text, parent);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return label;
    }
    case ControlKind::Edit:
        return new QLineEdit(parent);
    case ControlKind::CheckBox:
        return new QCheckBox(text, parent);
    case ControlKind::RadioButton: {
        auto* radio = new QRadioButton(text, parent);
        radio->setFocusPolicy(Qt::ClickFocus); // until it is its group's tab stop
        return radio;
    }
    case ControlKind::GroupBox:
        // A frame with a caption behind the controls that follow it, which stay the dialog's own.
        return new QGroupBox(text, parent);
    case ControlKind::DropDownList: {
        auto* list = new QComboBox(parent);
        // The list is filled before any exchange, since an index can only select an entry that is
        // already there.
        for (int i = 0; i < row.entryCount; ++i)
            list->addItem(QString::fromUtf8(row.entries[i]));
        return list;
    }
    }
    return nullptr;
}

// Makes one control per table row, in table order, which is also the order Qt moves the focus in
// by default. Radio groups are wired in a second pass, when all their members exist.
void CPlotParamsDialog::CreateControls()
{
    const DialogUnits units(font());
    for (const ControlRow& row : kControlTable) {
        QWidget* control = MakeControl(row, this);
        control->setGeometry(units.MapDialogRect(row.place.x, row.place.y, row.place.width, row.place.height));
        control->setEnabled(!row.disabled);
        // Qt emits clicked after a check box has changed state, so a handler that reads the
        // controls sees the new state. Just the rows with a handler are connected, and those must
        // be buttons.
        if (const auto clicked = row.clicked)
            connect(As<QAbstractButton>(control), &QAbstractButton::clicked, this,
                    [this, clicked] { (this->*clicked)(); });
        // Added for every row, so m_controls and kControlTable share their indices. Exchange,
        // RadioGroup and EnableControls all depend on that.
        m_controls.emplace_back(row.id, control);
    }
    for (std::size_t row = 0; row < m_controls.size(); ++row) {
        // A group begins at a radio row whose predecessor is not one, so two groups need some
        // other row between them in the table.
        const bool startsGroup = kControlTable[row].kind == ControlKind::RadioButton
                                 && (row == 0 || kControlTable[row - 1].kind != ControlKind::RadioButton);
        if (!startsGroup)
            continue;
        const QWidget* first = m_controls[row].second;
        for (QAbstractButton* radio : RadioGroup(first))
            connect(radio, &QAbstractButton::toggled, this, [this, first] { TabStopOnCheckedRadio(first); });
        // Run once by hand as well: the buttons are created without a tab stop, and nothing has
        // been toggled yet.
        TabStopOnCheckedRadio(first);
    }
    setFixedSize(units.MapDialogSize(kDialogWidth, kDialogHeight));
    // What a formula can be written with, as plain text: each line a line of the tip.
    GetDlgItem(IDC_FORMULA)->setToolTip(QString::fromStdString(FormulaVocabulary("")).trimmed());
}

// Gives null for an unknown id. Captions with id -1 share it, so they cannot be told apart this
// way.
QWidget* CPlotParamsDialog::GetDlgItem(int id) const
{
    for (const auto& [controlId, control] : m_controls) {
        if (controlId == id)
            return control;
    }
    return nullptr;
}

// Finds the starting control, then takes the unbroken run of radio rows after it. The result is
// empty when the start is not in the table or is not a radio button.
std::vector<QAbstractButton*> CPlotParamsDialog::RadioGroup(const QWidget* first) const
{
    std::vector<QAbstractButton*> group;
    std::size_t row = 0;
    while (row < m_controls.size() && m_controls[row].second != first)
        ++row;
    for (; row < m_controls.size() && kControlTable[row].kind == ControlKind::RadioButton; ++row)
        group.push_back(As<QAbstractButton>(m_controls[row].second));
    return group;
}

// Keeps a single tab stop in the group: the checked button, or the first while none is checked.
// The others can still be focused with the mouse. The group must not be empty, because front() is
// used when none is checked.
void CPlotParamsDialog::TabStopOnCheckedRadio(const QWidget* first)
{
    const std::vector<QAbstractButton*> group = RadioGroup(first);
    const auto checked = std::find_if(group.begin(), group.end(), [](const QAbstractButton* radio) {
        return radio->isChecked();
    });
    const QAbstractButton* stop = checked != group.end() ? *checked : group.front();
    for (QAbstractButton* radio : group)
        radio->setFocusPolicy(radio == stop ? Qt::StrongFocus : Qt::ClickFocus);
}

// Fills the controls, sets the starting focus and runs the dialog through the hooks. The members
// are ready for ToSettings when it returns IDOK. The same object can be opened again, and from the
// second time on the focus starts in the formula.
int CPlotParamsDialog::DoModal()
{
    OnInitDialog();
    // Empty until the dialog has been closed once, so this tells a reopening from the first
    // showing.
    if (m_closedAt) {
        // Shown again without a place of its own, the window comes back where the window manager left
        // it when it went, which under openbox is a title bar lower.
        move(*m_closedAt);
        // As after a refused field: the cursor in it, its text selected. Filling the field left a change
        // queued that would take a selection made now away again, so it is made after that.
        auto* formula = As<QLineEdit>(GetDlgItem(IDC_FORMULA));
        formula->setFocus(Qt::OtherFocusReason);
        QTimer::singleShot(0, formula, [formula] {
            formula->setFocus(Qt::OtherFocusReason);
            formula->selectAll();
        });
    } else {
        GetDlgItem(IDOK)->setFocus(Qt::OtherFocusReason); // the first tab stop
    }
    return m_hooks.ExecDialog(*this) == QDialog::Accepted ? IDOK : IDCANCEL;
}

// Both accept and reject end here, so one override catches either way of closing. The position is
// read before the base class hides the window.
void CPlotParamsDialog::done(int result)
{
    m_closedAt = pos();
    QDialog::done(result);
}

// True reads controls into members, false fills controls from members. The result is false when
// something was refused; fields read before that one have already changed their members, as
// nothing is rolled back.
bool CPlotParamsDialog::UpdateData(bool saveAndValidate)
{
    CDataExchange dx(saveAndValidate, m_hooks);
    DoDataExchange(&dx);
    return !dx.Failed();
}

// The numeric order of ExchangeStep is the order of validation, so it decides which of several
// mistakes is reported first. The enumerators must be consecutive, and a step placed after
// Parameters would not run unless the end of this loop moves too.
void CPlotParamsDialog::DoDataExchange(CDataExchange* pDX)
{
    for (int step = static_cast<int>(ExchangeStep::None) + 1; step <= static_cast<int>(ExchangeStep::Parameters);
         ++step)
        Exchange(pDX, static_cast<ExchangeStep>(step));
}

// Runs one step alone, which lets OnDefaultDomain refill a few fields without touching the others.
// Rows of the same step go in table order.
void CPlotParamsDialog::Exchange(CDataExchange* pDX, ExchangeStep step)
{
    for (std::size_t row = 0; row < m_controls.size(); ++row) {
        if (kControlTable[row].step == step && kControlTable[row].exchange)
            kControlTable[row].exchange(*this, pDX, m_controls[row].second);
    }
}

// The focus goes to the field the message names.
void CPlotParamsDialog::FailOnDomain(CDataExchange* pDX) const
{
    if (!pDX->Active() || !pDX->m_bSaveAndValidate)
        return;
    // Works on the members, which the DomainFields step has filled by now. A faulty span sends the
    // focus to the "to" field of its axis.
    const PlotDomainFault fault = CheckPlotDomain(m_domain);
    int field = 0;
    switch (fault) {
    case PlotDomainFault::None: return;
    case PlotDomainFault::XFromRange: field = IDC_X_FROM; break;
    case PlotDomainFault::XToRange:
    case PlotDomainFault::XSpan: field = IDC_X_TO; break;
    case PlotDomainFault::YFromRange: field = IDC_Y_FROM; break;
    case PlotDomainFault::YToRange:
    case PlotDomainFault::YSpan: field = IDC_Y_TO; break;
    case PlotDomainFault::Cols: field = IDC_MESH_COLS; break;
    case PlotDomainFault::Rows: field = IDC_MESH_ROWS; break;
    }
    pDX->PrepareControl(GetDlgItem(field));
    pDX->Fail(QString::fromStdString(DomainFaultText(fault)));
}

// One bound without the other, or bounds out of order; the focus goes to the field the message names.
void CPlotParamsDialog::FailOnZRange(CDataExchange* pDX) const
{
    // The check of Failed matters because FailOnDomain runs just before this in the same table
    // row; without it a second failure would follow the first. A trimmed range needs no bounds, so
    // they are not checked.
    if (!pDX->Active() || !pDX->m_bSaveAndValidate || pDX->Failed() || m_zTrimmed != 0)
        return;
    // Just one bound was given: the missing one gets the focus and is named in the message.
    if (m_zFromGiven != m_zToGiven) {
        const bool fromMissing = !m_zFromGiven;
        pDX->PrepareControl(GetDlgItem(fromMissing ? IDC_Z_FROM : IDC_Z_TO));
        pDX->Fail(QString::fromUtf8(DialogTexts::kZBoundMissing)
                      .arg(QString::fromUtf8(fromMissing ? DialogTexts::kZFrom : DialogTexts::kZToField)));
        return;
    }
    // Here both bounds are given or neither is; with neither, ShownZRange yields a default
    // PlotZRange.
    const PlotZRangeFault fault = CheckPlotZRange(ShownZRange());
    if (fault == PlotZRangeFault::None)
        return;
    pDX->PrepareControl(GetDlgItem(fault == PlotZRangeFault::FromRange ? IDC_Z_FROM : IDC_Z_TO));
    pDX->Fail(QString::fromStdString(ZRangeFaultText(fault)));
}

// Fills the controls, then reads them back so that the members hold what the window shows. A
// refusal does not prevent the opening, as the result is not used. The z and domain bounds survive
// this round trip uncut thanks to the value remembered on each field.
bool CPlotParamsDialog::OnInitDialog()
{
    UpdateData(false);
    // Every opening starts at "Superior Izquierda", whatever was chosen before.
    m_labelCorner = 0;
    UpdateData(false);
    UpdateData(true);
    // Has to come last, because the enabling rules look at the members.
    EnableControls();
    return true;
}

// A refused field keeps the dialog open with the user's entries still in it.
void CPlotParamsDialog::OnOK()
{
    if (UpdateData(true))
        accept();
}

// The choice goes into a local first, so leaving the chooser without a colour keeps the present
// one. No control shows the colour, hence no exchange; it reaches the settings through ToSettings.
void CPlotParamsDialog::OnBackgroundColour()
{
    COLORREF colour = 0;
    if (m_hooks.ChooseColour(colour, this))
        m_background = colour;
}

// Works like the background colour. Its button can be pressed only while WantsLineColour holds.
void CPlotParamsDialog::OnLineColour()
{
    COLORREF colour = 0;
    if (m_hooks.ChooseColour(colour, this))
        m_lineColour = colour;
}

// When a field before the box fails, the controls keep following the value from before the click.
void CPlotParamsDialog::OnColourByLevel()
{
    // Takes in the box's new state, which decides whether the line colour button is available.
    // Other entries are read and checked along with it.
    UpdateData(true);
    EnableControls();
}

// Only the domain group's fields change; the members take them with the next exchange.
void CPlotParamsDialog::OnDefaultDomain()
{
    // The exchange can only show what the members hold, so the default domain is put there for a
    // moment and the real one restored. The members thus stay as they were until the next reading.
    // The z fields and their box belong to the same step and are filled from their own members.
    const PlotDomain shown = m_domain;
    m_domain = DefaultPlotDomain();
    CDataExchange fill(false, m_hooks);
    // Filling also renews the value remembered on each bound field, so the default domain will
    // read back in full.
    Exchange(&fill, ExchangeStep::DomainFields);
    m_domain = shown;
}

// As a click on "Color Por Nivel": the z bounds follow the box.
void CPlotParamsDialog::OnZTrimmed()
{
    // Ticking the box disables both z fields, and clearing it makes them available again with
    // their text intact.
    UpdateData(true);
    EnableControls();
}

// As a click on "Color Por Nivel".
void CPlotParamsDialog::OnFill()
{
    // The fill governs the lines box, the colour scale and the shading, and also the line colour
    // button when colour by level is on.
    UpdateData(true);
    EnableControls();
}

// Applies the rule of each row that has one; the other rows keep the state CreateControls gave
// them. Call it after an exchange, since the rules read members and not controls.
void CPlotParamsDialog::EnableControls()
{
    for (std::size_t row = 0; row < m_controls.size(); ++row) {
        if (kControlTable[row].enabled)
            m_controls[row].second->setEnabled(kControlTable[row].enabled(*this));
    }
}

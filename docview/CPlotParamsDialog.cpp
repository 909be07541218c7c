#include "docview/CPlotParamsDialog.h"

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

#include "expr/FormulaVocabulary.h"
#include "platform/DataExchange.h"
#include "platform/DialogUnits.h"
#include "platform/UiHooks.h"
#include "plot/CSurfacePlot.h"
#include "res/DialogTexts.h"
#include "settings/DecimalNumber.h"
#include "settings/PlotLimits.h"

namespace {

enum class ControlKind
{
    DefaultButton,
    Button,
    Static,
    Edit,
    CheckBox,
    RadioButton,
    GroupBox,
    DropDownList,
};

struct ControlTemplate
{
    int id; // -1: a static text without id
    ControlKind kind;
    const char* text;
    int x, y, width, height; // dialog units
    bool disabled;
};

constexpr int kDialogWidth = 291;
constexpr int kDialogHeight = 224;

// Template order is the tab order. Aceptar and Cancelar come first in it and stand at the bottom
// right, under every group.
const ControlTemplate kTemplate[] = {
    {CPlotParamsDialog::IDOK, ControlKind::DefaultButton, DialogTexts::kAccept, 176, 205, 50, 14, false},
    {CPlotParamsDialog::IDCANCEL, ControlKind::Button, DialogTexts::kCancel, 235, 205, 50, 14, false},
    {CPlotParamsDialog::IDC_FORMULA_CAPTION, ControlKind::Static, DialogTexts::kFormula, 7, 12, 34, 9, false},
    {CPlotParamsDialog::IDC_FORMULA, ControlKind::Edit, "", 42, 13, 241, 13, false},
    {CPlotParamsDialog::IDC_HIDDEN_LINES, ControlKind::CheckBox, DialogTexts::kHiddenLines, 8, 48, 65, 11, false},
    {CPlotParamsDialog::IDC_ROTATION_CAPTION, ControlKind::Static, DialogTexts::kRotation, 8, 30, 34, 10, false},
    {CPlotParamsDialog::IDC_INCLINATION_CAPTION, ControlKind::Static, DialogTexts::kInclination, 86, 30, 36, 12, false},
    {CPlotParamsDialog::IDC_ROTATION, ControlKind::Edit, "", 42, 30, 37, 11, false},
    {CPlotParamsDialog::IDC_INCLINATION, ControlKind::Edit, "", 127, 29, 32, 12, false},
    {CPlotParamsDialog::IDC_BACKGROUND_COLOUR, ControlKind::Button, DialogTexts::kBackgroundColour, 75, 61, 55, 12, false},
    {CPlotParamsDialog::IDC_LINE_COLOUR, ControlKind::Button, DialogTexts::kLineColour, 7, 61, 55, 12, true},
    {CPlotParamsDialog::IDC_COLOUR_BY_LEVEL, ControlKind::CheckBox, DialogTexts::kColourByLevel, 75, 49, 71, 9, false},
    {-1, ControlKind::Static, DialogTexts::kLabelPosition, 6, 79, 59, 10, false},
    {CPlotParamsDialog::IDC_TOP_LEFT, ControlKind::RadioButton, DialogTexts::kTopLeft, 73, 80, 76, 10, false},
    {CPlotParamsDialog::IDC_TOP_RIGHT, ControlKind::RadioButton, DialogTexts::kTopRight, 157, 80, 75, 11, false},
    {CPlotParamsDialog::IDC_BOTTOM_LEFT, ControlKind::RadioButton, DialogTexts::kBottomLeft, 73, 91, 65, 12, false},
    {CPlotParamsDialog::IDC_BOTTOM_RIGHT, ControlKind::RadioButton, DialogTexts::kBottomRight, 157, 91, 69, 12, false},
    // The domain group, below everything above and after it in the tab order.
    {CPlotParamsDialog::IDC_DOMAIN_GROUP, ControlKind::GroupBox, DialogTexts::kDomainGroup, 6, 108, 279, 59, false},
    {CPlotParamsDialog::IDC_X_FROM_CAPTION, ControlKind::Static, DialogTexts::kXFrom, 14, 123, 28, 9, false},
    {CPlotParamsDialog::IDC_X_FROM, ControlKind::Edit, "", 44, 121, 76, 12, false},
    {CPlotParamsDialog::IDC_X_TO_CAPTION, ControlKind::Static, DialogTexts::kXTo, 128, 123, 22, 9, false},
    {CPlotParamsDialog::IDC_X_TO, ControlKind::Edit, "", 152, 121, 76, 12, false},
    {CPlotParamsDialog::IDC_Y_FROM_CAPTION, ControlKind::Static, DialogTexts::kYFrom, 14, 138, 28, 9, false},
    {CPlotParamsDialog::IDC_Y_FROM, ControlKind::Edit, "", 44, 136, 76, 12, false},
    {CPlotParamsDialog::IDC_Y_TO_CAPTION, ControlKind::Static, DialogTexts::kYTo, 128, 138, 22, 9, false},
    {CPlotParamsDialog::IDC_Y_TO, ControlKind::Edit, "", 152, 136, 76, 12, false},
    {CPlotParamsDialog::IDC_MESH_CAPTION, ControlKind::Static, DialogTexts::kMesh, 14, 153, 28, 9, false},
    {CPlotParamsDialog::IDC_MESH_COLS, ControlKind::Edit, "", 44, 151, 30, 12, false},
    {CPlotParamsDialog::IDC_MESH_TIMES, ControlKind::Static, DialogTexts::kMeshTimes, 78, 153, 8, 9, false},
    {CPlotParamsDialog::IDC_MESH_ROWS, ControlKind::Edit, "", 90, 151, 30, 12, false},
    {CPlotParamsDialog::IDC_AXES, ControlKind::CheckBox, DialogTexts::kAxes, 132, 152, 50, 10, false},
    {CPlotParamsDialog::IDC_DEFAULT_DOMAIN, ControlKind::Button, DialogTexts::kDefaultDomain, 230, 150, 50, 14, false},
    // The drawing group, below the domain group and after it in the tab order.
    {CPlotParamsDialog::IDC_DRAWING_GROUP, ControlKind::GroupBox, DialogTexts::kDrawingGroup, 6, 171, 279, 28, false},
    {CPlotParamsDialog::IDC_FILL, ControlKind::CheckBox, DialogTexts::kFill, 14, 184, 50, 10, false},
    {CPlotParamsDialog::IDC_LINES, ControlKind::CheckBox, DialogTexts::kLines, 70, 184, 45, 10, true},
    {CPlotParamsDialog::IDC_COLOUR_SCALE_CAPTION, ControlKind::Static, DialogTexts::kColourScale, 128, 185, 24, 9, false},
    {CPlotParamsDialog::IDC_COLOUR_SCALE, ControlKind::DropDownList, "", 152, 182, 76, 13, true},
};

QWidget* MakeControl(const ControlTemplate& control, QWidget* parent)
{
    const QString text = QString::fromUtf8(control.text);
    switch (control.kind) {
    case ControlKind::DefaultButton:
    case ControlKind::Button: {
        auto* button = new QPushButton(text, parent);
        button->setDefault(control.kind == ControlKind::DefaultButton);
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
        radio->setFocusPolicy(Qt::ClickFocus); // not a tab stop
        return radio;
    }
    case ControlKind::GroupBox:
        // A frame with a caption behind the controls that follow it, which stay the dialog's own.
        return new QGroupBox(text, parent);
    case ControlKind::DropDownList: {
        auto* list = new QComboBox(parent);
        for (const char* entry : DialogTexts::kColourScales)
            list->addItem(QString::fromUtf8(entry));
        return list;
    }
    }
    return nullptr;
}

// A bound as the domain group shows it: at most 6 significant digits, as a person writes them, with
// a point; an exponent only for magnitudes that would otherwise need many zeros.
constexpr int kShownBoundDigits = 6;

// The double nearest value at kShownBoundDigits significant digits: what the field shows.
double ShownBound(double value)
{
    char text[64];
    const auto written =
        std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, kShownBoundDigits - 1);
    double shown = value;
    std::from_chars(text, written.ptr, shown);
    return shown;
}

QString BoundText(double value)
{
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
    QString text = typed.trimmed();
    if (QLocale().decimalPoint() == QStringLiteral(","))
        text.replace(QLatin1Char(','), QLatin1Char('.'));
    const QByteArray latin = text.toLatin1();
    return ReadDecimalNumber(std::string_view(latin.constData(), static_cast<std::size_t>(latin.size())), value)
           != DecimalReading::NoNumber;
}

// The value a field was filled with, which its shorter text stands for.
constexpr const char* kFilledBound = "quelt-filled-bound";

void DDX_Bound(CDataExchange* pDX, QLineEdit* edit, double& value)
{
    if (!pDX->Active())
        return;
    pDX->PrepareControl(edit);
    if (!pDX->m_bSaveAndValidate) {
        edit->setText(BoundText(value));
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
    value = filled.isValid() && read == ShownBound(filled.toDouble()) ? filled.toDouble() : read;
}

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

} // namespace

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

    connect(qobject_cast<QPushButton*>(GetDlgItem(IDOK)), &QPushButton::clicked, this, &CPlotParamsDialog::OnOK);
    connect(qobject_cast<QPushButton*>(GetDlgItem(IDCANCEL)), &QPushButton::clicked, this, &QDialog::reject);
    connect(qobject_cast<QPushButton*>(GetDlgItem(IDC_BACKGROUND_COLOUR)), &QPushButton::clicked, this,
            &CPlotParamsDialog::OnBackgroundColour);
    connect(qobject_cast<QPushButton*>(GetDlgItem(IDC_LINE_COLOUR)), &QPushButton::clicked, this,
            &CPlotParamsDialog::OnLineColour);
    connect(m_levelColourBox, &QAbstractButton::clicked, this, &CPlotParamsDialog::OnColourByLevel);
    connect(qobject_cast<QPushButton*>(GetDlgItem(IDC_DEFAULT_DOMAIN)), &QPushButton::clicked, this,
            &CPlotParamsDialog::OnDefaultDomain);
    connect(m_fillBox, &QAbstractButton::clicked, this, &CPlotParamsDialog::OnFill);
}

void CPlotParamsDialog::FromSettings(const PlotSettings& settings)
{
    m_given = settings;
    m_formula = QByteArray(settings.formula);
    m_inclination = settings.inclination;
    m_rotation = settings.rotation;
    m_background = settings.background;
    m_lineColour = settings.lineColour;
    m_hidden = settings.hidden;
    m_levelColour = settings.levelColour;
    m_axes = settings.axes ? 1 : 0;
    m_domain = settings.domain.value_or(DefaultPlotDomain());
    m_fill = settings.fill ? 1 : 0;
    m_lines = settings.lines ? 1 : 0;
    m_colourScale = static_cast<int>(settings.colourScale);
}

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
    if (m_domain != m_given.domain.value_or(DefaultPlotDomain())) {
        if (m_domain == DefaultPlotDomain())
            settings.domain.reset();
        else
            settings.domain = m_domain;
    }
    settings.fill = m_fill != 0;
    settings.lines = m_lines != 0;
    if (m_colourScale >= 0)
        settings.colourScale = static_cast<ColourScale>(m_colourScale);
    return settings;
}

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

void CPlotParamsDialog::CreateControls()
{
    const DialogUnits units(font());
    for (const ControlTemplate& control : kTemplate) {
        QWidget* widget = MakeControl(control, this);
        widget->setGeometry(units.MapDialogRect(control.x, control.y, control.width, control.height));
        widget->setEnabled(!control.disabled);
        m_controls.emplace_back(control.id, widget);
    }
    setFixedSize(units.MapDialogSize(kDialogWidth, kDialogHeight));

    m_formulaEdit = qobject_cast<QLineEdit*>(GetDlgItem(IDC_FORMULA));
    // What a formula can be written with, as plain text: each line a line of the tip.
    m_formulaEdit->setToolTip(QString::fromStdString(FormulaVocabulary("")).trimmed());
    m_inclinationEdit = qobject_cast<QLineEdit*>(GetDlgItem(IDC_INCLINATION));
    m_rotationEdit = qobject_cast<QLineEdit*>(GetDlgItem(IDC_ROTATION));
    m_hiddenBox = qobject_cast<QAbstractButton*>(GetDlgItem(IDC_HIDDEN_LINES));
    m_levelColourBox = qobject_cast<QAbstractButton*>(GetDlgItem(IDC_COLOUR_BY_LEVEL));
    m_lineColourButton = qobject_cast<QAbstractButton*>(GetDlgItem(IDC_LINE_COLOUR));
    for (int id = IDC_TOP_LEFT; id <= IDC_BOTTOM_RIGHT; ++id)
        m_cornerGroup.push_back(qobject_cast<QAbstractButton*>(GetDlgItem(id)));
    m_xFromEdit = qobject_cast<QLineEdit*>(GetDlgItem(IDC_X_FROM));
    m_xToEdit = qobject_cast<QLineEdit*>(GetDlgItem(IDC_X_TO));
    m_yFromEdit = qobject_cast<QLineEdit*>(GetDlgItem(IDC_Y_FROM));
    m_yToEdit = qobject_cast<QLineEdit*>(GetDlgItem(IDC_Y_TO));
    m_colsEdit = qobject_cast<QLineEdit*>(GetDlgItem(IDC_MESH_COLS));
    m_rowsEdit = qobject_cast<QLineEdit*>(GetDlgItem(IDC_MESH_ROWS));
    m_axesBox = qobject_cast<QAbstractButton*>(GetDlgItem(IDC_AXES));
    m_fillBox = qobject_cast<QAbstractButton*>(GetDlgItem(IDC_FILL));
    m_linesBox = qobject_cast<QAbstractButton*>(GetDlgItem(IDC_LINES));
    m_colourScaleList = qobject_cast<QComboBox*>(GetDlgItem(IDC_COLOUR_SCALE));
}

QWidget* CPlotParamsDialog::GetDlgItem(int id) const
{
    for (const auto& [controlId, widget] : m_controls) {
        if (controlId == id)
            return widget;
    }
    return nullptr;
}

int CPlotParamsDialog::DoModal()
{
    OnInitDialog();
    GetDlgItem(IDOK)->setFocus(Qt::OtherFocusReason); // the first tab stop, on every opening
    return m_hooks.ExecDialog(*this) == QDialog::Accepted ? IDOK : IDCANCEL;
}

bool CPlotParamsDialog::UpdateData(bool saveAndValidate)
{
    CDataExchange dx(saveAndValidate, m_hooks);
    DoDataExchange(&dx);
    return !dx.Failed();
}

void CPlotParamsDialog::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, m_formulaEdit, m_formula);
    DDV_MaxChars(pDX, m_formula, kMaxFormulaChars);
    DDX_Text(pDX, m_inclinationEdit, m_inclination);
    DDV_MinMaxInt(pDX, m_inclination, kInclinationRange.min, kInclinationRange.max);
    DDX_Text(pDX, m_rotationEdit, m_rotation);
    DDV_MinMaxInt(pDX, m_rotation, kRotationRange.min, kRotationRange.max);
    DDX_Check(pDX, m_hiddenBox, m_hidden);
    DDX_Check(pDX, m_levelColourBox, m_levelColour);
    DDX_Radio(pDX, m_cornerGroup, m_labelCorner);
    ExchangeDomain(pDX, m_domain);
    DDX_Check(pDX, m_axesBox, m_axes);
    DDX_Check(pDX, m_fillBox, m_fill);
    DDX_Check(pDX, m_linesBox, m_lines);
    DDX_CBIndex(pDX, m_colourScaleList, m_colourScale);
}

// Each field on its own first, in the order shown, then the domain as a whole, which can then only
// fail on a span; the focus goes to the field the message names.
void CPlotParamsDialog::ExchangeDomain(CDataExchange* pDX, PlotDomain& domain)
{
    DDX_Bound(pDX, m_xFromEdit, domain.xFrom);
    DDV_Bound(pDX, domain.xFrom);
    DDX_Bound(pDX, m_xToEdit, domain.xTo);
    DDV_Bound(pDX, domain.xTo);
    DDX_Bound(pDX, m_yFromEdit, domain.yFrom);
    DDV_Bound(pDX, domain.yFrom);
    DDX_Bound(pDX, m_yToEdit, domain.yTo);
    DDV_Bound(pDX, domain.yTo);
    DDX_Text(pDX, m_colsEdit, domain.cols);
    DDV_MinMaxInt(pDX, domain.cols, kMeshPointsMin, kMeshPointsMax);
    DDX_Text(pDX, m_rowsEdit, domain.rows);
    DDV_MinMaxInt(pDX, domain.rows, kMeshPointsMin, kMeshPointsMax);
    if (!pDX->Active() || !pDX->m_bSaveAndValidate)
        return;
    const PlotDomainFault fault = CheckPlotDomain(domain);
    if (fault == PlotDomainFault::None)
        return;
    switch (fault) {
    case PlotDomainFault::XFromRange: pDX->PrepareControl(m_xFromEdit); break;
    case PlotDomainFault::XToRange:
    case PlotDomainFault::XSpan: pDX->PrepareControl(m_xToEdit); break;
    case PlotDomainFault::YFromRange: pDX->PrepareControl(m_yFromEdit); break;
    case PlotDomainFault::YToRange:
    case PlotDomainFault::YSpan: pDX->PrepareControl(m_yToEdit); break;
    case PlotDomainFault::Cols: pDX->PrepareControl(m_colsEdit); break;
    case PlotDomainFault::Rows: pDX->PrepareControl(m_rowsEdit); break;
    case PlotDomainFault::None: break;
    }
    pDX->Fail(QString::fromStdString(DomainFaultText(fault)));
}

bool CPlotParamsDialog::OnInitDialog()
{
    UpdateData(false);
    // Every opening starts at "Superior Izquierda", whatever was chosen before.
    m_labelCorner = 0;
    UpdateData(false);
    UpdateData(true);
    EnableLineColourButton();
    EnableFillControls();
    return true;
}

void CPlotParamsDialog::OnOK()
{
    if (UpdateData(true))
        accept();
}

void CPlotParamsDialog::OnBackgroundColour()
{
    COLORREF colour = 0;
    if (m_hooks.ChooseColour(colour, this))
        m_background = colour;
}

void CPlotParamsDialog::OnLineColour()
{
    COLORREF colour = 0;
    if (m_hooks.ChooseColour(colour, this))
        m_lineColour = colour;
}

void CPlotParamsDialog::OnColourByLevel()
{
    UpdateData(true);
    EnableLineColourButton();
}

// Only the domain group's fields change; the members take them with the next exchange.
void CPlotParamsDialog::OnDefaultDomain()
{
    PlotDomain fixedGrid = DefaultPlotDomain();
    CDataExchange fill(false, m_hooks);
    ExchangeDomain(&fill, fixedGrid);
}

// As a click on "Color Por Nivel": when a field before the box fails, the controls keep following
// the value from before the click.
void CPlotParamsDialog::OnFill()
{
    UpdateData(true);
    EnableLineColourButton();
    EnableFillControls();
}

void CPlotParamsDialog::EnableLineColourButton()
{
    m_lineColourButton->setEnabled(m_levelColour == 0 || m_fill != 0);
}

void CPlotParamsDialog::EnableFillControls()
{
    m_linesBox->setEnabled(m_fill != 0);
    m_colourScaleList->setEnabled(m_fill != 0);
}

#include "docview/CPlotParamsDialog.h"

#include <QCheckBox>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "platform/DataExchange.h"
#include "platform/DialogUnits.h"
#include "platform/UiHooks.h"
#include "res/DialogTexts.h"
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
constexpr int kDialogHeight = 127;

// Template order is the tab order.
const ControlTemplate kTemplate[] = {
    {CPlotParamsDialog::IDOK, ControlKind::DefaultButton, DialogTexts::kAccept, 171, 110, 50, 14, false},
    {CPlotParamsDialog::IDCANCEL, ControlKind::Button, DialogTexts::kCancel, 230, 110, 50, 14, false},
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
    }
    return nullptr;
}

} // namespace

CPlotParamsDialog::CPlotParamsDialog(UiHooks& hooks, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                          | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_hooks(hooks)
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
    m_inclinationEdit = qobject_cast<QLineEdit*>(GetDlgItem(IDC_INCLINATION));
    m_rotationEdit = qobject_cast<QLineEdit*>(GetDlgItem(IDC_ROTATION));
    m_hiddenBox = qobject_cast<QAbstractButton*>(GetDlgItem(IDC_HIDDEN_LINES));
    m_levelColourBox = qobject_cast<QAbstractButton*>(GetDlgItem(IDC_COLOUR_BY_LEVEL));
    m_lineColourButton = qobject_cast<QAbstractButton*>(GetDlgItem(IDC_LINE_COLOUR));
    for (int id = IDC_TOP_LEFT; id <= IDC_BOTTOM_RIGHT; ++id)
        m_cornerGroup.push_back(qobject_cast<QAbstractButton*>(GetDlgItem(id)));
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
}

bool CPlotParamsDialog::OnInitDialog()
{
    UpdateData(false);
    // Every opening starts at "Superior Izquierda", whatever was chosen before.
    m_labelCorner = 0;
    UpdateData(false);
    UpdateData(true);
    EnableLineColourButton();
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

void CPlotParamsDialog::EnableLineColourButton()
{
    m_lineColourButton->setEnabled(m_levelColour == 0);
}

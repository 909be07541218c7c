#pragma once
// Dialog 134: the formula, the two angles, the switches, the colours and the label corner of
// one plot command, below them the domain and mesh, below those how the surface is drawn, and last
// the parameters, a row each (a row without a letter declares none). It
// checks no syntax and never touches the view.
//
// Each control is one row of one table, kControlTable in CPlotParamsDialog.cpp, in template order,
// which is the tab order: what it is, its text and place, what a click on it runs, when it is
// enabled, and the member it exchanges at which step. The controls, their signals, the enabling and
// the exchange are all made from it, so a new control is a new row (and its id, member and text).

#include <array>
#include <optional>
#include <vector>

#include <QByteArray>
#include <QDialog>
#include <QPoint>

#include "plot/PlotRequest.h"
#include "settings/COLORREF.h"
#include "settings/PlotSettings.h"

class CDataExchange;
class UiHooks;
class QAbstractButton;

class CPlotParamsDialog : public QDialog
{
    Q_OBJECT

public:
    enum ControlId
    {
        IDOK = 1,
        IDCANCEL = 2,
        IDC_FORMULA = 1013,
        IDC_FORMULA_CAPTION = 1014,
        IDC_HIDDEN_LINES = 1017,
        IDC_ROTATION_CAPTION = 1019,
        IDC_INCLINATION_CAPTION = 1020,
        IDC_ROTATION = 1021,
        IDC_INCLINATION = 1022,
        IDC_BACKGROUND_COLOUR = 1030,
        IDC_LINE_COLOUR = 1040,
        IDC_COLOUR_BY_LEVEL = 1041,
        IDC_TOP_LEFT = 1042,
        IDC_TOP_RIGHT = 1043,
        IDC_BOTTOM_LEFT = 1044,
        IDC_BOTTOM_RIGHT = 1045,
        IDC_DOMAIN_GROUP = 1050,
        IDC_X_FROM_CAPTION = 1051,
        IDC_X_FROM = 1052,
        IDC_X_TO_CAPTION = 1053,
        IDC_X_TO = 1054,
        IDC_Y_FROM_CAPTION = 1055,
        IDC_Y_FROM = 1056,
        IDC_Y_TO_CAPTION = 1057,
        IDC_Y_TO = 1058,
        IDC_MESH_CAPTION = 1059,
        IDC_MESH_COLS = 1060,
        IDC_MESH_TIMES = 1061,
        IDC_MESH_ROWS = 1062,
        IDC_DEFAULT_DOMAIN = 1063,
        IDC_AXES = 1064,
        IDC_Z_FROM_CAPTION = 1065,
        IDC_Z_FROM = 1066,
        IDC_Z_TO_CAPTION = 1067,
        IDC_Z_TO = 1068,
        IDC_Z_TRIMMED = 1069,
        IDC_DRAWING_GROUP = 1070,
        IDC_FILL = 1071,
        IDC_LINES = 1072,
        IDC_COLOUR_SCALE_CAPTION = 1073,
        IDC_COLOUR_SCALE = 1074,
        IDC_CONTOURS_CAPTION = 1075,
        IDC_CONTOURS = 1076,
        IDC_CONTOUR_LEVELS_CAPTION = 1077,
        IDC_CONTOUR_LEVELS = 1078,
        IDC_SHADE = 1079,
        IDC_PARAMETERS_GROUP = 1080,
        // Row i of the parameters: IDC_PARAMETER_LETTER + 4 i, then its value, least and greatest.
        IDC_PARAMETER_LETTER = 1081,
        IDC_PARAMETER_VALUE = 1082,
        IDC_PARAMETER_MIN = 1083,
        IDC_PARAMETER_MAX = 1084,
    };
    static constexpr int kParameterRowIds = 4;
    // The dialog runs, and shows its messages and choosers, through hooks.
    explicit CPlotParamsDialog(UiHooks& hooks, QWidget* parent = nullptr);

    // The one exchange between the members and a window's settings. FromSettings fills every member
    // but the label corner; ToSettings gives the members back as settings, and whatever the dialog
    // does not show as FromSettings had it. Settings without a domain show the fixed grid's; a domain
    // left as shown stays as it was (absent for the fixed grid), and one changed to the fixed grid's
    // values is the fixed grid again.
    void FromSettings(const PlotSettings& settings);
    PlotSettings ToSettings() const;
    // Where the label goes: the corner of the last exchange, or before any the repaint's corner.
    LabelCorner ChosenLabelCorner() const;

    // Fills the controls (OnInitDialog), then runs the dialog modally through the UI hooks: the first
    // time where its owner puts it, with "&Aceptar" focused; shown again, as it is only after its
    // formula was refused, where it was when it closed, with the cursor in the formula.
    // Returns IDOK or IDCANCEL.
    int DoModal();
    bool UpdateData(bool saveAndValidate = true);
    QWidget* GetDlgItem(int id) const;

    COLORREF m_background = 0;
    COLORREF m_lineColour = 0;
    QByteArray m_formula; // Windows-1252
    int m_inclination = 0;
    int m_rotation = 0;
    int m_hidden = 0;
    int m_levelColour = 0;
    int m_axes = 0;
    int m_labelCorner = -1; // 0 top left, 1 top right, 2 bottom left, 3 bottom right; -1 none chosen
    PlotDomain m_domain;    // as the domain group shows it: the fixed grid's until FromSettings
    int m_fill = 0;
    int m_lines = 1;
    int m_colourScale = 0; // the index of ColourScale
    int m_contours = 0;    // the index of ContourPlacement
    int m_contourLevels = 0;
    int m_shade = 0;
    // The parameters' rows as shown: a row whose letter is 0 declares no parameter.
    std::array<PlotParameter, kMaxParameters> m_parameterRows{};
    // The z range as the domain group shows it: each bound, and whether its field holds one (an empty
    // field is none), and "Recortar extremos".
    double m_zFrom = 0;
    double m_zTo = 0;
    bool m_zFromGiven = false;
    bool m_zToGiven = false;
    int m_zTrimmed = 0;

protected:
    void DoDataExchange(CDataExchange* pDX);
    bool OnInitDialog();
    void done(int result) override;

private slots:
    void OnOK();
    void OnBackgroundColour();
    void OnLineColour();
    void OnColourByLevel();
    void OnDefaultDomain();
    void OnFill();
    void OnZTrimmed();

private:
    enum class ControlKind
    {
        DefaultButton,
        Button,
        Static,
        Edit,
        CheckBox,
        RadioButton, // a run of them is one group, one stop in the tab order
        GroupBox,
        DropDownList,
    };
    // The exchange runs the steps in this order, which is not the template's: as the first dialog had
    // it, the formula, the inclination, the rotation, the two switches and the corner; then the
    // domain's fields, the domain as a whole, what comes after it, then the parameters' fields and the
    // parameters as a whole (the last step). Within a step,
    // template order.
    enum class ExchangeStep
    {
        None,
        Formula,
        Inclination,
        Rotation,
        Switches,
        Corner,
        DomainFields,
        Domain,
        AfterDomain,
        ParameterFields,
        Parameters,
    };
    struct DialogRect
    {
        int x, y, width, height; // dialog units
    };
    struct ControlRow
    {
        int id; // -1: a static text without id
        ControlKind kind;
        const char* text;
        DialogRect place;
        bool disabled; // in the template, until the dialog opens
        void (CPlotParamsDialog::*clicked)() = nullptr;
        // Once the dialog has opened, and after each click that reads the controls; null: always enabled.
        bool (*enabled)(const CPlotParamsDialog& dialog) = nullptr;
        ExchangeStep step = ExchangeStep::None;
        void (*exchange)(CPlotParamsDialog& dialog, CDataExchange* pDX, QWidget* control) = nullptr;
        // A drop-down list's entries.
        const char* const* entries = nullptr;
        int entryCount = 0;
    };
    static const ControlRow kControlTable[];

    static QWidget* MakeControl(const ControlRow& row, QWidget* parent);
    void CreateControls();
    // The rows of one step, in template order.
    void Exchange(CDataExchange* pDX, ExchangeStep step);
    void EnableControls();
    // The radio buttons of the group that starts at first.
    std::vector<QAbstractButton*> RadioGroup(const QWidget* first) const;
    // Tab reaches a group at its checked button, or at its first while none is checked, and the arrow
    // keys move within it.
    void TabStopOnCheckedRadio(const QWidget* first);
    void FailOnDomain(CDataExchange* pDX) const;
    // The rows with a letter, in order, as settings' parameters; index gets each one's row.
    PlotParameters DeclaredParameters(std::array<int, kMaxParameters>* rows = nullptr) const;
    void FailOnParameters(CDataExchange* pDX) const;
    void FailOnZRange(CDataExchange* pDX) const;
    PlotZRange ShownZRange() const;

    UiHooks& m_hooks;
    PlotSettings m_given; // what FromSettings had, for what the dialog does not show
    std::vector<std::pair<int, QWidget*>> m_controls; // a control for each row of the table, in its order
    std::optional<QPoint> m_closedAt;                 // where the dialog's frame was when it last closed
};

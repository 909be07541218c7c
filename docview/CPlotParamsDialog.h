#pragma once
// Dialog 134: the formula, the two angles, the switches, the colours and the label corner of
// one plot command. It checks no syntax and never touches the view.

#include <vector>

#include <QByteArray>
#include <QDialog>

#include "plot/PlotPicture.h"
#include "settings/COLORREF.h"
#include "settings/PlotSettings.h"

class CDataExchange;
class UiHooks;
class QAbstractButton;
class QLineEdit;

// The dialog's members: the values one plot command exchanges with the dialog. A plot drawn
// without the dialog needs only these, so a repaint builds no widgets.
struct PlotParams
{
    COLORREF m_background = 0; // the caller fills both colours
    COLORREF m_lineColour = 0;
    QByteArray m_formula;      // Windows-1252
    int m_inclination = 0;
    int m_rotation = 0;
    int m_hidden = 0;
    int m_levelColour = 0;
    int m_labelCorner = -1; // 0 top left, 1 top right, 2 bottom left, 3 bottom right; -1 before the dialog ran

    // Where the label goes: the chosen corner, or the bottom right for any other value (a redraw).
    LabelCorner ChosenLabelCorner() const;
};

class CPlotParamsDialog : public QDialog, public PlotParams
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
    };
    static constexpr int kMinAngle = 0;
    static constexpr int kMaxAngle = 90;

    // The dialog runs, and shows its messages and choosers, through hooks.
    explicit CPlotParamsDialog(UiHooks& hooks, QWidget* parent = nullptr);
    CPlotParamsDialog(const PlotParams& params, UiHooks& hooks, QWidget* parent = nullptr);

    // Fills the controls (OnInitDialog), then runs the dialog modally through the UI hooks.
    // Returns IDOK or IDCANCEL.
    int DoModal();
    bool UpdateData(bool saveAndValidate = true);
    QWidget* GetDlgItem(int id) const;

protected:
    void DoDataExchange(CDataExchange* pDX);
    bool OnInitDialog();

private slots:
    void OnOK();
    void OnBackgroundColour();
    void OnLineColour();
    void OnColourByLevel();

private:
    void CreateControls();
    void EnableLineColourButton();

    UiHooks& m_hooks;
    std::vector<std::pair<int, QWidget*>> m_controls; // in template order, which is the tab order
    QLineEdit* m_formulaEdit = nullptr;
    QLineEdit* m_inclinationEdit = nullptr;
    QLineEdit* m_rotationEdit = nullptr;
    QAbstractButton* m_hiddenBox = nullptr;
    QAbstractButton* m_levelColourBox = nullptr;
    QAbstractButton* m_lineColourButton = nullptr;
    std::vector<QAbstractButton*> m_cornerGroup;
};

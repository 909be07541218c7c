#pragma once
// Shared by the document/view tests: working dialog 134 from a script.

#include <QAbstractButton>
#include <QLineEdit>
#include <QString>

#include "docview/CPlotParamsDialog.h"
#include "tests/support/ScriptedUiHooks.h"

namespace DocviewTest {

inline CPlotParamsDialog& Plot(QDialog& dialog)
{
    return static_cast<CPlotParamsDialog&>(dialog);
}

inline QLineEdit* Edit(QDialog& dialog, int id)
{
    return qobject_cast<QLineEdit*>(Plot(dialog).GetDlgItem(id));
}

inline QAbstractButton* Button(QDialog& dialog, int id)
{
    return qobject_cast<QAbstractButton*>(Plot(dialog).GetDlgItem(id));
}

inline void Click(QDialog& dialog, int id)
{
    Button(dialog, id)->click();
}

// What the user types into one showing of the dialog; a null text leaves the control alone.
struct Entries
{
    QString formula;
    QString inclination;
    QString rotation;
    int corner = -1; // 0..3: click that radio button
    int button = CPlotParamsDialog::IDOK;
};

inline ScriptedUiHooks::DialogStep Enter(const Entries& entries)
{
    return [entries](QDialog& dialog) {
        if (!entries.formula.isNull())
            Edit(dialog, CPlotParamsDialog::IDC_FORMULA)->setText(entries.formula);
        if (!entries.inclination.isNull())
            Edit(dialog, CPlotParamsDialog::IDC_INCLINATION)->setText(entries.inclination);
        if (!entries.rotation.isNull())
            Edit(dialog, CPlotParamsDialog::IDC_ROTATION)->setText(entries.rotation);
        if (entries.corner >= 0)
            Click(dialog, CPlotParamsDialog::IDC_TOP_LEFT + entries.corner);
        Click(dialog, entries.button);
    };
}

inline ScriptedUiHooks::DialogStep Press(int button)
{
    return [button](QDialog& dialog) { Click(dialog, button); };
}

// A formula the check refuses, typed with inclination 10 and rotation 80, then "&Cancelar": the
// window draws its own settings, with the label at the top left.
inline void CancelAfterRejectedEntry(ScriptedUiHooks& hooks)
{
    hooks.dialogSteps.push_back(Enter({"5*/3", "10", "80", -1, CPlotParamsDialog::IDOK}));
    hooks.dialogSteps.push_back(Press(CPlotParamsDialog::IDCANCEL));
}

} // namespace DocviewTest

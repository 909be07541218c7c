#pragma once
// Dialog data exchange: fills a dialog's controls from its members, or reads them back with
// validation. The first failing item shows its message, takes the focus and ends the exchange;
// every later item is then left alone.

#include <vector>

#include <QByteArray>

class QAbstractButton;
class QComboBox;
class QLineEdit;
class QWidget;
class UiHooks;

class CDataExchange
{
public:
    // Failures are shown through hooks.
    CDataExchange(bool saveAndValidate, UiHooks& hooks)
        : m_bSaveAndValidate(saveAndValidate), m_hooks(hooks)
    {
    }

    const bool m_bSaveAndValidate;

    bool Failed() const { return m_failed; }
    bool Active() const { return !m_failed; }
    QWidget* LastControl() const { return m_lastControl; }
    void PrepareControl(QWidget* control) { m_lastControl = control; }
    // Shows the message and moves the focus to the last control exchanged.
    void Fail(const char* message);
    void Fail(const QString& message);

private:
    UiHooks& m_hooks;
    bool m_failed = false;
    QWidget* m_lastControl = nullptr;
};

// 8-bit (Windows-1252) text.
void DDX_Text(CDataExchange* pDX, QLineEdit* edit, QByteArray& value);
// A whole decimal number (ParseWholeNumber), with blanks around it.
void DDX_Text(CDataExchange* pDX, QLineEdit* edit, int& value);
// A decimal number (ReadDecimalNumber), with blanks around it, and with a comma for its point where
// the user's locale writes one; shown in its shortest form, with a point.
void DDX_Text(CDataExchange* pDX, QLineEdit* edit, double& value);
// Also limits the edit exchanged just before to maxChars when the controls are filled.
void DDV_MaxChars(CDataExchange* pDX, const QByteArray& value, int maxChars);
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minValue, int maxValue);
void DDV_MinMaxDouble(CDataExchange* pDX, double value, double minValue, double maxValue);
void DDX_Check(CDataExchange* pDX, QAbstractButton* box, int& value);
// The index of the chosen entry of a list, -1 for none.
void DDX_CBIndex(CDataExchange* pDX, QComboBox* list, int& value);
// Index of the checked button in the group, -1 when none is.
void DDX_Radio(CDataExchange* pDX, const std::vector<QAbstractButton*>& group, int& value);

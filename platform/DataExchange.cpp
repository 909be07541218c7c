#include "platform/DataExchange.h"

#include <limits>

#include <QAbstractButton>
#include <QLineEdit>

#include "platform/Cp1252Text.h"
#include "platform/UiHooks.h"
#include "res/DialogTexts.h"

void CDataExchange::Fail(const char* message)
{
    Fail(QString::fromUtf8(message));
}

void CDataExchange::Fail(const QString& message)
{
    m_failed = true;
    m_hooks.MessageBox(message);
    if (!m_lastControl)
        return;
    m_lastControl->setFocus(Qt::OtherFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(m_lastControl))
        edit->selectAll();
}

void DDX_Text(CDataExchange* pDX, QLineEdit* edit, QByteArray& value)
{
    if (!pDX->Active())
        return;
    pDX->PrepareControl(edit);
    if (pDX->m_bSaveAndValidate)
        value = ToCp1252(edit->text());
    else
        edit->setText(FromCp1252(value));
}

void DDX_Text(CDataExchange* pDX, QLineEdit* edit, int& value)
{
    if (!pDX->Active())
        return;
    pDX->PrepareControl(edit);
    if (!pDX->m_bSaveAndValidate) {
        edit->setText(QString::number(value));
        return;
    }
    int parsed = 0;
    if (!ParseWholeNumber(edit->text(), parsed)) {
        pDX->Fail(DialogTexts::kParseInt);
        return;
    }
    value = parsed;
}

void DDV_MaxChars(CDataExchange* pDX, const QByteArray& value, int maxChars)
{
    if (!pDX->Active())
        return;
    if (!pDX->m_bSaveAndValidate) {
        if (auto* edit = qobject_cast<QLineEdit*>(pDX->LastControl()))
            edit->setMaxLength(maxChars);
        return;
    }
    if (value.size() > maxChars)
        pDX->Fail(QString::fromUtf8(DialogTexts::kParseStringSize).arg(maxChars));
}

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minValue, int maxValue)
{
    if (!pDX->Active() || !pDX->m_bSaveAndValidate)
        return;
    if (value < minValue || value > maxValue)
        pDX->Fail(QString::fromUtf8(DialogTexts::kParseIntRange).arg(minValue).arg(maxValue));
}

void DDX_Check(CDataExchange* pDX, QAbstractButton* box, int& value)
{
    if (!pDX->Active())
        return;
    pDX->PrepareControl(box);
    if (pDX->m_bSaveAndValidate)
        value = box->isChecked() ? 1 : 0;
    else
        box->setChecked(value != 0);
}

void DDX_Radio(CDataExchange* pDX, const std::vector<QAbstractButton*>& group, int& value)
{
    if (!pDX->Active() || group.empty())
        return;
    pDX->PrepareControl(group.front());
    if (pDX->m_bSaveAndValidate) {
        value = -1;
        for (std::size_t i = 0; i < group.size(); ++i) {
            if (group[i]->isChecked()) {
                value = static_cast<int>(i);
                break;
            }
        }
        return;
    }
    // An exclusive group refuses to clear its checked button; -1 must leave none checked.
    for (std::size_t i = 0; i < group.size(); ++i) {
        QAbstractButton* button = group[i];
        const bool exclusive = button->autoExclusive();
        button->setAutoExclusive(false);
        button->setChecked(static_cast<int>(i) == value);
        button->setAutoExclusive(exclusive);
    }
}

bool ParseWholeNumber(const QString& text, int& value)
{
    const QString trimmed = text.trimmed();
    int position = 0;
    bool negative = false;
    if (position < trimmed.size() && (trimmed[position] == QLatin1Char('+') || trimmed[position] == QLatin1Char('-'))) {
        negative = trimmed[position] == QLatin1Char('-');
        ++position;
    }
    if (position == trimmed.size())
        return false;
    long long magnitude = 0;
    const long long limit = negative ? -static_cast<long long>(std::numeric_limits<int>::min())
                                     : std::numeric_limits<int>::max();
    for (; position < trimmed.size(); ++position) {
        const QChar c = trimmed[position];
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
        magnitude = magnitude * 10 + (c.unicode() - u'0');
        if (magnitude > limit)
            return false;
    }
    value = static_cast<int>(negative ? -magnitude : magnitude);
    return true;
}

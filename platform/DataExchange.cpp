/*
 * Moves values between a dialog's controls and its members, in the direction m_bSaveAndValidate
 * sets for the whole exchange. Each DDX function first registers its control through
 * PrepareControl, so that a failure there or in the DDV check after it can send the focus back to
 * it. A DDV call therefore belongs directly after the DDX call for the same value. Fail clears
 * Active(), which every function here tests before it does anything.
 */
#include "platform/DataExchange.h"

#include <charconv>

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>

#include "platform/Cp1252Text.h"
#include "platform/UiHooks.h"
#include "res/DialogTexts.h"
#include "settings/DecimalNumber.h"
#include "settings/WholeNumber.h"

namespace {

// The shortest text that reads back as value, with a point.
QString DecimalText(double value)
{
    // 64 characters hold the shortest form of any double, so the error code needs no check.
    // to_chars ignores the locale, hence the point.
    char text[64];
    const auto written = std::to_chars(text, text + sizeof text, value);
    return QString::fromLatin1(text, static_cast<int>(written.ptr - text));
}

} // namespace

void CDataExchange::Fail(const char* message)
{
    Fail(QString::fromUtf8(message));
}

void CDataExchange::Fail(const QString& message)
{
    m_failed = true;
    m_hooks.MessageBox(message);
    // A check that fails before any control was prepared still shows its message, but has nowhere
    // to put the focus.
    if (!m_lastControl)
        return;
    m_lastControl->setFocus(Qt::OtherFocusReason);
    // With the whole text selected, the next key typed replaces the refused entry.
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
    // Blanks around the number are the edit's, not part of it; the number itself is read by the
    // one rule for whole numbers. A character beyond Latin-1 makes it no number.
    int parsed = 0;
    if (!ParseWholeNumber(edit->text().trimmed().toLatin1().toStdString(), parsed)) {
        pDX->Fail(DialogTexts::kParseInt);
        return;
    }
    // Reached only after a successful parse, so a refused entry leaves the member as it was.
    value = parsed;
}

void DDX_Text(CDataExchange* pDX, QLineEdit* edit, double& value)
{
    if (!pDX->Active())
        return;
    pDX->PrepareControl(edit);
    if (!pDX->m_bSaveAndValidate) {
        edit->setText(DecimalText(value));
        return;
    }
    QString text = edit->text().trimmed();
    // "3,5" becomes "3.5" only where the locale writes a comma; elsewhere the comma reaches the
    // reader unchanged.
    if (QLocale().decimalPoint() == QStringLiteral(","))
        text.replace(QLatin1Char(','), QLatin1Char('.'));
    double read = 0;
    if (ReadDecimalNumber(text.toLatin1().toStdString(), read) == DecimalReading::NoNumber) {
        pDX->Fail(DialogTexts::kParseReal);
        return;
    }
    value = read;
}

void DDV_MaxChars(CDataExchange* pDX, const QByteArray& value, int maxChars)
{
    if (!pDX->Active())
        return;
    // The limit goes to whichever edit was prepared last; a last control of another type is left
    // alone.
    if (!pDX->m_bSaveAndValidate) {
        if (auto* edit = qobject_cast<QLineEdit*>(pDX->LastControl()))
            edit->setMaxLength(maxChars);
        return;
    }
    // The size counts bytes, which equals characters here because ToCp1252 gives one byte for
    // each.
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

void DDV_MinMaxDouble(CDataExchange* pDX, double value, double minValue, double maxValue)
{
    if (!pDX->Active() || !pDX->m_bSaveAndValidate)
        return;
    // Written as a negated "inside" test so that NaN, for which every comparison is false, is
    // refused too. Both limits are allowed values.
    if (!(value >= minValue && value <= maxValue))
        pDX->Fail(QString::fromUtf8(DialogTexts::kParseRealRange).arg(DecimalText(minValue), DecimalText(maxValue)));
}

void DDX_Check(CDataExchange* pDX, QAbstractButton* box, int& value)
{
    if (!pDX->Active())
        return;
    pDX->PrepareControl(box);
    // Filling treats any value but 0 as checked, yet reading gives only 0 or 1: a member holding 5
    // comes back as 1.
    if (pDX->m_bSaveAndValidate)
        value = box->isChecked() ? 1 : 0;
    else
        box->setChecked(value != 0);
}

void DDX_CBIndex(CDataExchange* pDX, QComboBox* list, int& value)
{
    if (!pDX->Active())
        return;
    pDX->PrepareControl(list);
    // An index the list does not have selects nothing: with three entries, 3 becomes -1.
    if (pDX->m_bSaveAndValidate)
        value = list->currentIndex();
    else
        list->setCurrentIndex(value >= 0 && value < list->count() ? value : -1);
}

void DDX_Radio(CDataExchange* pDX, const std::vector<QAbstractButton*>& group, int& value)
{
    if (!pDX->Active() || group.empty())
        return;
    // The first button stands for the group. The empty test above must come first, as front()
    // needs an element.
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
        // Each button's own setting is remembered and put back, so the group is exclusive again
        // for the user's clicks.
        const bool exclusive = button->autoExclusive();
        button->setAutoExclusive(false);
        button->setChecked(static_cast<int>(i) == value);
        button->setAutoExclusive(exclusive);
    }
}

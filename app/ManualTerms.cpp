// quelt-manual-terms: prints, one a line, every name a user meets in the plot dialog (its groups and
// controls) and in the menus, as the window shows them, without "&" or shortcut; quelt(1) must name
// each, and the install's check holds it to that. Made from the dialog and the menus themselves, so
// a new control or item is on the list the moment it exists.

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QStringList>
#include <algorithm>
#include <cstdio>

#include "docview/CPlotParamsDialog.h"
#include "platform/UiHooks.h"
#include "res/Menus.h"
#include "res/Resource.h"

namespace {

// "&Abrir...\tCtrl+A" as the user reads it: "Abrir...".
QString Shown(QString text)
{
    text = text.section(QLatin1Char('\t'), 0, 0);
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text.trimmed();
}

void Add(QStringList& terms, const QString& text)
{
    const QString term = Shown(text);
    // A sign such as the mesh's "×" names nothing.
    const bool word = std::any_of(term.begin(), term.end(), [](QChar c) { return c.isLetter(); });
    if (word && !terms.contains(term))
        terms << term;
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QStringList terms;

    QtUiHooks hooks;
    CPlotParamsDialog dialog(hooks);
    for (const QWidget* control : dialog.findChildren<QWidget*>()) {
        if (const auto* group = qobject_cast<const QGroupBox*>(control))
            Add(terms, group->title());
        else if (const auto* button = qobject_cast<const QAbstractButton*>(control))
            Add(terms, button->text());
        else if (const auto* label = qobject_cast<const QLabel*>(control))
            Add(terms, label->text());
    }
    for (const int menu : {IDR_MAINFRAME, IDR_MYQUELTYPE}) {
        for (const PopupResource& popup : LoadMenuResource(menu)) {
            Add(terms, QString::fromStdString(popup.title));
            for (const MenuItemResource& item : popup.items) {
                // The recent files' place holds the files' names, never its own text.
                if (item.command != ID_SEPARATOR && item.command != ID_FILE_MRU_FILE1)
                    Add(terms, QString::fromStdString(item.text));
            }
        }
    }
    const QByteArray out = terms.join(QLatin1Char('\n')).toUtf8() + '\n';
    return std::fwrite(out.constData(), 1, static_cast<std::size_t>(out.size()), stdout) == std::size_t(out.size()) ? 0
                                                                                                                   : 1;
}

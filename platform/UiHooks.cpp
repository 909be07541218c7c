#include "platform/UiHooks.h"

#include <QColorDialog>
#include <QDialog>
#include <QMessageBox>
#include <QStringList>

#include "platform/FileChooser.h"
#include "platform/StringResources.h"
#include "res/Resource.h"

int QtUiHooks::ExecDialog(QDialog& dialog) { return dialog.exec(); }

void QtUiHooks::MessageBox(const QString& text)
{
    QMessageBox box(QMessageBox::Warning, StringTable::Load(AFX_IDS_APP_TITLE), text, QMessageBox::Ok, Owner());
    box.exec();
}

QString QtUiHooks::ChooseFile(const FileChooserRequest& request)
{
    FileChooser dialog(request, Owner());
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    if (request.chosenFilter)
        *request.chosenFilter = dialog.ChosenFilter();
    return dialog.Chosen();
}

bool QtUiHooks::ChooseColour(COLORREF& colour, QWidget* opener)
{
    const QColor chosen = QColorDialog::getColor(QColor(0, 0, 0), opener ? opener : Owner());
    if (!chosen.isValid())
        return false;
    colour = RGB(chosen.red(), chosen.green(), chosen.blue());
    return true;
}

QString QtFileFilter(const QString& frameworkFilter)
{
    const QStringList fields = frameworkFilter.split(QLatin1Char('|'));
    QStringList filters;
    for (int i = 0; i + 1 < fields.size(); i += 2) {
        const QString name = fields[i].trimmed();
        const QString patterns = fields[i + 1].trimmed();
        if (name.isEmpty())
            continue;
        filters << (name.contains(QLatin1Char('(')) ? name
                                                    : name + QStringLiteral(" (") + patterns + QLatin1Char(')'));
    }
    return filters.join(QStringLiteral(";;"));
}

#include "platform/UiHooks.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QMessageBox>
#include <QStringList>
#include <algorithm>
#include <cstdio>

#include "platform/FileChooser.h"
#include "platform/StringResources.h"
#include "res/Messages.h"
#include "res/Resource.h"
#include "res/ShellTexts.h"

namespace {

// The platforms that draw into memory only, which nobody sees or answers.
bool PlatformWithoutDisplay()
{
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
}

bool AnyWindowShown()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.cbegin(), windows.cend(), [](const QWidget* window) { return window->isVisible(); });
}

} // namespace

int QtUiHooks::ExecDialog(QDialog& dialog) { return dialog.exec(); }

void QtUiHooks::MessageBox(const QString& text)
{
    // Printing from the command line, or a file that fails to open at start-up, shows no window: on
    // a platform without a display the box would wait for ever. The run goes on to its failure.
    if (PlatformWithoutDisplay() && !AnyWindowShown()) {
        const QByteArray line = QString::fromUtf8(ShellTexts::kMessageOnStandardError).arg(text).toUtf8() + '\n';
        std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), stderr);
        std::fflush(stderr);
        return;
    }
    QMessageBox box(QMessageBox::Warning, StringTable::Load(AFX_IDS_APP_TITLE), text, QMessageBox::Ok, Owner());
    box.exec();
}

bool QtUiHooks::AskYesNo(const QString& text)
{
    // As a message: with nobody to answer, the answer is no.
    if (PlatformWithoutDisplay() && !AnyWindowShown())
        return false;
    QMessageBox box(QMessageBox::Question, StringTable::Load(AFX_IDS_APP_TITLE), text,
                    QMessageBox::Yes | QMessageBox::No, Owner());
    box.setDefaultButton(QMessageBox::No);
    box.button(QMessageBox::Yes)->setText(QString::fromUtf8(Messages::kYes));
    box.button(QMessageBox::No)->setText(QString::fromUtf8(Messages::kNo));
    return box.exec() == QMessageBox::Yes;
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

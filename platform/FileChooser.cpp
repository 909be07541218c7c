#include "platform/FileChooser.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>

#include "res/ShellTexts.h"

FileChooser::FileChooser(const FileChooserRequest& request, QWidget* owner)
    : QFileDialog(owner, request.title, QString(), QtFileFilter(request.filter)), m_request(request)
{
    if (request.save) {
        setAcceptMode(QFileDialog::AcceptSave);
        setFileMode(QFileDialog::AnyFile);
        // A typed name is this chooser's own to read (accept), and so is the question about the
        // file it stands for; Qt's question is left to a chooser of the system's own.
        setOption(QFileDialog::DontConfirmOverwrite, !request.confirmReplace);
    } else {
        setAcceptMode(QFileDialog::AcceptOpen);
        setFileMode(QFileDialog::ExistingFile);
    }
}

QString FileChooser::Chosen() const
{
    if (!m_chosen.isEmpty())
        return m_chosen;
    const QStringList files = selectedFiles();
    return files.isEmpty() ? QString() : files.constFirst();
}

int FileChooser::ChosenFilter() const { return qMax(0, static_cast<int>(nameFilters().indexOf(selectedNameFilter()))); }

// The name field's text as a path: from the folder showing unless it is a whole path of its own.
QString FileChooser::TypedPath() const
{
    const auto* field = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    const QString typed = field ? field->text() : QString();
    if (typed.isEmpty())
        return QString();
    if (typed == QLatin1String("~") || typed.startsWith(QLatin1String("~/")))
        return QDir::homePath() + typed.mid(1);
    return QDir::isAbsolutePath(typed) ? typed : directory().absoluteFilePath(typed);
}

void FileChooser::accept()
{
    const QString typed = m_request.save ? TypedPath() : QString();
    // An open chooser, an empty field or a folder (which the chooser opens) go Qt's own way.
    if (typed.isEmpty() || QFileInfo(typed).isDir()) {
        QFileDialog::accept();
        return;
    }
    const QString target = m_request.target ? m_request.target(typed, ChosenFilter()) : typed;
    if (m_request.confirmReplace && QFileInfo::exists(target)) {
        QMessageBox question(QMessageBox::Warning, windowTitle(),
                             QString::fromUtf8(ShellTexts::kReplaceQuestion).arg(QFileInfo(target).fileName()),
                             QMessageBox::Yes | QMessageBox::No, this);
        question.setDefaultButton(QMessageBox::No);
        if (question.exec() != QMessageBox::Yes)
            return;
    }
    m_chosen = target;
    QDialog::accept();
}

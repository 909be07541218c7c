/*
 * Requests that need a reply take it from the front of a queue the test fills beforehand, and an
 * empty queue means cancel or no. Message boxes need no reply, so they are only logged and passed
 * to an optional callback.
 */
#include "tests/support/ScriptedUiHooks.h"

#include <QDialog>

int ScriptedUiHooks::ExecDialog(QDialog& dialog)
{
    if (dialogSteps.empty()) {
        ++unscriptedDialogs;
        return QDialog::Rejected;
    }
    // Taken off the queue before it runs, so a step that opens another dialog gets the next step,
    // not itself.
    DialogStep step = std::move(dialogSteps.front());
    dialogSteps.pop_front();

    bool finished = false;
    int result = QDialog::Rejected;
    const QMetaObject::Connection connection =
        QObject::connect(&dialog, &QDialog::finished, [&](int code) {
            finished = true;
            result = code;
        });
    dialog.show();
    step(dialog);
    // The handler writes to locals of this call, so it must not outlive them.
    QObject::disconnect(connection);
    if (!finished) {
        ++unfinishedDialogs;
        dialog.hide();
    }
    return result;
}

void ScriptedUiHooks::MessageBox(const QString& text)
{
    messages << text;
    if (whileMessage)
        whileMessage(text);
}

bool ScriptedUiHooks::AskYesNo(const QString& text)
{
    questions << text;
    if (yesNoAnswers.empty())
        return false;
    const bool answer = yesNoAnswers.front();
    yesNoAnswers.pop_front();
    return answer;
}

QString ScriptedUiHooks::ChooseFile(const FileChooserRequest& request)
{
    fileRequests << request;
    if (fileAnswers.empty())
        return QString();
    QString answer = fileAnswers.front();
    fileAnswers.pop_front();
    // A cancelled chooser uses up a filter answer too: with filters 1 and 2 queued, a cancel and
    // then a file give that file filter 2.
    int filter = 0;
    if (!filterAnswers.empty()) {
        filter = filterAnswers.front();
        filterAnswers.pop_front();
    }
    if (request.chosenFilter && !answer.isEmpty())
        *request.chosenFilter = filter;
    return answer;
}

bool ScriptedUiHooks::ChooseColour(COLORREF& colour, QWidget*)
{
    ++colourRequests;
    if (colourAnswers.empty())
        return false;
    const std::optional<COLORREF> answer = colourAnswers.front();
    colourAnswers.pop_front();
    if (!answer)
        return false;
    colour = *answer;
    return true;
}

#pragma once
// Hooks that answer every modal moment from a script, for tests: nothing waits for a person.

#include <deque>
#include <functional>
#include <optional>

#include <QList>
#include <QStringList>

#include "platform/UiHooks.h"

class ScriptedUiHooks : public UiHooks
{
public:
    // Each showing of a dialog runs the next step while the dialog is open. The step works the
    // controls (and may click a button that closes it); a dialog still open afterwards counts
    // as cancelled and is recorded in unfinishedDialogs.
    using DialogStep = std::function<void(QDialog&)>;

    ScriptedUiHooks() = default;
    ScriptedUiHooks(const ScriptedUiHooks&) = delete;
    ScriptedUiHooks& operator=(const ScriptedUiHooks&) = delete;

    std::deque<DialogStep> dialogSteps;
    int unscriptedDialogs = 0; // dialogs shown after the steps ran out (cancelled at once)
    int unfinishedDialogs = 0;

    QStringList messages;                              // every message box, in order
    std::function<void(const QString&)> whileMessage; // runs while a message box is open

    QStringList questions;    // every yes-or-no question, in order
    std::deque<bool> yesNoAnswers; // no when none is left

    std::deque<QString> fileAnswers; // an empty answer cancels the chooser
    std::deque<int> filterAnswers;   // the filter showing with each answer; the first one when none is left
    QList<FileChooserRequest> fileRequests;

    std::deque<std::optional<COLORREF>> colourAnswers; // nullopt cancels the chooser
    int colourRequests = 0;

    int ExecDialog(QDialog& dialog) override;
    void MessageBox(const QString& text) override;
    bool AskYesNo(const QString& text) override;
    QString ChooseFile(const FileChooserRequest& request) override;
    bool ChooseColour(COLORREF& colour, QWidget* opener) override;
};

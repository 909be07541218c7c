#pragma once
// The modal moments of the user interface (a dialog, a message box, a file or colour chooser)
// pass through one object handed down from the application, so tests can answer them without a person.

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

#include "settings/COLORREF.h"

class QDialog;

struct FileChooserRequest
{
    bool save = false;
    QString title;
    QString filter;           // the framework's form: "Name (*.ext) | *.ext||"
    QString defaultExtension; // ".ecu", or empty; the caller adds it to a chosen name without one
    // When set, receives the index of the filter that was showing when a name was chosen.
    int* chosenFilter = nullptr;
    // Save choosers: the file a chosen name stands for, given the filter showing (none: the name
    // itself), and whether replacing an existing one is asked about first.
    std::function<QString(const QString& chosen, int filter)> target;
    bool confirmReplace = false;
};

class UiHooks
{
public:
    virtual ~UiHooks() = default;

    // Runs the dialog modally; returns QDialog::Accepted or QDialog::Rejected.
    virtual int ExecDialog(QDialog& dialog) = 0;
    // A message with one OK button and the warning icon, captioned with the program's title.
    virtual void MessageBox(const QString& text) = 0;
    // A question with "Sí" and "No" buttons, "No" the default, captioned as a message is; true for "Sí".
    virtual bool AskYesNo(const QString& text) = 0;
    // The chosen path, or an empty string when the chooser was cancelled. A name typed into a save
    // chooser is taken as typed, quotes and all; the answer is the request's target for it.
    virtual QString ChooseFile(const FileChooserRequest& request) = 0;
    // The colour chooser opens on black, owned by opener (the main window when null); returns false
    // when it was cancelled.
    virtual bool ChooseColour(COLORREF& colour, QWidget* opener) = 0;

    // The main window: it owns the dialogs, message boxes and choosers, which open centred over it.
    void SetOwner(QWidget* owner) { m_owner = owner; }
    QWidget* Owner() const { return m_owner; }

private:
    QPointer<QWidget> m_owner;
};

// Qt's own dialogs and message boxes. On a platform without a display (offscreen, minimal), while
// no window is on show, a message goes to standard error instead of a box nobody could answer.
class QtUiHooks : public UiHooks
{
public:
    int ExecDialog(QDialog& dialog) override;
    void MessageBox(const QString& text) override;
    bool AskYesNo(const QString& text) override;
    QString ChooseFile(const FileChooserRequest& request) override;
    bool ChooseColour(COLORREF& colour, QWidget* opener) override;
};

// The filter of the framework's form as Qt's "Name (*.ext)" list.
QString QtFileFilter(const QString& frameworkFilter);

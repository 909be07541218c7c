#pragma once
// Qt's file chooser as the program asks for it (FileChooserRequest). A save chooser takes the name
// in its name field as typed: Qt's own reading takes a name in quotes for a list of names and
// would write another file than the one the user named. It answers with the request's target for
// that name, and asks before replacing an existing target when the request says so.

#include <QFileDialog>

#include "platform/UiHooks.h"

// No meta-object of its own: to Qt and to anything that looks, it is Qt's file chooser.
class FileChooser : public QFileDialog
{
public:
    FileChooser(const FileChooserRequest& request, QWidget* owner);

    // After an accepted exec: the chosen file, and the index of the filter that was showing.
    QString Chosen() const;
    int ChosenFilter() const;

    void accept() override;

private:
    QString TypedPath() const;

    FileChooserRequest m_request;
    QString m_chosen;
};

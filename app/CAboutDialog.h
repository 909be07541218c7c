#pragma once
// Dialog 100, the About box: the program's name and version, as the application's title and
// "quelt --version" give them, the author and release date.

#include <QDialog>

class CAboutDialog : public QDialog
{
    Q_OBJECT

public:
    explicit CAboutDialog(QWidget* parent = nullptr);
};

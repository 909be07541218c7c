#pragma once
// Dialog 100, the About box: the product's name and version, the author and release date.

#include <QDialog>

class CAboutDialog : public QDialog
{
    Q_OBJECT

public:
    explicit CAboutDialog(QWidget* parent = nullptr);
};

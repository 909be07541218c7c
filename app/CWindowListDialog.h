#pragma once
// "Más ventanas...": every plot window by its title, in the order they were opened, with the
// active one chosen; "Aceptar" or a double click on a title picks that window.

#include <QDialog>
#include <QStringList>

class QListWidget;

class CWindowListDialog : public QDialog
{
    Q_OBJECT

public:
    CWindowListDialog(const QStringList& titles, int active, QWidget* parent = nullptr);

    // The index of the chosen title, or -1 when none is chosen.
    int GetSelection() const;

private:
    QListWidget* m_list;
};

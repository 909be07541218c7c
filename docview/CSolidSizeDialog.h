#pragma once
// "Exportar para impresión 3D": the size the solid is printed at, asked before the file is chosen.
// "Tamaño (mm)" is the longer side of the ground, a decimal number within solid/SolidSize.h's
// limits; "Aceptar" refuses anything else with the framework's message, and the dialog stays open.

#include <QDialog>

class QLineEdit;
class UiHooks;

class CSolidSizeDialog : public QDialog
{
    Q_OBJECT

public:
    // Messages go through hooks; the field shows size.
    CSolidSizeDialog(UiHooks& hooks, double size, QWidget* parent = nullptr);

    // The size accepted, or the one given before.
    double Size() const { return m_size; }

private slots:
    void OnOK();

private:
    UiHooks& m_hooks;
    QLineEdit* m_sizeEdit;
    double m_size;
};

#pragma once
// The printer-setup chooser: which printer, which paper and which orientation the next prints use.
// Nothing is printed from it; "Aceptar" hands the choices to the printer object, "Cancelar" leaves
// the printer as it was.

#include <QDialog>
#include <QList>
#include <QPageSize>
#include <QStringList>

class QComboBox;
class QPrinter;
class QRadioButton;

class PrinterSetupDialog : public QDialog
{
    Q_OBJECT

public:
    // printers: the system's printers by name; printing to a PDF file is always offered after them.
    PrinterSetupDialog(QPrinter& printer, const QStringList& printers, QWidget* parent = nullptr);

    void accept() override;

private:
    bool PdfChosen() const;
    // The paper sizes the chosen printer offers, the printer's present one selected if offered.
    void FillPaperSizes();

    QPrinter& m_printer;
    QComboBox* m_printerBox;
    QComboBox* m_paperBox;
    QRadioButton* m_portrait;
    QRadioButton* m_landscape;
};

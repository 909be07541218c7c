#pragma once
// The printer's modal moments and the choice of printer pass through one replaceable object,
// so tests can print to a PDF file without a dialog or a printer.

#include <functional>

#include <QString>

class QPrinter;
class QWidget;

// Paints every page of a document onto the printer.
using PaintPages = std::function<void(QPrinter& printer)>;

class PrinterHooks
{
public:
    virtual ~PrinterHooks() = default;

    // The print dialog of the print command; false when it was cancelled.
    virtual bool PrintDialog(QPrinter& printer, QWidget* parent) = 0;
    // The printer-setup dialog; the printer keeps the choice for later printing.
    virtual bool PrintSetupDialog(QPrinter& printer, QWidget* parent) = 0;
    // Shows the pages that paint draws. previewPages is the number of pages shown side by side
    // (0: the preview's default); the user's last choice comes back in it.
    virtual void PrintPreview(QPrinter& printer, QWidget* parent, int& previewPages, const PaintPages& paint) = 0;
    // Points the printer at the named printer, or at the default one for an empty name;
    // false when there is no such printer.
    virtual bool SelectPrinter(QPrinter& printer, const QString& printerName) = 0;
};

// Qt's print, page and preview dialogs and the system's printers.
class QtPrinterHooks : public PrinterHooks
{
public:
    bool PrintDialog(QPrinter& printer, QWidget* parent) override;
    bool PrintSetupDialog(QPrinter& printer, QWidget* parent) override;
    void PrintPreview(QPrinter& printer, QWidget* parent, int& previewPages, const PaintPages& paint) override;
    bool SelectPrinter(QPrinter& printer, const QString& printerName) override;
};

/*
 * Runs Qt's print and preview dialogs and the program's own setup dialog modally on the caller's
 * QPrinter, and points that printer at a system printer by name. Each dialog lives only for its
 * call, so what lasts is what it left in the printer or in previewPages.
 */
#include "platform/PrinterHooks.h"

#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>

#include "platform/PrinterSetupDialog.h"

bool QtPrinterHooks::PrintDialog(QPrinter& printer, QWidget* parent)
{
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

bool QtPrinterHooks::PrintSetupDialog(QPrinter& printer, QWidget* parent)
{
    PrinterSetupDialog dialog(printer, QPrinterInfo::availablePrinterNames(), parent);
    return dialog.exec() == QDialog::Accepted;
}

void QtPrinterHooks::PrintPreview(QPrinter& printer, QWidget* parent, int& previewPages, const PaintPages& paint)
{
    QPrintPreviewDialog dialog(&printer, parent);
    // Capturing paint by reference holds because the dialog is gone before this function returns.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&paint](QPrinter* pages) { paint(*pages); });
    QPrintPreviewWidget* widget = dialog.findChild<QPrintPreviewWidget*>();
    if (!widget) {
        dialog.exec();
        return;
    }
    if (previewPages != 0)
        widget->setViewMode(previewPages >= 2 ? QPrintPreviewWidget::FacingPagesView
                                              : QPrintPreviewWidget::SinglePageView);
    // Read after the remembered mode is applied, so an untouched preview leaves previewPages
    // alone, 0 included. A change to any mode but the single page is stored as 2.
    const QPrintPreviewWidget::ViewMode shown = widget->viewMode();
    dialog.exec();
    // Only a change made by the user is remembered, as the count of pages side by side.
    if (widget->viewMode() != shown)
        previewPages = widget->viewMode() == QPrintPreviewWidget::SinglePageView ? 1 : 2;
}

bool QtPrinterHooks::SelectPrinter(QPrinter& printer, const QString& printerName)
{
    const QPrinterInfo info =
        printerName.isEmpty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(printerName);
    // An unknown name, or no default printer, leaves the printer unchanged.
    if (info.isNull())
        return false;
    printer.setPrinterName(info.printerName());
    return true;
}

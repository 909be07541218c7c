#pragma once
// One run of the whole program for Qt tests, from start-up to exit: dialogs and message boxes are
// scripted, every printer is a PDF file, and the profile lives wherever the test pointed QSettings.

#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QStringList>
#include <QtTest>

#include "app/CMainFrame.h"
#include "app/CMyQueltApp.h"
#include "platform/PrinterHooks.h"
#include "tests/support/ScriptedUiHooks.h"

namespace AppSession {

// Every printer is the PDF file at pdfPath; the dialogs answer at once.
class PdfPrinterHooks : public PrinterHooks
{
public:
    explicit PdfPrinterHooks(const QString& pdf) : pdfPath(pdf) {}

    QString pdfPath;

    bool PrintDialog(QPrinter& printer, QWidget*) override { return ToPdf(printer); }
    bool PrintSetupDialog(QPrinter&, QWidget*) override { return true; }
    void PrintPreview(QPrinter& printer, QWidget*, int&, const PaintPages& paint) override
    {
        ToPdf(printer);
        paint(printer);
    }
    bool SelectPrinter(QPrinter& printer, const QString&) override { return ToPdf(printer); }

private:
    bool ToPdf(QPrinter& printer) const
    {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdfPath);
        return true;
    }
};

struct Session
{
    explicit Session(const QString& pdf = QString()) : printer(pdf) {}

    bool Start(const QStringList& arguments = {}) { return app.InitInstance(arguments); }
    CMainFrame& Frame() { return *app.GetMainWnd(); }
    void Command(int command) { QVERIFY(Frame().OnCmdMsg(command)); }
    // Closed windows are deleted later, as in the running program's event loop.
    static void FlushClosed() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    QStringList Captions()
    {
        QStringList captions;
        for (QMdiSubWindow* window : Frame().MdiArea()->subWindowList(QMdiArea::CreationOrder))
            captions << window->windowTitle();
        return captions;
    }

    PdfPrinterHooks printer;
    ScriptedUiHooks ui;
    CMyQueltApp app{ui, printer};
};

} // namespace AppSession

#pragma once
// One run of the whole program for Qt tests, from start-up to exit: dialogs and message boxes are
// scripted, every printer is a PDF file, and the profile lives wherever the test pointed QSettings.

#include <QAction>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>
#include <QtTest>

#include "app/CMainFrame.h"
#include "app/CMyQueltApp.h"
#include "platform/PrinterHooks.h"
#include "tests/support/ScriptedUiHooks.h"

namespace AppSession {

// A temporary folder for a test program's files, its profile among them: Use points the profile
// there, or at sub inside it, so no run reads or changes the user's own. False when there is no folder.
class TemporaryProfile
{
public:
    bool Use(const QString& sub = QString())
    {
        if (!m_dir.isValid())
            return false;
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, sub.isEmpty() ? m_dir.path() : FilePath(sub));
        return true;
    }
    QString Path() const { return m_dir.path(); }
    QString FilePath(const QString& name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
};

// Every printer is the PDF file at pdfPath; the dialogs answer at once, and count how often they were asked.
class PdfPrinterHooks : public PrinterHooks
{
public:
    explicit PdfPrinterHooks(const QString& pdf) : pdfPath(pdf) {}

    QString pdfPath;
    bool acceptPrintDialog = true;
    int printDialogs = 0;
    int setupDialogs = 0;
    int previewChoice = 0; // the pages the user picks in the preview, 0: no change
    QStringList selectedPrinters;

    bool PrintDialog(QPrinter& printer, QWidget*) override
    {
        ++printDialogs;
        ToPdf(printer);
        return acceptPrintDialog;
    }
    bool PrintSetupDialog(QPrinter&, QWidget*) override { return ++setupDialogs, true; }
    void PrintPreview(QPrinter& printer, QWidget*, int& previewPages, const PaintPages& paint) override
    {
        ToPdf(printer);
        paint(printer);
        if (previewChoice)
            previewPages = previewChoice;
    }
    bool SelectPrinter(QPrinter& printer, const QString& name) override
    {
        selectedPrinters << name;
        ToPdf(printer);
        return true;
    }

private:
    void ToPdf(QPrinter& printer) const
    {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdfPath);
    }
};

// For tests where nothing prints: every printer dialog is cancelled.
class NoPrinterHooks : public PrinterHooks
{
public:
    bool PrintDialog(QPrinter&, QWidget*) override { return false; }
    bool PrintSetupDialog(QPrinter&, QWidget*) override { return false; }
    void PrintPreview(QPrinter&, QWidget*, int&, const PaintPages&) override {}
    bool SelectPrinter(QPrinter&, const QString&) override { return false; }
};

struct Session
{
    explicit Session(const QString& pdf = QString()) : printer(pdf) {}

    bool Start(const QStringList& arguments = {})
    {
        started = app.InitInstance(arguments);
        return started;
    }
    CMainFrame& Frame() { return *app.GetMainWnd(); }
    void Command(int command) { QVERIFY(Frame().OnCmdMsg(command)); }
    // Closed windows are deleted later, as in the running program's event loop.
    static void FlushClosed() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    // The first of the frame's actions with a prompt for the status bar; nullptr when none has one.
    QAction* PromptedAction()
    {
        for (QAction* action : Frame().findChildren<QAction*>())
            if (!action->statusTip().isEmpty())
                return action;
        return nullptr;
    }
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
    bool started = false;
};

} // namespace AppSession

#pragma once
// The application: start-up in the framework's order, the command line, the profile, and the
// commands answered at the end of the command route (About, New, Open, Print Setup), with the
// framework services the frames call on (printing, Save As, the recent-file list).

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPrinter>
#include <QStringList>
#include <QTranslator>
#include <memory>

#include "app/CChildFrame.h"
#include "docview/CMyQueltDoc.h"
#include "docview/CMyQueltView.h"
#include "platform/CMultiDocTemplate.h"
#include "platform/CommandLineInfo.h"
#include "platform/ModalWindowKeeper.h"
#include "platform/Profile.h"
#include "platform/QtTextSupplement.h"

class CMainFrame;
class PrinterHooks;
class UiHooks;

using CMyQueltDocTemplate = CMultiDocTemplate<CMyQueltDoc, CChildFrame, CMyQueltView>;

class CMyQueltApp : public QObject
{
    Q_OBJECT

public:
    // Needs the QApplication to exist already; both hooks outlive the application object.
    CMyQueltApp(UiHooks& uiHooks, PrinterHooks& printerHooks);
    ~CMyQueltApp() override;

    // Start-up: true to enter the message loop, false to end at once (after printing, after
    // Unregister, or when start-up failed).
    bool InitInstance(const QStringList& arguments);
    // The same from the arguments as the system gave them: bytes. A file name whose bytes are not
    // text is refused with a message rather than opened under another name.
    bool InitInstance(const QList<QByteArray>& nativeArguments);
    // Writes the profile (not after Unregister) and returns the program's exit status.
    int ExitInstance();
    // InitInstance, the message loop while it runs, ExitInstance.
    int Run(const QList<QByteArray>& nativeArguments);

    // Commands at the end of the route.
    void OnAppAbout();
    void OnFileNew();
    void OnFileOpen();
    void OnFilePrintSetup();
    // Opens entry index (0 to 3) of the recent-file list through the framework's open path. An entry
    // whose file is gone, or does not open, leaves the list; a missing one is reported.
    bool OnOpenRecentFile(int index);

    // The framework's services.
    CChildFrame* OpenDocumentFile(const QString& path);
    void AddToRecentFileList(const QString& path);
    bool SaveDocumentAs(CMyQueltView& view);
    // The print command: the print dialog first unless direct; the picture fills the page.
    bool PrintView(const CMyQueltView& view, bool direct);
    void PrintPreview(const CMyQueltView& view);

    CMainFrame* GetMainWnd() const { return m_pMainWnd.get(); }
    CMyQueltDocTemplate& GetDocTemplate() { return *m_docTemplate; }
    Profile& GetProfile() { return m_profile; }
    UiHooks& GetUiHooks() { return m_uiHooks; }

private:
    bool ProcessShellCommand(const CCommandLineInfo& info);
    // Shows why the command line's file name cannot be used as given; false when it can.
    bool RefuseNameNotText(const QString& fileName);
    bool PrintFromCommandLine(const CCommandLineInfo& info);
    bool Unregister();

    UiHooks& m_uiHooks;
    PrinterHooks& m_printerHooks;
    QTranslator m_qtTranslator;
    QtTextSupplement m_qtTextSupplement;
    ModalWindowKeeper m_modalWindowKeeper;
    Profile m_profile;
    QPrinter m_printer;
    std::unique_ptr<CMyQueltDocTemplate> m_docTemplate;
    std::unique_ptr<CMainFrame> m_pMainWnd; // goes before the template, taking the views along
    QHash<QString, QByteArray> m_namesNotText; // the command line's names as Qt's text, and their bytes
    bool m_unregistered = false;
    int m_exitCode = 0;
};

/*
 * Takes the program from its command line to its exit status and answers the commands that need
 * the whole application. Run decodes the arguments and calls InitInstance, which builds the
 * profile list, document template and main window in that order and then lets ProcessShellCommand
 * decide whether the message loop starts. ExitInstance follows either way and hands back
 * m_exitCode, which the failing steps set on their way out. Files opened from the command line,
 * the Open dialog or the recent list meet in OpenDocumentFile, so the list is kept in one place.
 * Printing and preview share m_printer, so a choice made in one dialog carries over to the next
 * job.
 */
#include "app/CMyQueltApp.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "app/CAboutDialog.h"
#include "app/CMainFrame.h"
#include "app/Icons.h"
#include "platform/DefaultExtension.h"
#include "platform/NativeFileName.h"
#include "platform/PrinterHooks.h"
#include "platform/PrintPicture.h"
#include "platform/StringResources.h"
#include "platform/UiHooks.h"
#include "res/DialogTexts.h"
#include "res/Messages.h"
#include "res/Resource.h"
#include "res/ShellTexts.h"
#include "res/Version.h"

namespace {

// The profile lives in a folder named after the program (~/.config/Quelt/Quelt.conf); earlier
// versions kept it under the framework wizard's key, from where it is moved over once.
const QString kFormerRegistryKey = QStringLiteral("Local AppWizard-Generated Applications");
constexpr int kMaxRecentFiles = 4;

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

// The framework's file dialogs offer every file: the document string names no filter.
QString AllFilesFilter() { return Text(ShellTexts::kAllFilesFilter) + QStringLiteral("|*.*||"); }

// Save As writes an equation file: its filter comes first, then every file. A list in the
// framework's form ends in "||"; its entries are joined by a single "|".
QString SaveAsFilter()
{
    QString equationFiles = Text(DialogTexts::kSaveFilter);
    // Dropping one "|" turns the end of the first list into a separator: "E|*.e||" followed by
    // "All|*.*||" becomes "E|*.e|All|*.*||".
    equationFiles.chop(1);
    return equationFiles + AllFilesFilter();
}

// The window's picture, its visible lines as vectors.
bool PrintViewPicture(QPrinter& printer, const CMyQueltView& view)
{
    return PrintPicture(printer, view.PictureLines());
}

} // namespace

// The template and the main window stay null until InitInstance makes them, so GetDocTemplate must
// not be called before that.
CMyQueltApp::CMyQueltApp(UiHooks& uiHooks, PrinterHooks& printerHooks)
    : m_uiHooks(uiHooks), m_printerHooks(printerHooks),
      m_profile(StringTable::Load(AFX_IDS_APP_TITLE), StringTable::Load(AFX_IDS_APP_TITLE), kFormerRegistryKey),
      m_printer(QPrinter::HighResolution)
{
}

CMyQueltApp::~CMyQueltApp()
{
    // The callback holds a raw pointer to the main window. It is cleared first, so that child
    // frames going down with the window cannot call into a half-destroyed frame.
    if (m_docTemplate)
        m_docTemplate->onFramesChanged = nullptr;
    // Done by hand while the other members are still alive. reset() nulls the pointer before it
    // deletes, so code that asks for the main window meanwhile gets null.
    m_pMainWnd.reset();
}

bool CMyQueltApp::InitInstance(const QStringList& arguments)
{
    // Qt's own dialogs and buttons speak Spanish like the rest of the program.
    InstallSpanishQtTexts(m_qtTranslator, m_qtTextSupplement);
    QCoreApplication::setOrganizationName(StringTable::Load(AFX_IDS_APP_TITLE));
    QCoreApplication::setApplicationName(StringTable::Load(AFX_IDS_APP_TITLE));
    QCoreApplication::setApplicationVersion(QStringLiteral("%1.%2.%3.%4")
                                                .arg(Version::kFileVersion[0])
                                                .arg(Version::kFileVersion[1])
                                                .arg(Version::kFileVersion[2])
                                                .arg(Version::kFileVersion[3]));
    // The desktop matches the program's windows to its installed desktop entry by this name, given
    // without the ".desktop" ending.
    QGuiApplication::setDesktopFileName(QStringLiteral("quelt"));
    QGuiApplication::setWindowIcon(Icons::MainFrameIcon());

    // Comes before the command line is carried out, so that a file opened from there is added to
    // the saved list.
    m_profile.LoadStdProfileSettings(kMaxRecentFiles);

    m_docTemplate = std::make_unique<CMyQueltDocTemplate>(StringTable::Load(IDR_MYQUELTYPE), m_uiHooks);

    m_pMainWnd = std::make_unique<CMainFrame>(*this);
    // A failure here still passes through ExitInstance when started by Run, which is how the 1
    // becomes the exit status.
    if (!m_pMainWnd->LoadFrame(IDR_MAINFRAME)) {
        m_exitCode = 1;
        return false;
    }
    m_uiHooks.SetOwner(m_pMainWnd.get());
    // The template needs its area and callback by now, because ProcessShellCommand below may open
    // a document at once.
    m_docTemplate->SetMdiArea(m_pMainWnd->MdiArea());
    m_docTemplate->onFramesChanged = [frame = m_pMainWnd.get()] { frame->OnUpdateFrame(); };

    CCommandLineInfo cmdInfo;
    ParseCommandLine(arguments, cmdInfo);
    if (!ProcessShellCommand(cmdInfo))
        return false;

    // Reached after the command has succeeded, so a file that fails to open ends the program
    // without the main window appearing.
    m_pMainWnd->show();
    return true;
}

// The result says whether to enter the message loop, not whether the command worked: a successful
// print returns false with the exit status still 0.
bool CMyQueltApp::ProcessShellCommand(const CCommandLineInfo& info)
{
    switch (info.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
        OnFileNew();
        return m_pMainWnd != nullptr;
    case CCommandLineInfo::FileOpen:
        // A refused name has already had its message, and the short circuit keeps the decoded name
        // from being opened.
        if (!RefuseNameNotText(info.m_strFileName) && OpenDocumentFile(info.m_strFileName))
            return true;
        m_exitCode = 1;
        return false;
    case CCommandLineInfo::FilePrint:
    case CCommandLineInfo::FilePrintTo:
        // The main window is never shown; the program ends once the page is out.
        if (RefuseNameNotText(info.m_strFileName) || !PrintFromCommandLine(info))
            m_exitCode = 1;
        return false;
    case CCommandLineInfo::AppUnregister:
        if (!Unregister())
            m_exitCode = 1;
        return false;
    }
    return false;
}

// Looks the name up among those the byte form of InitInstance set aside. When start-up came
// through the QStringList form that table is empty and nothing is refused.
bool CMyQueltApp::RefuseNameNotText(const QString& fileName)
{
    const auto found = m_namesNotText.constFind(fileName);
    if (found == m_namesNotText.constEnd())
        return false;
    // The message is built from the original bytes. Both values go into one arg call, so a "%2"
    // inside the file's name is not taken for a place to fill.
    m_uiHooks.MessageBox(
        QString::fromUtf8(Messages::kFileCannotRead).arg(ShownFileName(found.value()), Text(ShellTexts::kNameNotText)));
    return true;
}

bool CMyQueltApp::PrintFromCommandLine(const CCommandLineInfo& info)
{
    if (info.m_strFileName.isEmpty()) {
        m_uiHooks.MessageBox(Text(ShellTexts::kPrintNoFile));
        return false;
    }
    // The file goes through the usual open path, so printing it also puts it in the recent list
    // that ExitInstance saves.
    CChildFrame* frame = OpenDocumentFile(info.m_strFileName);
    if (!frame)
        return false;
    // "/pt" names the printer (its driver and port mean nothing to the printing system here).
    const QString printerName =
        info.m_nShellCommand == CCommandLineInfo::FilePrintTo ? info.m_strPrinterName : QString();
    // An empty name stands for the default printer, and the same test picks the message when none
    // can be selected.
    if (!m_printerHooks.SelectPrinter(m_printer, printerName)) {
        m_uiHooks.MessageBox(printerName.isEmpty() ? Text(ShellTexts::kNoDefaultPrinter)
                                                            : Text(ShellTexts::kPrinterNotFound).arg(printerName));
        return false;
    }
    return PrintView(*frame->GetActiveView(), true);
}

bool CMyQueltApp::Unregister()
{
    // Whatever the outcome, the profile is not written again at exit.
    m_unregistered = true;
    const bool removed = m_profile.Unregister();
    m_uiHooks.MessageBox(Text(removed ? ShellTexts::kUnregisterDone : ShellTexts::kUnregisterFailed));
    return removed;
}

int CMyQueltApp::ExitInstance()
{
    // Saving after Unregister would bring back the profile just removed.
    if (!m_unregistered)
        m_profile.SaveStdProfileSettings();
    return m_exitCode;
}

bool CMyQueltApp::InitInstance(const QList<QByteArray>& nativeArguments)
{
    QStringList arguments;
    for (const QByteArray& native : nativeArguments) {
        arguments << QFile::decodeName(native);
        // Keyed by the decoded text, because that is what the parsed command line holds later. The
        // table must be filled before the other InitInstance runs, since that one already opens or
        // prints the file.
        if (!IsTextFileName(native))
            m_namesNotText.insert(arguments.constLast(), native);
    }
    return InitInstance(arguments);
}

int CMyQueltApp::Run(const QList<QByteArray>& nativeArguments)
{
    // The loop's own return value is not used; the exit status comes from m_exitCode.
    if (InitInstance(nativeArguments))
        QApplication::exec();
    return ExitInstance();
}

void CMyQueltApp::OnAppAbout()
{
    CAboutDialog dialog(m_pMainWnd.get());
    m_uiHooks.ExecDialog(dialog);
}

void CMyQueltApp::OnFileNew() { m_docTemplate->OpenDocumentFile(); }

void CMyQueltApp::OnFileOpen()
{
    FileChooserRequest request;
    request.title = Text(ShellTexts::kOpenTitle);
    request.filter = AllFilesFilter();
    const QString path = m_uiHooks.ChooseFile(request);
    if (!path.isEmpty())
        OpenDocumentFile(path);
}

void CMyQueltApp::OnFilePrintSetup() { m_printerHooks.PrintSetupDialog(m_printer, m_pMainWnd.get()); }

// Returns null when the template opened nothing, and then the recent list is left as it was.
CChildFrame* CMyQueltApp::OpenDocumentFile(const QString& path)
{
    CChildFrame* frame = m_docTemplate->OpenDocumentFile(path);
    if (frame)
        AddToRecentFileList(path);
    return frame;
}

bool CMyQueltApp::OnOpenRecentFile(int index)
{
    const QStringList& files = m_profile.RecentFiles().Files();
    // With three files listed, 0 to 2 pass and 3 is turned away without a message.
    if (index < 0 || index >= files.size())
        return false;
    // Held as a copy, because a successful open calls Add on the very list this entry comes from.
    const QString path = files.at(index);
    const bool missing = !QFileInfo::exists(path);
    if (missing)
        m_uiHooks.MessageBox(Text(ShellTexts::kRecentFileMissing).arg(QDir::toNativeSeparators(path)));
    if (!missing && OpenDocumentFile(path))
        return true;
    // The open path has shown why a file that is there did not open.
    m_profile.RecentFiles().Remove(m_profile.RecentFiles().Files().indexOf(path));
    if (m_pMainWnd)
        m_pMainWnd->UpdateRecentFileMenu();
    return false;
}

void CMyQueltApp::AddToRecentFileList(const QString& path)
{
    m_profile.RecentFiles().Add(path);
    if (m_pMainWnd)
        m_pMainWnd->UpdateRecentFileMenu();
}

bool CMyQueltApp::SaveDocumentAs(CMyQueltView& view)
{
    FileChooserRequest request;
    request.save = true;
    request.title = Text(ShellTexts::kSaveAsTitle);
    request.filter = SaveAsFilter();
    request.defaultExtension = Text(DialogTexts::kEquationExtension);
    // The test for a cancelled chooser comes after this call, so an empty path has to pass through
    // WithDefaultExtension still empty.
    const QString path = WithDefaultExtension(m_uiHooks.ChooseFile(request), request.defaultExtension);
    // The view's own record is written, so the file opens again as the picture it was.
    if (path.isEmpty() || !view.SaveToPath(path))
        return false;
    // The document takes its new name once the write has succeeded; after a failed save it keeps
    // the old one.
    m_docTemplate->SetPathName(view.GetDocument(), path);
    AddToRecentFileList(path);
    return true;
}

// False covers both a cancelled dialog and a failed print. The command line passes direct as true,
// so there it means failure.
bool CMyQueltApp::PrintView(const CMyQueltView& view, bool direct)
{
    if (!direct && !m_printerHooks.PrintDialog(m_printer, m_pMainWnd.get()))
        return false;
    m_printer.setDocName(view.GetDocument()->GetTitle());
    if (PrintViewPicture(m_printer, view))
        return true;
    // Without a printer name, as when printing to a file, the message names the output file
    // instead.
    const QString printer = m_printer.printerName().isEmpty() ? m_printer.outputFileName() : m_printer.printerName();
    m_uiHooks.MessageBox(Text(ShellTexts::kPrintFailed).arg(printer));
    return false;
}

void CMyQueltApp::PrintPreview(const CMyQueltView& view)
{
    // The preview starts from the remembered page count and its final value is stored afterwards.
    // The drawing callback refers to view, so it must not be kept beyond the call.
    int pages = m_profile.PreviewPages();
    m_printerHooks.PrintPreview(m_printer, m_pMainWnd.get(), pages,
                                [&view](QPrinter& printer) { PrintViewPicture(printer, view); });
    m_profile.SetPreviewPages(pages);
}

// The recent-file list in the "&Archivo" menus: its entries, opening one, and entries whose file is
// gone. The profile lives in a temporary folder.

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QtTest>

#include "docview/EquationFileIO.h"
#include "res/Resource.h"
#include "tests/support/AppSession.h"

using AppSession::Session;

namespace {

const QString kOrganisation = QStringLiteral("Quelt");

// The "&Archivo" menu showing now, as "text command" lines; "-" is a separator.
QStringList FileMenuLines(CMainFrame& frame)
{
    QStringList lines;
    for (QAction* item : frame.menuBar()->actions().at(0)->menu()->actions()) {
        if (!item->isVisible())
            continue;
        lines << (item->isSeparator() ? QStringLiteral("-") : item->text() + QLatin1Char(' ') + item->data().toString());
    }
    return lines;
}

// The lines from the entries of the list to the end of the menu.
QStringList RecentPart(CMainFrame& frame)
{
    const QStringList lines = FileMenuLines(frame);
    const int setup = static_cast<int>(lines.indexOf(QStringLiteral("Con&figurar impresora... 57606")));
    return lines.mid(setup + 1);
}

// Entry index (0 to 3) of the "&Archivo" menu showing now.
QAction* Entry(CMainFrame& frame, int index)
{
    for (QAction* item : frame.menuBar()->actions().at(0)->menu()->actions())
        if (item->isVisible() && item->data().toInt() == ID_FILE_MRU_FILE1 + index)
            return item;
    return nullptr;
}

} // namespace

class RecentFilesTest : public QObject
{
    Q_OBJECT

private:
    AppSession::TemporaryProfile m_profile;

    QString Ecu(const QString& name, const char* formula = "x*y/50")
    {
        const QString path = m_profile.FilePath(name);
        QDir().mkpath(QFileInfo(path).path());
        PlotSettings settings;
        SetFormula(settings, formula);
        QString error;
        return WriteEquationFile(path, settings, error) ? path : QString();
    }

    // The profile holds files, newest first, when the program starts.
    void Remember(const QStringList& files)
    {
        Profile profile(kOrganisation, QStringLiteral("Quelt"));
        profile.LoadStdProfileSettings(4);
        for (auto it = files.crbegin(); it != files.crend(); ++it)
            profile.RecentFiles().Add(*it);
        profile.SaveStdProfileSettings();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_profile.Use("config"));
    }

    void init() { QDir(m_profile.FilePath("config")).removeRecursively(); }

    void entriesAboveExitInBothMenus()
    {
        Remember({Ecu("c.ecu"), Ecu("b.ecu"), Ecu("a.ecu")});
        Session s;
        QVERIFY(s.Start());
        const QStringList expected = {"-", "&1 c.ecu 57616", "&2 b.ecu 57617", "&3 a.ecu 57618", "-", "&Salir 57665"};
        QCOMPARE(s.Frame().MenuResourceShown(), IDR_MYQUELTYPE);
        QCOMPARE(RecentPart(s.Frame()), expected);

        s.Frame().MdiArea()->closeAllSubWindows();
        Session::FlushClosed();
        QCOMPARE(s.Frame().MenuResourceShown(), IDR_MAINFRAME);
        QCOMPARE(RecentPart(s.Frame()), expected);
        QAction* first = Entry(s.Frame(), 0);
        QVERIFY(first);
        QCOMPARE(first->text(), QStringLiteral("&1 c.ecu"));
        QCOMPARE(first->statusTip(), QStringLiteral("Abre este documento"));
        QVERIFY(first->isEnabled());
    }

    void noEntriesNoExtraSeparator()
    {
        Session s;
        QVERIFY(s.Start());
        QCOMPARE(RecentPart(s.Frame()), QStringList({"-", "&Salir 57665"}));
        QVERIFY(!s.Frame().IsCommandEnabled(ID_FILE_MRU_FILE1));
    }

    // Files of the same name are told apart by their paths; an '&' in a name is shown, not a mnemonic.
    void entryNames()
    {
        const QString one = Ecu("uno/silla.ecu");
        const QString two = Ecu("dos/silla.ecu");
        Remember({one, Ecu("a&b.ecu"), two, Ecu("z.ecu")});
        Session s;
        QVERIFY(s.Start());
        QCOMPARE(RecentPart(s.Frame()),
                 QStringList({"-", "&1 " + QDir::toNativeSeparators(one) + " 57616", "&2 a&&b.ecu 57617",
                              "&3 " + QDir::toNativeSeparators(two) + " 57618", "&4 z.ecu 57619", "-",
                              "&Salir 57665"}));
    }

    // At most four entries, newest first; opening or saving through the framework moves a file to the
    // front, and the menu follows at once.
    void menuFollowsTheList()
    {
        Session s;
        QVERIFY(s.Start());
        for (const char* name : {"1.ecu", "2.ecu", "3.ecu", "4.ecu", "5.ecu"}) {
            s.ui.fileAnswers.push_back(Ecu(name));
            s.Frame().MdiArea()->closeAllSubWindows();
            Session::FlushClosed();
            s.Command(ID_FILE_OPEN);
        }
        QCOMPARE(RecentPart(s.Frame()), QStringList({"-", "&1 5.ecu 57616", "&2 4.ecu 57617", "&3 3.ecu 57618",
                                                     "&4 2.ecu 57619", "-", "&Salir 57665"}));
        s.ui.fileAnswers.push_back(m_profile.FilePath("guardado.ecu"));
        s.Command(ID_FILE_SAVE_AS);
        QCOMPARE(RecentPart(s.Frame()).at(1), QStringLiteral("&1 guardado.ecu 57616"));
        QCOMPARE(RecentPart(s.Frame()).at(4), QStringLiteral("&4 3.ecu 57619"));
    }

    // Choosing an entry opens its file in a window of its own, through the framework's open path.
    void choosingAnEntryOpensIt()
    {
        Remember({Ecu("a.ecu", "x*y/20"), Ecu("b.ecu", "sin(x)/3")});
        Session s;
        QVERIFY(s.Start());
        QAction* second = Entry(s.Frame(), 1);
        QVERIFY(second);
        QCOMPARE(second->text(), QStringLiteral("&2 b.ecu"));
        second->trigger();
        QCOMPARE(s.Captions(), QStringList({"MyQuelt1", "b.ecu"}));
        QCOMPARE(QByteArray(s.Frame().GetActiveView()->Settings().formula), QByteArray("sin(x)/3"));
        QVERIFY(s.ui.messages.isEmpty());
        QCOMPARE(RecentPart(s.Frame()).mid(1, 2), QStringList({"&1 b.ecu 57616", "&2 a.ecu 57617"}));
    }

    // A file that is open already is not opened again, whichever way it is asked for: its window
    // comes forward, as the framework's open does, and the list puts it first.
    void openFileComesForward()
    {
        const QString path = Ecu("abierto/b.ecu", "sin(x)/3");
        Remember({Ecu("a.ecu"), path});
        Session s;
        QVERIFY(s.Start());
        Entry(s.Frame(), 1)->trigger();
        QMdiSubWindow* opened = s.Frame().MdiArea()->activeSubWindow();
        QCOMPARE(s.Captions(), QStringList({"MyQuelt1", "b.ecu"}));
        const QList<QMdiSubWindow*> windows = s.Frame().MdiArea()->subWindowList(QMdiArea::CreationOrder);
        s.Frame().MdiArea()->setActiveSubWindow(windows.at(0));
        opened->showMinimized();

        Entry(s.Frame(), 0)->trigger();
        QCOMPARE(s.Captions(), QStringList({"MyQuelt1", "b.ecu"}));
        QCOMPARE(s.Frame().MdiArea()->activeSubWindow(), opened);
        QVERIFY(!opened->isMinimized());

        // By another name of the same file, as Abrir or the command line would give it.
        s.Frame().MdiArea()->setActiveSubWindow(windows.at(0));
        QCOMPARE(s.app.OpenDocumentFile(m_profile.FilePath("abierto/../abierto/./b.ecu")), opened);
        QCOMPARE(s.Captions(), QStringList({"MyQuelt1", "b.ecu"}));
        QCOMPARE(s.Frame().MdiArea()->activeSubWindow(), opened);
        QVERIFY(s.ui.messages.isEmpty());
        QCOMPARE(RecentPart(s.Frame()).mid(1, 2), QStringList({"&1 b.ecu 57616", "&2 a.ecu 57617"}));
    }

    // An entry whose file is gone says so and leaves the list, in the menu and in the saved profile.
    void missingFileLeavesTheList()
    {
        const QString gone = Ecu("gone.ecu");
        Remember({Ecu("a.ecu"), gone, Ecu("c.ecu")});
        QVERIFY(QFile::remove(gone));
        Session s;
        QVERIFY(s.Start());
        s.Command(ID_FILE_MRU_FILE1 + 1);
        QCOMPARE(s.ui.messages, QStringList({"No se encuentra el archivo " + QDir::toNativeSeparators(gone)
                                             + ". Se ha quitado de la lista de archivos recientes."}));
        QCOMPARE(s.Captions(), QStringList({"MyQuelt1"}));
        QCOMPARE(RecentPart(s.Frame()),
                 QStringList({"-", "&1 a.ecu 57616", "&2 c.ecu 57617", "-", "&Salir 57665"}));
        QVERIFY(!s.Frame().IsCommandEnabled(ID_FILE_MRU_FILE1 + 2));
        s.app.ExitInstance();
        QSettings profile(QSettings::NativeFormat, QSettings::UserScope, kOrganisation, QStringLiteral("Quelt"));
        QCOMPARE(QFileInfo(profile.value("Recent File List/File2").toString()).fileName(), QStringLiteral("c.ecu"));
        QVERIFY(!profile.contains("Recent File List/File3"));
    }

    // A file that is there but does not open: the open path's own message, and the entry goes, as the
    // framework takes a file it cannot open off the list.
    void damagedFileLeavesTheList()
    {
        const QString damaged = m_profile.FilePath("corto.ecu");
        QFile file(damaged);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("x*y");
        file.close();
        Remember({damaged, Ecu("a.ecu")});
        Session s;
        QVERIFY(s.Start());
        s.Command(ID_FILE_MRU_FILE1);
        QCOMPARE(s.ui.messages.size(), 1);
        QVERIFY(s.ui.messages.at(0).contains("demasiado corto"));
        QCOMPARE(s.Captions(), QStringList({"MyQuelt1"}));
        QCOMPARE(RecentPart(s.Frame()), QStringList({"-", "&1 a.ecu 57616", "-", "&Salir 57665"}));
    }
};

QTEST_MAIN(RecentFilesTest)
#include "RecentFilesTest.moc"

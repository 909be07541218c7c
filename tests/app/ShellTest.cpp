// The application shell as the user meets it: menus, states, bars, titles, the command line,
// printing, the profile. Dialogs, message boxes and printers are scripted; the profile lives in
// a temporary folder.

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileIconProvider>
#include <QGroupBox>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QMimeDatabase>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTemporaryDir>
#include <QToolBar>
#include <QtTest>

#include <algorithm>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include "app/Accelerators.h"
#include "app/CAboutDialog.h"
#include "app/CChildFrame.h"
#include "app/CMainFrame.h"
#include "app/CMyQueltApp.h"
#include "docview/CPlotParamsDialog.h"
#include "docview/EquationFileIO.h"
#include "platform/PrinterHooks.h"
#include "res/DialogTexts.h"
#include "res/Menus.h"
#include "res/Resource.h"
#include "settings/EquationFile.h"
#include "tests/support/AppSession.h"
#include "tests/support/PdfContent.h"
#include "tests/support/RunProgram.h"
#include "tests/support/ScriptedUiHooks.h"

namespace {

const QString kOrganisation = QStringLiteral("Quelt");
// formerProfileIsTakenOver plants a profile in a folder of this name and expects start-up to move
// its contents to the kOrganisation folder.
const QString kFormerOrganisation = QStringLiteral("Local AppWizard-Generated Applications");

// A PDF page with the picture's lines on it, not a blank one.
bool PdfHasPicture(const QString& path)
{
    // In a PDF page's content "x y l" adds a line to the path and "S" on its own strokes it.
    // Asking for more than 100 of both rejects a blank page, and also one with just a few ruled
    // lines. Rows that print nothing call this after init() has removed the file, and they expect
    // false.
    const QByteArray content = PdfContent::AllStreams(path);
    return content.count(" l\n") > 100 && content.count("\nS\n") > 100;
}

// Writes default settings with just the formula changed. Returns the path so that the call can
// stand directly in an argument list; a failed write gives an empty string and the error text is
// dropped.
QString MakeEquationFile(const QString& path, const char* formula)
{
    PlotSettings settings;
    SetFormula(settings, formula);
    QString error;
    return WriteEquationFile(path, settings, error) ? path : QString();
}

// A folder's entries as the system names them, bytes.
QList<QByteArray> NativeEntries(const QByteArray& folder)
{
    // The names come straight from readdir, undecoded, so bytes that are not text in the system's
    // encoding can be compared exactly. The order is whatever the system returns, and a folder
    // that cannot be opened gives an empty list.
    QList<QByteArray> names;
    if (DIR* dir = opendir(folder.constData())) {
        while (const dirent* entry = readdir(dir))
            if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
                names << QByteArray(entry->d_name);
        closedir(dir);
    }
    return names;
}

// "&Archivo", "  &Nuevo\tCtrl+N 57600", "  -", ... as the menu bar shows it now.
QStringList MenuBarLines(QMenuBar* bar)
{
    // Each action on the bar must own a popup menu, since popup->menu() is used without a check.
    // Hidden items are left out, so the result is what the user could read.
    QStringList lines;
    for (QAction* popup : bar->actions()) {
        lines << popup->text();
        for (QAction* item : popup->menu()->actions()) {
            if (!item->isVisible())
                continue;
            // An action's data is its command number. "&Salir" with data 57665 becomes "  &Salir
            // 57665", while a separator or an entry of the open-window list has no data and ends
            // at its text.
            QString line = QStringLiteral("  ") + (item->isSeparator() ? QStringLiteral("-") : item->text());
            if (item->data().isValid())
                line += QLatin1Char(' ') + item->data().toString();
            lines << line;
        }
    }
    return lines;
}

} // namespace

using AppSession::PdfPrinterHooks;
using AppSession::Session;

class ShellTest : public QObject
{
    Q_OBJECT

private:
    // One folder serves the whole run. init() clears the profile and the PDF, but equation files
    // made by Ecu or by a save stay, so a test that needs a file absent must remove it first.
    AppSession::TemporaryProfile m_profile;
    QString Pdf() const { return m_profile.FilePath("out.pdf"); }
    // The "config" part has to match the name given to m_profile.Use in initTestCase and the
    // folder that init() deletes.
    QString ProfilePath() const { return m_profile.Path() + "/config/" + kOrganisation + "/Quelt.conf"; }
    QString Ecu(const char* name, const char* formula = "x*y/50") { return MakeEquationFile(m_profile.FilePath(name), formula); }

private slots:
    void initTestCase()
    {
        // QtTest runs none of the test functions if this check fails, so no test goes on without
        // the temporary profile in use.
        QVERIFY(m_profile.Use("config"));
    }

    void init()
    {
        // This runs before every test function and every data row. Without it, recent files saved
        // by one test would turn up in the next one's profile, and an old PDF would pass for fresh
        // output.
        QDir(m_profile.FilePath("config")).removeRecursively();
        QFile::remove(Pdf());
    }

    void menusFollowTheActiveWindow()
    {
        Session s(Pdf());
        QVERIFY(s.Start());
        QCOMPARE(s.Frame().MenuResourceShown(), IDR_MYQUELTYPE);
        // The numbers are written out instead of using the ID constants, so a renumbered command
        // fails here too. The last entry under "Ven&tana" is the open window, listed without a
        // number.
        const QStringList plotMenu = {
            "&Archivo",           "  &Nuevo\tCtrl+N 57600",   "  &Abrir...\tCtrl+A 57601",
            "  &Cerrar 57602",    "  &Guardar\tCtrl+G 57603", "  Guardar c&omo... 57604",
            "  &Exportar imagen... 32777", "  Exportar para impresión &3D... 32778", "  -",                "  &Imprimir...\tCtrl+I 57607", "  &Presentación preliminar 57609",
            "  Con&figurar impresora... 57606", "  -",       "  &Salir 57665",
            "&Ver",               "  &Graficar...\tF5 32771", "  -",
            "  Barra de &herramientas 59392", "  Barra de &estado 59393", "  Barra de Grafico 32776",
            "Ven&tana",           "  &Nueva ventana 57648",   "  &Cascada 57650",
            "  &Mosaico 57651",   "  &Organizar iconos 57649", "  -",
            "  &1 MyQuelt1",
            "Ay&uda",             "  &Acerca de Quelt... 57664",
        };
        QCOMPARE(MenuBarLines(s.Frame().menuBar()), plotMenu);

        s.Command(ID_FILE_CLOSE);
        // Every test that closes windows makes this call before checking menus, captions or
        // states; keep the two together.
        Session::FlushClosed();
        QCOMPARE(s.Frame().MenuResourceShown(), IDR_MAINFRAME);
        // Without a plot window the "Ven&tana" menu is gone altogether, so positions on the menu
        // bar depend on the state. "&Ver" is at index 1 in both, but index 2 is "Ven&tana" only
        // while a plot window is open.
        const QStringList mainMenu = {
            "&Archivo", "  &Nuevo\tCtrl+N 57600", "  &Abrir...\tCtrl+A 57601", "  -",
            "  Con&figurar impresora... 57606", "  -", "  &Salir 57665",
            "&Ver", "  Barra de &herramientas 59392", "  Barra de &estado 59393",
            "Ay&uda", "  &Acerca de Quelt... 57664",
        };
        QCOMPARE(MenuBarLines(s.Frame().menuBar()), mainMenu);
    }

    void commandStates_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<bool>("withoutWindow");
        QTest::addColumn<bool>("withWindow");
        // The expected values are listed as without a window, then with one. Cut, paste, undo and
        // next pane stay disabled in both states, although they have actions.
        QTest::newRow("new") << ID_FILE_NEW << true << true;
        QTest::newRow("open") << ID_FILE_OPEN << true << true;
        QTest::newRow("save") << ID_FILE_SAVE << false << true;
        QTest::newRow("print") << ID_FILE_PRINT << false << true;
        QTest::newRow("plot") << ID_PLOT << false << true;
        QTest::newRow("cut") << ID_EDIT_CUT << false << false;
        QTest::newRow("copy") << ID_EDIT_COPY << false << true;
        QTest::newRow("export") << ID_FILE_EXPORT_IMAGE << false << true;
        QTest::newRow("export solid") << ID_FILE_EXPORT_SOLID << false << true;
        QTest::newRow("paste") << ID_EDIT_PASTE << false << false;
        QTest::newRow("undo") << ID_EDIT_UNDO << false << false;
        QTest::newRow("next pane") << ID_NEXT_PANE << false << false;
        QTest::newRow("about") << ID_APP_ABOUT << true << true;
        QTest::newRow("print setup") << ID_FILE_PRINT_SETUP << true << true;
    }

    void commandStates()
    {
        QFETCH(int, command);
        QFETCH(bool, withoutWindow);
        QFETCH(bool, withWindow);
        Session s(Pdf());
        QVERIFY(s.Start());
        // Start without arguments opens a plot window, so the state with a window is read first
        // and the other after closing everything.
        QCOMPARE(s.Frame().CommandAction(command)->isEnabled(), withWindow);
        s.Frame().MdiArea()->closeAllSubWindows();
        Session::FlushClosed();
        QCOMPARE(s.Frame().CommandAction(command)->isEnabled(), withoutWindow);
    }

    void barCommandsShowAndHide_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("bar");
        QTest::newRow("plot toolbar") << ID_VIEW_PLOT_BAR << "plotToolBar";
        QTest::newRow("main toolbar") << ID_VIEW_TOOLBAR << "mainToolBar";
        // The empty name selects the frame's status bar, which is not a QToolBar and so cannot be
        // found by the lookup used for the other two rows.
        QTest::newRow("status bar") << ID_VIEW_STATUS_BAR << "";
    }

    void barCommandsShowAndHide()
    {
        QFETCH(int, command);
        QFETCH(QString, bar);
        Session s(Pdf());
        QVERIFY(s.Start());
        QWidget* widget = bar.isEmpty() ? static_cast<QWidget*>(s.Frame().statusBar())
                                        : s.Frame().findChild<QToolBar*>(bar);
        QAction* action = s.Frame().CommandAction(command);
        // isVisible is true only if the parents are shown too, so this also relies on Start having
        // shown the frame. The check mark and the bar are tested together at each step, and the
        // second trigger must bring both back.
        QVERIFY(widget->isVisible() && action->isChecked());
        action->trigger();
        QVERIFY(!widget->isVisible() && !action->isChecked());
        action->trigger();
        QVERIFY(widget->isVisible() && action->isChecked());
    }

    void toolbars()
    {
        Session s(Pdf());
        QVERIFY(s.Start());
        QToolBar* plot = s.Frame().PlotToolBar();
        QToolBar* main = s.Frame().MainToolBar();
        QCOMPARE(plot->windowTitle(), QStringLiteral("Graficación"));
        // The plot button alone in the upper row, the main toolbar in the row below it.
        QCOMPARE(s.Frame().toolBarArea(plot), Qt::TopToolBarArea);
        QCOMPARE(s.Frame().toolBarArea(main), Qt::TopToolBarArea);
        // A break belongs to the bar that follows it, so it is asked of the main toolbar. The
        // geometry check then confirms the layout really came out that way. QRect::bottom() is top
        // + height - 1, so touching rows pass: a bar at 0 that is 30 high ends at 29, which is
        // less than 30.
        QVERIFY(s.Frame().toolBarBreak(main));
        QVERIFY(plot->geometry().bottom() < main->geometry().top());

        // Separators are written as 0 so that the grouping of the buttons is compared along with
        // their order. An action without a command number would read as 0 too.
        auto commands = [](QToolBar* bar) {
            QList<int> list;
            for (QAction* action : bar->actions())
                list << (action->isSeparator() ? 0 : action->data().toInt());
            return list;
        };
        QCOMPARE(commands(plot), QList<int>({ID_PLOT}));
        QCOMPARE(commands(main), QList<int>({ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, 0, ID_EDIT_CUT, ID_EDIT_COPY,
                                             ID_EDIT_PASTE, 0, ID_FILE_PRINT, ID_APP_ABOUT}));
        for (QToolBar* bar : {plot, main}) {
            QVERIFY(bar->isMovable() && bar->isFloatable());
            QCOMPARE(bar->allowedAreas(), Qt::AllToolBarAreas);
        }
        // The tooltip is the bare name: the menu text "&Guardar\tCtrl+G" has a mnemonic mark and a
        // key, and neither may show up here.
        QCOMPARE(s.Frame().CommandAction(ID_FILE_SAVE)->toolTip(), QStringLiteral("Guardar"));
        QCOMPARE(s.Frame().CommandAction(ID_FILE_SAVE)->statusTip(), QStringLiteral("Guarda el documento activo"));
        QCOMPARE(s.Frame().CommandAction(ID_PLOT)->statusTip(), QStringLiteral("Grafica a gran velocidad"));
        // The globe names its command when the pointer rests on it.
        QCOMPARE(plot->widgetForAction(s.Frame().CommandAction(ID_PLOT))->toolTip(), QStringLiteral("Graficar"));
    }

    // "Ver › Graficar..." and F5 run the plot command, as the globe and the right button do, while a plot
    // window is active, and do nothing while none is.
    void plotCommandHasAMenuItemAndAKey()
    {
        Session s(Pdf());
        QVERIFY(s.Start());
        // Qt matches a window's shortcuts only while that window is active, so an F5 sent earlier
        // could go unanswered.
        QVERIFY(QTest::qWaitForWindowActive(&s.Frame()));
        QStringList opened;
        // The step notes which class of dialog came up and then presses its Cancel button, which
        // ends the dialog and lets the command return. The cast relies on the plot command opening
        // a CPlotParamsDialog.
        const auto cancelPlotDialog = [&opened](QDialog& dialog) {
            opened << QString::fromLatin1(dialog.metaObject()->className());
            auto& plot = static_cast<CPlotParamsDialog&>(dialog);
            static_cast<QAbstractButton*>(plot.GetDlgItem(CPlotParamsDialog::IDCANCEL))->click();
        };
        QAction* item = nullptr;
        for (QAction* popup : s.Frame().menuBar()->actions())
            for (QAction* entry : popup->menu()->actions())
                if (entry->text() == QStringLiteral("&Graficar...\tF5"))
                    item = entry;
        QVERIFY(item);
        QCOMPARE(item->data().toInt(), ID_PLOT);
        // One step is queued for each dialog, before the action that opens it. The second step is
        // for the F5 press, so two entries in the list mean that both routes reached the dialog.
        s.ui.dialogSteps.push_back(cancelPlotDialog);
        item->trigger();
        s.ui.dialogSteps.push_back(cancelPlotDialog);
        QTest::keyClick(&s.Frame(), Qt::Key_F5);
        QCOMPARE(opened, QStringList({"CPlotParamsDialog", "CPlotParamsDialog"}));

        s.Command(ID_FILE_CLOSE);
        Session::FlushClosed();
        // No step is queued for this press. A dialog opened by mistake would therefore not be
        // added to the list, which is why the count of unscripted dialogs is checked as well.
        QTest::keyClick(&s.Frame(), Qt::Key_F5);
        QCOMPARE(opened.size(), 2);
        QCOMPARE(s.ui.unscriptedDialogs, 0);
    }

    // A key that a menu item shows after its text is a key that runs the item's command.
    void shortcutsShownInTheMenusAreBound()
    {
        Session s(Pdf());
        QVERIFY(s.Start());
        QStringList unbound;
        int shown = 0;
        // Both menu resources are read, although only the plot window's menus are on screen; the
        // frame's actions are looked up by command number, not through the visible menu.
        for (int resourceId : {IDR_MAINFRAME, IDR_MYQUELTYPE}) {
            for (const PopupResource& popup : LoadMenuResource(resourceId)) {
                for (const MenuItemResource& item : popup.items) {
                    const QString text = QString::fromStdString(item.text);
                    if (!text.contains(QLatin1Char('\t')))
                        continue;
                    ++shown;
                    // section with start 1 takes everything after the first tab, so
                    // "&Graficar...\tF5" gives "F5". PortableText reads names such as "Ctrl" the
                    // same way in every language.
                    const QKeySequence keys(text.section(QLatin1Char('\t'), 1), QKeySequence::PortableText);
                    // The shown key needs to be just one of the action's shortcuts, since a
                    // command may have more: printing answers to both Ctrl+P and Ctrl+I.
                    if (!s.Frame().CommandAction(item.command)->shortcuts().contains(keys))
                        unbound << text;
                }
            }
        }
        // If no item text had a tab, the loop would check nothing and the empty list below would
        // pass; this makes that case fail.
        QVERIFY(shown > 0);
        QCOMPARE(unbound, QStringList());
    }

    void acceleratorsBothPrintKeys()
    {
        Session s(Pdf());
        QVERIFY(s.Start());
        QVERIFY(QTest::qWaitForWindowActive(&s.Frame()));
        // The whole list is compared, so each of these three commands must have exactly one key.
        // Open is on Ctrl+A and save on Ctrl+G, as their Spanish menu texts show.
        QCOMPARE(s.Frame().CommandAction(ID_FILE_NEW)->shortcuts(), QList<QKeySequence>({QKeySequence("Ctrl+N")}));
        QCOMPARE(s.Frame().CommandAction(ID_FILE_OPEN)->shortcuts(), QList<QKeySequence>({QKeySequence("Ctrl+A")}));
        QCOMPARE(s.Frame().CommandAction(ID_FILE_SAVE)->shortcuts(), QList<QKeySequence>({QKeySequence("Ctrl+G")}));
        // With the print dialog refused nothing is printed, but the dialog is still counted, so a
        // count of 2 shows that each key ran the print command once.
        s.printer.acceptPrintDialog = false;
        QTest::keyClick(&s.Frame(), Qt::Key_P, Qt::ControlModifier);
        QTest::keyClick(&s.Frame(), Qt::Key_I, Qt::ControlModifier);
        QCOMPARE(s.printer.printDialogs, 2);
        // Pressing the key also proves that the shortcut works, beyond being listed: a second
        // document appears.
        QTest::keyClick(&s.Frame(), Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(s.Captions(), QStringList({"MyQuelt1", "MyQuelt2"}));
    }

    // Every command a menu, a toolbar or a key reaches has an action, and every action is reached by one
    // of them: a command missing from the command table, or a row left behind by an item taken away,
    // shows here.
    void placedCommandsAndActionsMatch()
    {
        Session s(Pdf());
        QVERIFY(s.Start());
        // A set, because one command may be in a menu, on a toolbar and on a key at once; New is
        // in all three.
        QSet<int> placed;
        for (int resourceId : {IDR_MAINFRAME, IDR_MYQUELTYPE}) {
            for (const PopupResource& popup : LoadMenuResource(resourceId))
                for (const MenuItemResource& item : popup.items)
                    placed << item.command;
            for (int button : LoadToolBarResource(resourceId))
                placed << button;
        }
        for (const AcceleratorResource& accelerator : LoadAcceleratorResource())
            placed << accelerator.command;
        // The menu and toolbar resources mark separators with this value in place of a command,
        // and no action is expected for it.
        placed.remove(ID_SEPARATOR);
        // The recent-file list's place in the menus holds all its entries.
        QVERIFY(placed.contains(ID_FILE_MRU_FILE1));
        // The resources name only the first recent-file command; the others follow it with
        // consecutive numbers. The loop starts at 1 because the first is already in the set.
        for (int i = 1; i < kRecentFileCommands; ++i)
            placed << ID_FILE_MRU_FILE1 + i;

        QSet<int> made;
        // The search goes through all the frame's descendants. Actions without data, such as the
        // open-window entries and the popups themselves, are not commands and are passed over.
        for (const QAction* action : s.Frame().findChildren<QAction*>())
            if (action->data().isValid())
                made << action->data().toInt();
        // A set has no fixed order. Sorted lists compare reliably, and on failure QCOMPARE can
        // point to the first number that differs.
        auto sorted = [](const QSet<int>& set) {
            QList<int> list = set.values();
            std::sort(list.begin(), list.end());
            return list;
        };
        QCOMPARE(sorted(made), sorted(placed));
    }

    void statusBar()
    {
        Session s(Pdf());
        QVERIFY(s.Start());
        QCOMPARE(s.Frame().StatusPaneText(0), QStringLiteral("Preparado"));
        // Qt sends this event when the pointer or a menu highlight reaches an action. Sending it
        // by hand tests the frame's answer without moving a pointer.
        QStatusTipEvent prompt(s.Frame().CommandAction(ID_PLOT)->statusTip());
        QCoreApplication::sendEvent(&s.Frame(), &prompt);
        QCOMPARE(s.Frame().StatusPaneText(0), QStringLiteral("Grafica a gran velocidad"));
        // An empty tip is how Qt says that the pointer has left, and the pane must then return to
        // its idle text.
        QStatusTipEvent leave{QString()};
        QCoreApplication::sendEvent(&s.Frame(), &leave);
        QCOMPARE(s.Frame().StatusPaneText(0), QStringLiteral("Preparado"));

        // "Barra de Grafico" has no prompt: highlighting it leaves the pane empty.
        QVERIFY(QTest::qWaitForWindowActive(&s.Frame()));
        QAction* view = s.Frame().menuBar()->actions().at(1);
        s.Frame().menuBar()->setActiveAction(view);
        // The toolbar item is highlighted only once the popup is really open, hence the wait.
        QTRY_VERIFY(view->menu()->isVisible());
        view->menu()->setActiveAction(s.Frame().CommandAction(ID_VIEW_TOOLBAR));
        QCOMPARE(s.Frame().StatusPaneText(0), QStringLiteral("Muestra u oculta la barra de herramientas"));
        // The pane holds the previous item's prompt at this point, so it has to be cleared. It
        // must become empty and not go back to "Preparado" as it did for the leave event, so the
        // frame has to tell the two cases apart.
        view->menu()->setActiveAction(s.Frame().CommandAction(ID_VIEW_PLOT_BAR));
        QCOMPARE(s.Frame().StatusPaneText(0), QString());
        view->menu()->close();

        // The message pane, the readout and the three lock keys.
        QCOMPARE(s.Frame().statusBar()->findChildren<QLabel*>().size(), 5);
        // The last three fields drive panes 1 to 3: {true, true, false, true} shows "MAY",
        // nothing, "DESP". No key event is sent before the check, so setting the probe must
        // refresh the panes by itself.
        s.Frame().SetLockKeyProbe([] { return LockKeyState{true, true, false, true}; });
        QCOMPARE(QStringList({s.Frame().StatusPaneText(1), s.Frame().StatusPaneText(2), s.Frame().StatusPaneText(3)}),
                 QStringList({"MAY", "", "DESP"}));
        s.Frame().SetLockKeyProbe([] { return LockKeyState{true, false, true, false}; });
        QCOMPARE(QStringList({s.Frame().StatusPaneText(1), s.Frame().StatusPaneText(2), s.Frame().StatusPaneText(3)}),
                 QStringList({"", "NUM", ""}));
    }

    void titlesAndWindowNumbers()
    {
        Session s(Pdf());
        QVERIFY(s.Start());
        QCOMPARE(s.Captions(), QStringList({"MyQuelt1"}));
        QCOMPARE(s.Frame().windowTitle(), QStringLiteral("Quelt - MyQuelt1"));

        s.Command(ID_WINDOW_NEW);
        // A second window on the same document changes the first one's caption too: "MyQuelt1"
        // becomes "MyQuelt1:1" as soon as ":2" exists.
        QCOMPARE(s.Captions(), QStringList({"MyQuelt1:1", "MyQuelt1:2"}));
        QCOMPARE(s.Frame().windowTitle(), QStringLiteral("Quelt - MyQuelt1:2"));

        // A maximised window's title is shown in brackets, as the MDI area adds it.
        s.Frame().MdiArea()->currentSubWindow()->showMaximized();
        QCOMPARE(s.Frame().windowTitle(), QStringLiteral("Quelt - [MyQuelt1:2]"));
        s.Frame().MdiArea()->currentSubWindow()->showNormal();
        QCOMPARE(s.Frame().windowTitle(), QStringLiteral("Quelt - MyQuelt1:2"));

        s.Command(ID_FILE_NEW);
        QCOMPARE(s.Captions(), QStringList({"MyQuelt1:1", "MyQuelt1:2", "MyQuelt2"}));
        // Index 2 is the "Ven&tana" menu, which ends with the open windows in order. The new
        // document is the third, and it is checked because it is active.
        const QList<QAction*> items = s.Frame().menuBar()->actions().at(2)->menu()->actions();
        QCOMPARE(items.last()->text(), QStringLiteral("&3 MyQuelt2"));
        QVERIFY(items.last()->isChecked());

        // The first window created is "MyQuelt1:1". With it closed, the document has one window
        // left, and that one loses its ":2".
        s.Frame().MdiArea()->subWindowList(QMdiArea::CreationOrder).first()->close();
        Session::FlushClosed();
        QCOMPARE(s.Captions(), QStringList({"MyQuelt1", "MyQuelt2"}));

        s.Frame().MdiArea()->closeAllSubWindows();
        Session::FlushClosed();
        QCOMPARE(s.Frame().windowTitle(), QStringLiteral("Quelt"));
        // Document numbers are not reused within a run: 1 and 2 are closed by now, yet the next
        // document is 3.
        s.Command(ID_FILE_NEW);
        QCOMPARE(s.Captions(), QStringList({"MyQuelt3"}));
    }

    void commandLine_data()
    {
        QTest::addColumn<QStringList>("arguments"); // FILE stands for a valid equation file
        QTest::addColumn<bool>("runs");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<bool>("printed");
        QTest::addColumn<int>("messages");
        QTest::newRow("nothing") << QStringList() << true << 0 << QStringList{"MyQuelt1"} << false << 0;
        QTest::newRow("file") << QStringList{"FILE"} << true << 0 << QStringList{"surface.ecu"} << false << 0;
        QTest::newRow("missing file") << QStringList{"missing.ecu"} << false << 1 << QStringList() << false << 1;
        // When printing, the program does not go on to run, but the file is still opened in a plot
        // window inside the hidden frame, so its caption is expected.
        QTest::newRow("print") << QStringList{"/p", "FILE"} << false << 0 << QStringList{"surface.ecu"} << true << 0;
        // The words after the file are the printer, its driver and its port. The printer's name is
        // the one checked, at the end of commandLine.
        QTest::newRow("print to") << QStringList{"/pt", "FILE", "Laser", "drv", "port"} << false << 0
                                  << QStringList{"surface.ecu"} << true << 0;
        QTest::newRow("print missing") << QStringList{"/p", "missing.ecu"} << false << 1 << QStringList() << false
                                       << 1;
        // A print switch with no file counts as a failure: one message and exit code 1, with
        // nothing opened.
        QTest::newRow("print nothing") << QStringList{"/p"} << false << 1 << QStringList() << false << 1;
    }

    void commandLine()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, runs);
        QFETCH(int, exitCode);
        QFETCH(QStringList, captions);
        QFETCH(bool, printed);
        QFETCH(int, messages);
        const QString file = Ecu("surface.ecu");
        // The patterns are anchored at both ends, so only a whole argument is replaced and
        // switches like "/p" stay as they are. The real paths are known only at run time, which is
        // why the table holds placeholders.
        arguments.replaceInStrings(QRegularExpression("^FILE$"), file);
        arguments.replaceInStrings(QRegularExpression("^missing.ecu$"), m_profile.FilePath("missing.ecu"));

        Session s(Pdf());
        // Start returns whether the program should go on running. It is false both after a
        // finished print and after a failure, so the exit code below is what separates them: 0 for
        // printed, 1 for failed.
        QCOMPARE(s.Start(arguments), runs);
        Session::FlushClosed();
        QCOMPARE(s.Captions(), captions);
        QCOMPARE(s.Frame().isVisible(), runs); // printing never shows the main window
        QCOMPARE(PdfHasPicture(Pdf()), printed);
        QCOMPARE(s.ui.messages.size(), messages);
        QCOMPARE(s.app.ExitInstance(), exitCode);
        // value(0) gives an empty string for the row without arguments, where indexing an empty
        // list would be invalid.
        if (arguments.value(0) == "/pt")
            QCOMPARE(s.printer.selectedPrinters, QStringList({"Laser"}));
    }

    // File names on the command line are bytes. A name that is text opens as it is; one whose
    // bytes are not text is refused with a message, never opened or printed under another name.
    void commandLineFileNamesAreBytes_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<bool>("print");
        QTest::addColumn<QString>("shown"); // empty: the file opens
        QTest::newRow("text, opened") << QByteArray("ecuaci\xc3\xb3n \xc3\xb1.ecu") << false << QString();
        // Byte E9 is a letter in Latin-1, but in UTF-8 it opens a three-byte sequence. The "."
        // after it cannot continue one, so the name is not text and the byte is shown as \xE9.
        QTest::newRow("Latin-1 byte, opened") << QByteArray("a\xe9.ecu") << false << QString("a\\xE9.ecu");
        QTest::newRow("Latin-1 byte, printed") << QByteArray("a\xe9.ecu") << true << QString("a\\xE9.ecu");
        // The first two bytes are a valid "ñ" and stay readable. FF and FE never occur in UTF-8,
        // and the final C3 lacks its second byte, so each of the three is written out in
        // hexadecimal.
        QTest::newRow("text and stray bytes")
            << QByteArray("\xc3\xb1\xff\xfe\xc3.ecu") << false << QString::fromUtf8("ñ\\xFF\\xFE\\xC3.ecu");
    }

    void commandLineFileNamesAreBytes()
    {
        QFETCH(QByteArray, name);
        QFETCH(bool, print);
        QFETCH(QString, shown);
        QTemporaryDir folder;
        const QByteArray native = QFile::encodeName(folder.path()) + '/' + name;
        {
            PlotSettings settings;
            SetFormula(settings, "x*y/20");
            unsigned char record[kEquationRecordSize];
            EncodeEquationRecord(settings, record);
            // The file is made with system calls because a QString name could not carry these
            // bytes to the disk unchanged. O_EXCL makes the call fail if the name already exists.
            const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
            QVERIFY(fd >= 0);
            QCOMPARE(::write(fd, record, sizeof record), ssize_t(sizeof record));
            ::close(fd);
        }
        QList<QByteArray> arguments{native};
        if (print)
            arguments.prepend("/p");

        Session s(Pdf());
        // The arguments go directly to InitInstance as bytes. The other tests pass text through
        // Start, which could not express these names.
        const bool runs = s.app.InitInstance(arguments);
        Session::FlushClosed();

        if (shown.isEmpty()) {
            QVERIFY(runs);
            QCOMPARE(s.ui.messages, QStringList());
            QCOMPARE(s.Captions(), QStringList({QFile::decodeName(name)}));
            // The formula differs from the one in a new plot, so finding it in the view shows that
            // the file's contents were read, not just its name.
            QCOMPARE(QByteArray(s.Frame().GetActiveView()->Settings().formula), QByteArray("x*y/20"));
            return;
        }
        QVERIFY(!runs);
        // The two-argument form of arg fills %1 and %2 in one pass, so a percent sign inside the
        // folder's path is not taken for a placeholder.
        QCOMPARE(s.ui.messages, QStringList({QString::fromUtf8("No se puede abrir el archivo %1/%2: su nombre no es "
                                                               "texto válido en la codificación del sistema. "
                                                               "Cámbiele el nombre e inténtelo de nuevo.")
                                                 .arg(folder.path(), shown)}));
        QCOMPARE(s.Captions(), QStringList());
        QVERIFY(!PdfHasPicture(Pdf()));
        QCOMPARE(s.app.ExitInstance(), 1);
        // Nothing was made under the name Qt would have turned it into.
        QCOMPARE(NativeEntries(QFile::encodeName(folder.path())), QList<QByteArray>{name});
    }

    void printingPutsOutThePicture()
    {
        Session s(Pdf());
        QVERIFY(s.Start());
        // The refused print comes first, while no PDF exists yet; after the accepted one, the
        // file's absence could no longer be checked.
        s.printer.acceptPrintDialog = false;
        s.Command(ID_FILE_PRINT);
        QVERIFY(!QFile::exists(Pdf()));
        s.printer.acceptPrintDialog = true;
        s.Command(ID_FILE_PRINT);
        QVERIFY(PdfHasPicture(Pdf()));

        s.Command(ID_FILE_PRINT_SETUP);
        QCOMPARE(s.printer.setupDialogs, 1);

        // The earlier output is removed so that the next check can succeed only through the
        // preview's own printing.
        QFile::remove(Pdf());
        s.printer.previewChoice = 2;
        s.Command(ID_FILE_PRINT_PREVIEW);
        QVERIFY(PdfHasPicture(Pdf()));
        // The preview choice is looked up in the profile file after ExitInstance, and the value 2
        // set above must come back from it.
        s.app.ExitInstance();
        QCOMPARE(QSettings(ProfilePath(), QSettings::IniFormat).value("Settings/PreviewPages").toInt(), 2);
    }

    void openWithoutWindowUsesTheTemplate()
    {
        Session s(Pdf());
        QVERIFY(s.Start());
        // With no view to answer Open, the application's own chooser appears, and it offers all
        // files instead of equation files.
        s.Frame().MdiArea()->closeAllSubWindows();
        Session::FlushClosed();
        s.ui.fileAnswers.push_back(Ecu("opened.ecu"));
        s.Command(ID_FILE_OPEN);
        QCOMPARE(s.ui.fileRequests.size(), 1);
        QCOMPARE(s.ui.fileRequests[0].title, QStringLiteral("Abrir"));
        QCOMPARE(QtFileFilter(s.ui.fileRequests[0].filter), QStringLiteral("Todos los archivos (*.*)"));
        QCOMPARE(s.Captions(), QStringList({"opened.ecu"}));

        // With a plot window active the view answers Open, with its own chooser.
        s.Command(ID_FILE_OPEN);
        // No answer was queued for this second request, so the chooser returns nothing and the
        // open document must stay as it was.
        QCOMPARE(s.ui.fileRequests.size(), 2);
        QVERIFY(s.ui.fileRequests[1].filter.contains("*.ecu"));
        QCOMPARE(s.Captions(), QStringList({"opened.ecu"}));
    }

    void saveAsWritesTheViewsRecord()
    {
        Session s(Pdf());
        QVERIFY(s.Start());
        const QString path = m_profile.FilePath("saved-as.ecu");
        QFile::remove(path);
        s.ui.fileAnswers.push_back(path);
        s.Command(ID_FILE_SAVE_AS);
        // The file is exactly one equation record, 112 bytes.
        QCOMPARE(QFileInfo(path).size(), 112);
        QCOMPARE(s.Captions(), QStringList({"saved-as.ecu"}));
        QCOMPARE(s.Frame().windowTitle(), QStringLiteral("Quelt - saved-as.ecu"));
        PlotSettings back;
        QString error;
        QVERIFY(ReadEquationFile(path, back, error));
        // This is the formula of the plot that Start opens, so reading it back shows that the save
        // took the view's current settings.
        QCOMPARE(QByteArray(back.formula), QByteArray("(sin(x)+cos(y))/60"));
    }

    void saveAsOffersEquationFilesAndAddsTheExtension()
    {
        Session s(Pdf());
        QVERIFY(s.Start());
        // The typed name has no extension. The save must go to "comosave.ecu" alone, and the
        // caption and the recent-file entry must use the completed name, not the typed one.
        const QString typed = m_profile.FilePath("comosave");
        QFile::remove(typed + ".ecu");
        s.ui.fileAnswers.push_back(typed);
        s.Command(ID_FILE_SAVE_AS);

        QCOMPARE(s.ui.fileRequests.size(), 1);
        QCOMPARE(QtFileFilter(s.ui.fileRequests[0].filter),
                 QStringLiteral("Archivos Ecuacion (*.ecu);;Todos los archivos (*.*)"));
        QCOMPARE(s.ui.fileRequests[0].defaultExtension, QStringLiteral(".ecu"));
        QVERIFY(!QFileInfo::exists(typed));
        QCOMPARE(QFileInfo(typed + ".ecu").size(), 112);
        QCOMPARE(s.Captions(), QStringList({"comosave.ecu"}));
        s.app.ExitInstance();
        QCOMPARE(QSettings(ProfilePath(), QSettings::IniFormat).value("Recent File List/File1").toString(),
                 typed + ".ecu");
    }

    void recentFilesAtExit()
    {
        {
            Session s(Pdf());
            // The first file comes from the command line and the other four from Open, so both
            // ways of opening feed the recent list.
            QVERIFY(s.Start({Ecu("1.ecu")}));
            for (const char* name : {"2.ecu", "3.ecu", "4.ecu", "5.ecu"}) {
                s.ui.fileAnswers.push_back(Ecu(name));
                // With a plot window active, the view would answer Open with its own chooser;
                // closing everything sends each request to the application.
                s.Frame().MdiArea()->closeAllSubWindows();
                Session::FlushClosed();
                s.Command(ID_FILE_OPEN);
            }
            QCOMPARE(s.app.ExitInstance(), 0);
        }
        QSettings profile(ProfilePath(), QSettings::IniFormat);
        QStringList names;
        for (int i = 1; i <= 5; ++i)
            names << QFileInfo(profile.value(QStringLiteral("Recent File List/File%1").arg(i)).toString()).fileName();
        // Newest comes first and four are kept: after opening 1 to 5, File1 to File4 hold 5, 4, 3,
        // 2 while "1.ecu" has dropped out. File5 is absent and reads as empty.
        QCOMPARE(names, QStringList({"5.ecu", "4.ecu", "3.ecu", "2.ecu", ""}));
        // No preview was opened in this session, so no page choice may have been written.
        QVERIFY(!profile.contains("Settings/PreviewPages"));

        Session next(Pdf());
        QVERIFY(next.Start());
        QCOMPARE(next.app.GetProfile().RecentFiles().Files().size(), 4);
    }

    // The profile an earlier version kept under the framework wizard's key is taken over at start-up.
    void formerProfileIsTakenOver()
    {
        const QString former = m_profile.Path() + "/config/" + kFormerOrganisation + "/Quelt.conf";
        const QString kept = Ecu("guardado.ecu");
        // The temporary QSettings object writes its file when it is destroyed at the end of this
        // statement, so the old profile is on disk before the session starts.
        QSettings(former, QSettings::IniFormat).setValue("Recent File List/File1", kept);
        Session s(Pdf());
        QVERIFY(s.Start());
        QCOMPARE(s.app.GetProfile().RecentFiles().Files(), QStringList({kept}));
        // The old file must be gone after start-up alone. The entry is then checked in memory, and
        // once more in the new profile after ExitInstance.
        QVERIFY(!QFile::exists(former));
        QCOMPARE(s.app.ExitInstance(), 0);
        QCOMPARE(QSettings(ProfilePath(), QSettings::IniFormat).value("Recent File List/File1").toString(), kept);
    }

    void unregisterRemovesTheProfile_data()
    {
        QTest::addColumn<QString>("argument");
        // The two rows cover both switch characters, two different words and mixed letter case.
        QTest::newRow("slash") << "/Unregister";
        QTest::newRow("dash, upper case") << "-UNREGSERVER";
    }

    void unregisterRemovesTheProfile()
    {
        QFETCH(QString, argument);
        {
            Session first(Pdf());
            QVERIFY(first.Start({Ecu("kept.ecu")}));
            first.app.ExitInstance();
        }
        // This makes sure there is a profile to remove; otherwise the absence check at the end
        // would prove nothing.
        QVERIFY(QFile::exists(ProfilePath()));
        Session s(Pdf());
        QVERIFY(!s.Start({argument}));
        QCOMPARE(s.ui.messages, QStringList({"Se quitaron las entradas del Registro del sistema y eliminaron los "
                                             "archivos INI (si existían)."}));
        // The file is looked for only after ExitInstance, since the normal exit saves the profile
        // and must not bring it back here.
        QCOMPARE(s.app.ExitInstance(), 0);
        QVERIFY(!QFile::exists(ProfilePath()));
        QVERIFY(!s.Frame().isVisible());
    }

    // The About box names the program as its windows do, and its version as "quelt --version" prints it.
    void aboutBox()
    {
        // This runs the built program from the build folder, so that program has to be built
        // before this test runs.
        const ProgramRun version = RunProgram(QUELT_BINARY_DIR "/app/quelt", {"--version"});
        const QString line = QString::fromStdString(version.out);
        QVERIFY2(QRegularExpression("^quelt [0-9]+(\\.[0-9]+)+\n$").match(line).hasMatch(), qPrintable(line));
        const QString product = QStringLiteral("Quelt (versión %1)").arg(line.section(' ', 1).trimmed());
        Session s(Pdf());
        QVERIFY(s.Start());
        // The centring check needs the frame's real position on the screen, which is settled only
        // once the window is exposed.
        QVERIFY(QTest::qWaitForWindowExposed(&s.Frame()));
        // The box is opened twice, so that a second opening in the same session is tested as well.
        for (int time = 0; time < 2; ++time) {
            s.ui.dialogSteps.push_back([&s, product](QDialog& dialog) {
                // A failed check here returns from the lambda alone, before the click that closes
                // the dialog. The count of unfinished dialogs after the loop covers that case.
                QCOMPARE(dialog.windowTitle(), QStringLiteral("Acerca de Quelt"));
                QCOMPARE(dialog.findChild<QLabel*>("product")->text(), product);
                QVERIFY(!dialog.findChild<QLabel*>("icon")->pixmap().isNull());
                // manhattanLength adds the horizontal and vertical distances, which leaves a
                // little room for rounding: an offset of (2, -2) passes with 4, while (3, 2) fails
                // with 5.
                const QPoint offset = dialog.frameGeometry().center() - s.Frame().frameGeometry().center();
                QVERIFY2(offset.manhattanLength() <= 4, "centred over the main window");
                QPushButton* ok = dialog.findChild<QPushButton*>("IDOK");
                QCOMPARE(ok->text(), QStringLiteral("Aceptar"));
                QVERIFY(ok->isDefault());
                ok->click();
            });
            s.Command(ID_APP_ABOUT);
        }
        QCOMPARE(s.ui.unfinishedDialogs, 0);
        QVERIFY(s.ui.dialogSteps.empty());
    }

    void qtSpeaksSpanishAndKnowsTheVersion()
    {
        Session s(Pdf());
        QVERIFY(s.Start());
        // Qt looks up the labels of its standard dialog buttons in this context, so a Spanish
        // answer shows that Qt's own catalogue is loaded.
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancelar"));
        QCOMPARE(QCoreApplication::applicationVersion(), QStringLiteral("1.0.0.1"));
    }

    // Texts of Qt's own dialogs that Qt's Spanish catalogue lacks, and the file types that the
    // system's type database names in the desktop's language unless told otherwise.
    void qtDialogsLeaveNothingInEnglish()
    {
        Session s(Pdf());
        QVERIFY(s.Start());

        const QFileIconProvider icons;
        QCOMPARE(icons.type(QFileInfo(m_profile.Path())), QStringLiteral("Carpeta"));
        QCOMPARE(QMimeDatabase().mimeTypeForName("application/octet-stream").comment(), QStringLiteral("desconocido"));
        QFile unknown(m_profile.FilePath("unknown-kind"));
        QVERIFY(unknown.open(QIODevice::WriteOnly));
        // The control bytes keep the contents from being taken for plain text, and the name has no
        // extension, so the type database falls back to the general binary type.
        unknown.write("\x01\x02\x03\x04 data of no known kind \x05");
        unknown.close();
        QCOMPARE(icons.type(QFileInfo(unknown.fileName())), QStringLiteral("desconocido"));

        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        // The dialog is built but not shown; its child widgets already carry their texts.
        QPrintDialog dialog(&printer);
        QStringList texts;
        for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
            texts << button->text();
        for (const QGroupBox* box : dialog.findChildren<QGroupBox*>())
            texts << box->title();
        // Finding one expected Spanish text first shows that the dialog's texts were really
        // collected. Without this, an empty list would pass all the checks for English words.
        QVERIFY2(texts.contains(QStringLiteral("Páginas")), qPrintable(texts.join(" | ")));
        for (const char* english : {"Pages", "Double Sided Printing", "Off", "Long side binding", "Short side binding"})
            QVERIFY2(!texts.contains(QLatin1String(english)), english);

        // The program's own texts are untouched.
        QCOMPARE(QtFileFilter(QString::fromUtf8(DialogTexts::kOpenFilter)), QStringLiteral("Ecuation Files (*.ecu)"));
    }

    // A lock key brings the indicators up to date; the other keys, held on the arrows to turn a
    // surface, do not ask for the lock keys' state.
    void lockKeysRefreshTheIndicators()
    {
        Session s(Pdf());
        QVERIFY(s.Start());
        int probes = 0;
        LockKeyState state{true, false, false, false};
        // The probe captures by reference, so it counts its calls and returns whatever state holds
        // at that moment.
        s.Frame().SetLockKeyProbe([&] {
            ++probes;
            return state;
        });
        // Setting the probe may already have called it, so the count is taken afterwards as the
        // baseline.
        const int before = probes;
        // All three locks are now on, but the panes have not been told. Pane 1 still being empty
        // after the ordinary keys shows that none of them caused a refresh.
        state = LockKeyState{true, true, true, true};
        for (const int key : {int(Qt::Key_Left), int(Qt::Key_Up), int(Qt::Key_A), int(Qt::Key_Shift)}) {
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
            QCoreApplication::sendEvent(&s.Frame(), &press);
            QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
            QCoreApplication::sendEvent(&s.Frame(), &release);
        }
        QCOMPARE(probes, before);
        QCOMPARE(s.Frame().StatusPaneText(1), QString());
        for (const int key : {int(Qt::Key_CapsLock), int(Qt::Key_NumLock), int(Qt::Key_ScrollLock)}) {
            // The count is taken again for each key, so each of the three lock keys must ask for
            // the state on its own. The press is enough; no release is sent.
            const int earlier = probes;
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
            QCoreApplication::sendEvent(&s.Frame(), &press);
            QVERIFY(probes > earlier);
        }
        QCOMPARE(QStringList({s.Frame().StatusPaneText(1), s.Frame().StatusPaneText(2), s.Frame().StatusPaneText(3)}),
                 QStringList({"MAY", "NUM", "DESP"}));
    }
};

// Supplies main(), which creates the application object and runs the private slots, pairing each
// "_data" slot with its test. Because the Q_OBJECT class is defined in a .cpp file, its generated
// code has to be included after it.
QTEST_MAIN(ShellTest)
#include "ShellTest.moc"

// The plot windows inside the main frame: cascading, reaching windows outside the client area,
// the window list of the "Ven&tana" menu, and the active window while another program has the focus.

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QListWidget>
#include <QPushButton>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QStyle>
#include <QtTest>

#include "res/Resource.h"
#include "tests/support/AppSession.h"

namespace {

// The program's session, with the windows' own ways in.
struct Session : AppSession::Session
{
    // Starts with windowCount plot windows in a main frame of the given size.
    bool Start(int windowCount, const QSize& frameSize)
    {
        if (!AppSession::Session::Start())
            return false;
        Frame().resize(frameSize);
        for (int i = 1; i < windowCount; ++i)
            Frame().OnCmdMsg(ID_FILE_NEW);
        return QTest::qWaitForWindowExposed(&Frame());
    }
    QMdiArea& Area() { return *Frame().MdiArea(); }
    QList<QMdiSubWindow*> Windows() { return Area().subWindowList(QMdiArea::CreationOrder); }

    // The window list at the end of "Ven&tana", after its separator.
    QList<QAction*> WindowList()
    {
        QMenu* menu = Frame().menuBar()->actions().at(2)->menu();
        const QList<QAction*> items = menu->actions();
        int separator = -1;
        for (int i = 0; i < items.size(); ++i)
            if (items[i]->isSeparator())
                separator = i;
        return items.mid(separator + 1);
    }
    QAction* WindowListItem(QMdiSubWindow* window)
    {
        for (QAction* item : WindowList())
            if (item->text().endsWith(QLatin1Char(' ') + window->windowTitle()))
                return item;
        return nullptr;
    }
};

int TitleBarHeight(const QWidget& widget) { return widget.style()->pixelMetric(QStyle::PM_TitleBarHeight); }

// The window list as "number title" lines, "*" before the checked one.
QStringList ListLines(const QList<QAction*>& items)
{
    QStringList lines;
    for (const QAction* item : items)
        lines << (item->isChecked() ? QStringLiteral("*") : QString()) + item->text();
    return lines;
}

} // namespace

class TestShellWindows : public QObject
{
    Q_OBJECT

private:
    AppSession::TemporaryProfile m_profile;

private slots:
    void initTestCase()
    {
        QVERIFY(m_profile.Use());
    }

    void cascadeShowsThePictures_data()
    {
        QTest::addColumn<int>("windows");
        QTest::addColumn<QSize>("frameSize");
        QTest::newRow("3 windows") << 3 << QSize(800, 600);
        QTest::newRow("5 windows") << 5 << QSize(800, 600);
        QTest::newRow("5 windows, small frame") << 5 << QSize(520, 420);
        QTest::newRow("5 windows, one maximised") << 5 << QSize(800, 600);
    }

    void cascadeShowsThePictures()
    {
        QFETCH(int, windows);
        QFETCH(QSize, frameSize);
        Session s;
        QVERIFY(s.Start(windows, frameSize));
        if (QByteArray(QTest::currentDataTag()).contains("maximised"))
            s.Windows().at(1)->showMaximized();
        QMdiSubWindow* active = s.Area().activeSubWindow();
        QVERIFY(active);

        QVERIFY(s.Frame().OnCmdMsg(ID_WINDOW_CASCADE));
        QTRY_VERIFY(!s.Area().horizontalScrollBar()->isVisible() && !s.Area().verticalScrollBar()->isVisible());

        const QRect client = s.Area().viewport()->rect();
        const int titleBar = TitleBarHeight(s.Area());
        const QList<QMdiSubWindow*> stacked = s.Area().subWindowList(QMdiArea::StackingOrder);
        QCOMPARE(stacked.size(), windows);
        QCOMPARE(stacked.last(), active);
        QCOMPARE(s.Area().activeSubWindow(), active);
        for (int i = 0; i < stacked.size(); ++i) {
            QMdiSubWindow* window = stacked[i];
            QVERIFY(!window->isMaximized());
            // Each picture is most of the client area, not a bare title bar.
            QVERIFY2(window->widget()->width() >= client.width() / 2, qPrintable(window->windowTitle()));
            QVERIFY2(window->widget()->height() >= client.height() / 2, qPrintable(window->windowTitle()));
            QVERIFY2(client.contains(window->geometry()), qPrintable(window->windowTitle()));
            // Each window lies below and right of the one under it, so every title bar shows.
            if (i > 0 && window->pos() != QPoint(0, 0)) {
                QCOMPARE(window->x() - stacked[i - 1]->x(), window->y() - stacked[i - 1]->y());
                QVERIFY(window->y() - stacked[i - 1]->y() >= titleBar);
            }
        }
        // The window on top shows its whole picture.
        QVERIFY(!active->widget()->visibleRegion().isEmpty());
        QCOMPARE(active->widget()->visibleRegion().boundingRect(), active->widget()->rect());
    }

    void windowOutsideTheAreaCanBeReached()
    {
        Session s;
        QVERIFY(s.Start(3, QSize(1000, 700)));
        QVERIFY(s.Frame().OnCmdMsg(ID_WINDOW_TILE_HORZ));
        s.Frame().resize(500, 380);
        QTest::qWait(0);
        // The user drags the third window away to the right and down, partly out of sight.
        QMdiSubWindow* far = s.Windows().at(2);
        far->move(s.Area().viewport()->width() - 40, s.Area().viewport()->height() - 30);
        s.Area().setActiveSubWindow(s.Windows().at(0));
        QTRY_VERIFY(s.Area().horizontalScrollBar()->isVisible());
        QTRY_VERIFY(s.Area().verticalScrollBar()->isVisible());

        QAction* item = s.WindowListItem(far);
        QVERIFY(item);
        item->trigger();

        QCOMPARE(s.Area().activeSubWindow(), far);
        const QRect client = s.Area().viewport()->rect();
        QVERIFY2(client.contains(far->geometry().topLeft()), "the title bar is in sight");
        if (far->width() <= client.width() && far->height() <= client.height())
            QVERIFY(client.contains(far->geometry()));

        // Once every window is back inside the area, the scroll bars go.
        s.Frame().OnCmdMsg(ID_WINDOW_CASCADE);
        QTRY_VERIFY(!s.Area().horizontalScrollBar()->isVisible());
        QTRY_VERIFY(!s.Area().verticalScrollBar()->isVisible());
    }

    void minimisedWindowChosenFromTheListIsRestored()
    {
        Session s;
        QVERIFY(s.Start(3, QSize(800, 600)));
        QMdiSubWindow* first = s.Windows().at(0);
        first->showMinimized();
        s.Area().setActiveSubWindow(s.Windows().at(2));
        QVERIFY(first->isMinimized());

        s.WindowListItem(first)->trigger();

        QVERIFY(!first->isMinimized());
        QCOMPARE(s.Area().activeSubWindow(), first);
        QVERIFY(first->widget()->isVisible());
        QVERIFY(first->widget()->height() > TitleBarHeight(s.Area()));
    }

    void windowListMarksOnlyTheActiveWindow()
    {
        Session s;
        QVERIFY(s.Start(3, QSize(800, 600)));
        for (QMdiSubWindow* active : s.Windows()) {
            s.Area().setActiveSubWindow(active);
            const QList<QAction*> items = s.WindowList();
            QCOMPARE(items.size(), 3);
            for (QAction* item : items) {
                const bool isActive = item == s.WindowListItem(active);
                QCOMPARE(item->isChecked(), isActive);
                QCOMPARE(item->isCheckable(), isActive); // no empty box beside the others
            }
        }
    }

    // However many windows are open, the list shows at most nine and marks the active one, which is
    // always among them: beyond the first nine it takes the ninth place. "Más ventanas..." follows
    // when some are left out.
    void windowListKeepsTheActiveWindowInReach_data()
    {
        QTest::addColumn<int>("windows");
        QTest::addColumn<int>("active");
        QTest::addColumn<QStringList>("lines");
        QStringList nine;
        for (int i = 1; i <= 9; ++i)
            nine << QStringLiteral("&%1 MyQuelt%1").arg(i);
        QStringList activeFourth = nine;
        activeFourth[3].prepend(QLatin1Char('*'));
        QTest::newRow("9 windows, the last active") << 9 << 8 << (QStringList(nine.mid(0, 8)) << "*&9 MyQuelt9");
        QTest::newRow("11 windows, the 4th active") << 11 << 3 << (QStringList(activeFourth) << "Más ventanas...");
        QTest::newRow("11 windows, the 11th active")
            << 11 << 10 << (QStringList(nine.mid(0, 8)) << "*&9 MyQuelt11" << "Más ventanas...");
        QTest::newRow("10 windows, the 9th active")
            << 10 << 8 << (QStringList(nine.mid(0, 8)) << "*&9 MyQuelt9" << "Más ventanas...");
    }

    void windowListKeepsTheActiveWindowInReach()
    {
        QFETCH(int, windows);
        QFETCH(int, active);
        QFETCH(QStringList, lines);
        Session s;
        QVERIFY(s.Start(windows, QSize(800, 600)));
        s.Area().setActiveSubWindow(s.Windows().at(active));
        QCOMPARE(ListLines(s.WindowList()), lines);
    }

    // "Más ventanas..." lists every window with the active one chosen; the window chosen there comes
    // forward, and cancelling changes nothing.
    void moreWindowsListsEveryWindow()
    {
        Session s;
        QVERIFY(s.Start(11, QSize(800, 600)));
        QMdiSubWindow* tenth = s.Windows().at(9);
        tenth->showMinimized();
        s.Area().setActiveSubWindow(s.Windows().at(10));
        QStringList shown;
        int chosenAtStart = -1;
        s.ui.dialogSteps.push_back([&](QDialog& dialog) {
            auto* list = dialog.findChild<QListWidget*>();
            QVERIFY(list);
            for (int i = 0; i < list->count(); ++i)
                shown << list->item(i)->text();
            chosenAtStart = list->currentRow();
            list->setCurrentRow(9);
            dialog.findChild<QPushButton*>(QStringLiteral("IDOK"))->click();
        });
        s.WindowList().constLast()->trigger();

        QCOMPARE(shown.size(), 11);
        for (int i = 0; i < 11; ++i)
            QCOMPARE(shown.at(i), QStringLiteral("MyQuelt%1").arg(i + 1));
        QCOMPARE(chosenAtStart, 10);
        QCOMPARE(s.Area().activeSubWindow(), tenth);
        QVERIFY(!tenth->isMinimized());
        QCOMPARE(ListLines(s.WindowList()).at(8), QStringLiteral("*&9 MyQuelt10"));

        s.ui.dialogSteps.push_back([](QDialog& dialog) {
            dialog.findChild<QListWidget*>()->setCurrentRow(0);
            dialog.findChild<QPushButton*>(QStringLiteral("IDCANCEL"))->click();
        });
        s.WindowList().constLast()->trigger();
        QCOMPARE(s.Area().activeSubWindow(), tenth);
        QCOMPARE(s.ui.unfinishedDialogs, 0);
    }

    // Another program taking the focus changes nothing in the frame: the plot window stays the
    // active one, with its menus, caption, commands and mark in the window list.
    void activeWindowStaysWhileAnotherProgramHasTheFocus()
    {
        Session s;
        QVERIFY(s.Start(2, QSize(800, 600)));
        QApplication::setActiveWindow(&s.Frame());
        QTRY_VERIFY(s.Frame().isActiveWindow());
        QMdiSubWindow* active = s.Windows().at(1);
        QTRY_COMPARE(s.Area().activeSubWindow(), active);
        const QString caption = s.Frame().windowTitle();
        QCOMPARE(caption, QStringLiteral("Quelt - MyQuelt2"));

        // As the system tells it: the program is left, then its window.
        QEvent leftProgram(QEvent::ApplicationDeactivate);
        QCoreApplication::sendEvent(qApp, &leftProgram);
        QApplication::setActiveWindow(nullptr);
        QTRY_VERIFY(!s.Frame().isActiveWindow());
        QCOMPARE(s.Frame().MenuResourceShown(), IDR_MYQUELTYPE);
        QCOMPARE(s.Frame().windowTitle(), caption);
        for (int command : {ID_FILE_SAVE, ID_EDIT_COPY, ID_FILE_PRINT, ID_PLOT, ID_WINDOW_NEW})
            QVERIFY2(s.Frame().CommandAction(command)->isEnabled(), qPrintable(QString::number(command)));
        QVERIFY(s.WindowListItem(active)->isChecked());

        // Coming back finds the same window active.
        QApplication::setActiveWindow(&s.Frame());
        QTRY_VERIFY(s.Frame().isActiveWindow());
        QCOMPARE(s.Area().activeSubWindow(), active);
        QCOMPARE(s.Frame().windowTitle(), caption);
    }
};

QTEST_MAIN(TestShellWindows)
#include "MainFrameWindowsTest.moc"

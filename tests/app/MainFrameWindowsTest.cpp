// The plot windows inside the main frame: cascading, reaching windows outside the client area,
// and the window list of the "Ven&tana" menu.

#include <QAction>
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
};

QTEST_MAIN(TestShellWindows)
#include "MainFrameWindowsTest.moc"

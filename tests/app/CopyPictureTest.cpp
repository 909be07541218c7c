// Copy puts the active window's picture on the clipboard; Cut and Paste stay disabled.

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMimeData>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include "res/Resource.h"
#include "tests/support/AppSession.h"

using AppSession::Session;

// Checks the Copy command end to end in real application sessions, first its enabled state and
// then the pixels it leaves on the clipboard. The state test compares what the frame reports with
// what the toolbar button shows, before and after the windows are closed and again once a new one
// is opened. The pixel test makes each of two windows active in turn and compares every copy with
// that view's own image. Both rely on the profile set up in initTestCase, which Qt Test runs
// first.
class CopyPictureTest : public QObject
{
    Q_OBJECT

private:
    AppSession::TemporaryProfile m_profile;

    static bool ButtonEnabled(QToolBar* bar, int command)
    {
        // Buttons are matched by the command number kept in the action's data; a command that has
        // no action on the bar counts as disabled.
        for (QAction* action : bar->actions())
            if (action->data().toInt() == command)
                return bar->widgetForAction(action)->isEnabled();
        return false;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_profile.Use());
    }

    void enabledOnlyWithAPlotWindow()
    {
        Session s;
        QVERIFY(s.Start());
        QToolBar* bar = s.Frame().MainToolBar();
        QVERIFY(s.Frame().IsCommandEnabled(ID_EDIT_COPY));
        QVERIFY(ButtonEnabled(bar, ID_EDIT_COPY));
        for (int never : {ID_EDIT_CUT, ID_EDIT_PASTE}) {
            QVERIFY(!s.Frame().IsCommandEnabled(never));
            QVERIFY(!ButtonEnabled(bar, never));
        }
        s.Frame().MdiArea()->closeAllSubWindows();
        Session::FlushClosed();
        QVERIFY(!s.Frame().IsCommandEnabled(ID_EDIT_COPY));
        QVERIFY(!ButtonEnabled(bar, ID_EDIT_COPY));
        // With no window left the command must also be refused when sent directly, past the
        // disabled button.
        QVERIFY(!s.Frame().OnCmdMsg(ID_EDIT_COPY));
        s.Command(ID_FILE_NEW);
        QVERIFY(ButtonEnabled(bar, ID_EDIT_COPY));
    }

    // The toolbar button, Ctrl+C and Ctrl+Insert each put exactly the active window's pixels there.
    void copiesTheActiveWindowsPixels()
    {
        Session s;
        QVERIFY(s.Start());
        s.Command(ID_FILE_NEW);
        s.Frame().show();
        QVERIFY(QTest::qWaitForWindowActive(&s.Frame()));
        const QList<QMdiSubWindow*> windows = s.Frame().MdiArea()->subWindowList(QMdiArea::CreationOrder);
        QCOMPARE(windows.size(), 2);
        // Unequal sizes, 420 by 300 against 260 by 380, keep one window's picture from passing for
        // the other's.
        windows[0]->resize(420, 300);
        windows[1]->resize(260, 380);

        const auto copied = [&s](const std::function<void()>& copy) {
            // Emptied first, so that a copy that does nothing yields a null image and not the
            // previous way's result.
            QGuiApplication::clipboard()->clear();
            copy();
            const QMimeData* data = QGuiApplication::clipboard()->mimeData();
            return data && data->hasImage() ? qvariant_cast<QImage>(data->imageData()).convertToFormat(QImage::Format_RGB32)
                                            : QImage();
        };
        const std::function<void()> ways[] = {
            [&s] { s.Frame().CommandAction(ID_EDIT_COPY)->trigger(); },
            [&s] { QTest::keyClick(&s.Frame(), Qt::Key_C, Qt::ControlModifier); },
            [&s] { QTest::keyClick(&s.Frame(), Qt::Key_Insert, Qt::ControlModifier); },
        };
        for (QMdiSubWindow* window : windows) {
            s.Frame().MdiArea()->setActiveSubWindow(window);
            CMyQueltView* view = s.Frame().GetActiveView();
            // The view repaints through the event loop after a resize, so wait until its image has
            // the view's current size.
            QTRY_VERIFY(!view->ClientImage().isNull() && view->ClientImage().size() == view->size());
            const QImage shown = view->ClientImage();
            QCOMPARE(shown, view->RenderImage(view->width(), view->height()));
            for (const auto& copy : ways)
                QCOMPARE(copied(copy), shown);
        }
    }
};

QTEST_MAIN(CopyPictureTest)
#include "CopyPictureTest.moc"

// The main frame's status bar while the surface of the active plot window is turned: the angles, and
// "Preparado" again once a drag ends; after a key turn the angles stay until another prompt comes. The window is reached as the user reaches it, through the
// frame; the profile lives in a temporary folder.

#include <QMdiArea>
#include <QtTest>

#include "tests/support/AppSession.h"

class LiveAnglesStatusTest : public QObject
{
    Q_OBJECT

private:
    AppSession::TemporaryProfile m_profile;

private slots:
    void initTestCase()
    {
        QVERIFY(m_profile.Use("config"));
    }

    void statusFollowsTheAngles()
    {
        AppSession::Session s;
        QVERIFY(s.Start());
        CMainFrame& frame = s.Frame();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        CMyQueltView* view = frame.GetActiveView();
        QVERIFY(view);
        QCOMPARE(frame.StatusPaneText(0), QStringLiteral("Preparado"));

        const QPoint press(60, 60);
        QTest::mousePress(view, Qt::LeftButton, {}, press);
        QTest::mouseMove(view, press + QPoint(-30, -10));
        QCOMPARE(frame.StatusPaneText(0), QString::fromUtf8("Rotación 30°  Inclinación 50°"));
        QTest::mouseRelease(view, Qt::LeftButton, {}, press + QPoint(-30, -10));
        QCOMPARE(frame.StatusPaneText(0), QStringLiteral("Preparado"));

        // The active plot window has the keyboard focus, so the arrow keys reach it.
        QTRY_VERIFY(view->hasFocus());
        QTest::keyPress(view, Qt::Key_Down, Qt::ShiftModifier);
        QCOMPARE(frame.StatusPaneText(0), QString::fromUtf8("Rotación 30°  Inclinación 45°"));
        // A key turn lasts a moment: its angles stay until another prompt takes the bar.
        QTest::keyRelease(view, Qt::Key_Down, Qt::ShiftModifier);
        QCOMPARE(frame.StatusPaneText(0), QString::fromUtf8("Rotación 30°  Inclinación 45°"));
        QTest::keyClick(view, Qt::Key_Right);
        QCOMPARE(frame.StatusPaneText(0), QString::fromUtf8("Rotación 31°  Inclinación 45°"));
        QAction* prompted = s.PromptedAction();
        QVERIFY(prompted);
        prompted->showStatusText(&frame);
        QCOMPARE(frame.StatusPaneText(0), prompted->statusTip());
        QStatusTipEvent left{QString()};
        QCoreApplication::sendEvent(&frame, &left);
        QCOMPARE(frame.StatusPaneText(0), QStringLiteral("Preparado"));
        QCOMPARE(s.ui.unscriptedDialogs, 0);
    }
};

QTEST_MAIN(LiveAnglesStatusTest)
#include "LiveAnglesStatusTest.moc"

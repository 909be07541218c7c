// The main frame's readout pane while the pointer moves over the active plot window: the point of
// the surface under it, nothing off the surface or outside the window, the same point again after a
// turn there and back, and untouched by the prompts in the message pane.

#include <cmath>
#include <memory>

#include <QMdiArea>
#include <QtTest>

#include "tests/support/AppSession.h"
#include "tests/support/SampledPlot.h"

class ReadoutStatusTest : public QObject
{
    Q_OBJECT

private:
    AppSession::TemporaryProfile m_profile;

private slots:
    void initTestCase() { QVERIFY(m_profile.Use("config")); }

    void paneShowsThePointUnderThePointer()
    {
        AppSession::Session s;
        QVERIFY(s.Start());
        CMainFrame& frame = s.Frame();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        CMyQueltView* view = frame.GetActiveView();
        QVERIFY(view);
        QTRY_VERIFY(!view->ClientImage().isNull());
        QCOMPARE(frame.StatusPaneText(4), QString());

        // Where the window draws point (5, 7) of the default surface.
        const QSize client = view->ClientImage().size();
        const std::unique_ptr<CSurfacePlot> plot = Sampled(view->Settings().formula);
        plot->Project(0, 0, client.width(), client.height(), static_cast<float>(view->Settings().rotation),
                      static_cast<float>(view->Settings().inclination));
        const double ratio = view->devicePixelRatioF();
        const QPoint at(static_cast<int>(std::ceil(plot->Mesh().ScreenX()[5][7] / ratio)),
                        static_cast<int>(std::ceil(plot->Mesh().ScreenY()[5][7] / ratio)));
        const QString point = QStringLiteral("x = -6.25   y = -6.471   z = 0.01693");

        QTest::mouseMove(view, at);
        QCOMPARE(frame.StatusPaneText(4), point);

        // A prompt takes the message pane only.
        QAction* prompted = s.PromptedAction();
        QVERIFY(prompted);
        prompted->showStatusText(&frame);
        QCOMPARE(frame.StatusPaneText(0), prompted->statusTip());
        QCOMPARE(frame.StatusPaneText(4), point);

        // A turn draws another picture under the pointer, which the pane follows; turned back, the
        // same point shows again.
        QTRY_VERIFY(view->hasFocus());
        QTest::keyClick(view, Qt::Key_Right);
        QTRY_VERIFY(frame.StatusPaneText(4) != point);
        QTest::keyClick(view, Qt::Key_Left);
        QTRY_COMPARE(frame.StatusPaneText(4), point);

        // Off the surface and out of the window, nothing.
        QTest::mouseMove(view, QPoint(client.width() / ratio - 3, 2));
        QCOMPARE(frame.StatusPaneText(4), QString());
        QTest::mouseMove(view, at);
        QCOMPARE(frame.StatusPaneText(4), point);
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(view, &leave);
        QCOMPARE(frame.StatusPaneText(4), QString());
        QCOMPARE(s.ui.unscriptedDialogs, 0);
    }
};

QTEST_MAIN(ReadoutStatusTest)
#include "ReadoutStatusTest.moc"

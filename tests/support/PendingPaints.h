#pragma once
// Shared by the window tests: delivers the paints that are waiting, so that a check of "nothing
// changed" runs after the paint that could have changed it, however late that paint would come.

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QWidget>
#include <QtTest>

namespace DocviewTest {

class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget& widget) : m_widget(widget) { widget.installEventFilter(this); }
    ~PaintCounter() override { m_widget.removeEventFilter(this); }

    int paints = 0;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &m_widget && event->type() == QEvent::Paint)
            ++paints;
        return false;
    }

private:
    QWidget& m_widget;
};

// Delivers every event posted so far, and those that delivering them posts in turn (a widget's update
// asks for its paint with a posted event).
inline void DeliverPostedEvents()
{
    for (int round = 0; round < 4; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

// Delivers posted events until widget has been painted and a further round delivers no paint;
// false if no paint came at all.
inline bool DeliverPendingPaints(QWidget& widget)
{
    PaintCounter counter(widget);
    int seen = -1;
    const bool painted = QTest::qWaitFor([&] {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        const bool settled = counter.paints > 0 && counter.paints == seen;
        seen = counter.paints;
        return settled;
    });
    return painted;
}

} // namespace DocviewTest

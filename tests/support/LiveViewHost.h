#pragma once
// Shared by the tests that turn a plot window live: a view inside a host that stands for the frame
// (it collects the status tips the view sends up), and what the screen shows of the view.

#include <QEvent>
#include <QImage>
#include <QBackingStore>
#include <QStatusTipEvent>
#include <QStringList>
#include <QWidget>
#include <QtTest>

#include "docview/CMyQueltDoc.h"
#include "docview/CMyQueltView.h"

namespace DocviewTest {

class StatusTips : public QObject
{
public:
    QStringList tips; // every status tip that reached the host, in order

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::StatusTip)
            tips << static_cast<QStatusTipEvent*>(event)->tip();
        return false;
    }
};

// A new window of a new document, shown and painted once.
struct LiveViewHost
{
    CMyQueltDoc doc;
    QWidget host;
    CMyQueltView* view;
    StatusTips status;

    LiveViewHost(UiHooks& hooks, const QSize& client)
        : view(new CMyQueltView(&doc, hooks, &host))
    {
        doc.OnNewDocument();
        view->OnInitialUpdate();
        host.resize(client);
        view->resize(client);
        host.installEventFilter(&status);
        host.show();
    }

    bool Drawn()
    {
        return QTest::qWaitForWindowExposed(&host) && QTest::qWaitFor([this] { return !view->ClientImage().isNull(); });
    }

    // The view's pixels as the window shows them, in device pixels: what its backing store holds,
    // which the platform puts on the screen.
    QImage OnScreen() const
    {
        const auto* store = dynamic_cast<const QImage*>(host.backingStore()->paintDevice());
        if (!store)
            return QImage();
        const QRect device(QPoint(0, 0), view->size() * view->devicePixelRatioF());
        return store->copy(device).convertToFormat(QImage::Format_RGB32);
    }
};

} // namespace DocviewTest

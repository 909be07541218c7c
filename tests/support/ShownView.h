#pragma once
// Shared by the window tests: a new window of a new document at a given client size, shown, and
// waited for until its first paint has drawn (which clears the redraw flag); the status tips the view
// sends up to its frame, and what the screen shows of it.

#include <QBackingStore>
#include <QEvent>
#include <QImage>
#include <QSize>
#include <QStatusTipEvent>
#include <QStringList>
#include <QtTest>

#include "docview/CMyQueltDoc.h"
#include "docview/CMyQueltView.h"

namespace DocviewTest {

class StatusTips : public QObject
{
public:
    QStringList tips; // every status tip the view sent, in order

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::StatusTip)
            tips << static_cast<QStatusTipEvent*>(event)->tip();
        return false;
    }
};

struct ShownView
{
    CMyQueltDoc doc;
    StatusTips status;
    CMyQueltView view;

    ShownView(UiHooks& hooks, QSize clientSize) : view(&doc, hooks)
    {
        doc.OnNewDocument();
        view.OnInitialUpdate();
        view.resize(clientSize);
        view.installEventFilter(&status);
        view.show();
    }

    bool Drawn()
    {
        return QTest::qWaitForWindowExposed(&view) && QTest::qWaitFor([this] { return !view.ClientImage().isNull(); });
    }

    // The view's pixels as the window shows them, in device pixels: what its backing store holds,
    // which the platform puts on the screen.
    QImage OnScreen() const
    {
        const auto* store = dynamic_cast<const QImage*>(view.backingStore()->paintDevice());
        if (!store)
            return QImage();
        const QRect device(QPoint(0, 0), view.size() * view.devicePixelRatioF());
        return store->copy(device).convertToFormat(QImage::Format_RGB32);
    }
};

} // namespace DocviewTest

/*
 * Watches the application's events for a modal window being minimised and queues its return for
 * the next turn of the event loop. The event itself always goes on to its receiver.
 */
#include "platform/ModalWindowKeeper.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace {

void Restore(QWidget& window)
{
    // Clears only this one flag, so a maximised window comes back maximised.
    if (window.isMinimized())
        window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
}

} // namespace

ModalWindowKeeper::ModalWindowKeeper() { qApp->installEventFilter(this); }

ModalWindowKeeper::~ModalWindowKeeper() { qApp->removeEventFilter(this); }

bool ModalWindowKeeper::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::WindowStateChange || !watched->isWidgetType())
        return false;
    auto* window = static_cast<QWidget*>(watched);
    if (!window->isWindow() || !window->isModal() || !window->isMinimized())
        return false;
    // Once the window manager has finished minimising: undone in the middle, it may not hold.
    QTimer::singleShot(0, window, [modal = QPointer<QWidget>(window)] {
        // The dialog may have been answered and hidden before the timer fires.
        if (!modal || !modal->isVisible())
            return;
        // The windows underneath come first, so the dialog ends up on top and active.
        for (QWidget* under = modal->parentWidget(); under; under = under->parentWidget())
            Restore(*under->window());
        Restore(*modal);
        modal->raise();
        modal->activateWindow();
    });
    return false;
}

#pragma once
// Keeps every modal window of the program on the screen. Some window managers offer to minimise a
// dialog whatever its frame asks for, and minimise the windows it blocks along with it: the whole
// program would leave the screen while a dialog waits for an answer. A modal window that is
// minimised comes straight back, with the windows under it.

#include <QObject>

class ModalWindowKeeper : public QObject
{
    Q_OBJECT

public:
    // Watches the whole application until it is destroyed.
    ModalWindowKeeper();
    ~ModalWindowKeeper() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

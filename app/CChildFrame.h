#pragma once
// The MDI child frame around each plot window; the document template creates it.

#include <QMdiSubWindow>

class CMyQueltView;

class CChildFrame : public QMdiSubWindow
{
    Q_OBJECT

public:
    CChildFrame();

    CMyQueltView* GetActiveView() const;
};

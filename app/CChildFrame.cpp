/*
 * Frames one plot window and gives typed access to its view.
 */
#include "app/CChildFrame.h"

#include "app/Icons.h"
#include "docview/CMyQueltView.h"

CChildFrame::CChildFrame()
{
    setWindowIcon(Icons::PlotWindowIcon());
    setAttribute(Qt::WA_DeleteOnClose);
}

// Null when the frame holds no widget or one of another type.
CMyQueltView* CChildFrame::GetActiveView() const { return qobject_cast<CMyQueltView*>(widget()); }

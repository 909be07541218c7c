#pragma once
// Shared by the window tests: a new window of a new document at a given client size, shown, and
// waited for until its first paint has drawn (which clears the redraw flag).

#include <QSize>
#include <QtTest>

#include "docview/CMyQueltDoc.h"
#include "docview/CMyQueltView.h"

namespace DocviewTest {

struct ShownView
{
    CMyQueltDoc doc;
    CMyQueltView view;

    ShownView(UiHooks& hooks, QSize clientSize) : view(&doc, hooks)
    {
        doc.OnNewDocument();
        view.OnInitialUpdate();
        view.resize(clientSize);
        view.show();
    }

    bool Drawn()
    {
        return QTest::qWaitForWindowExposed(&view) && QTest::qWaitFor([this] { return !view.ClientImage().isNull(); });
    }
};

} // namespace DocviewTest

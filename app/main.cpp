#include <QApplication>

#include "app/CMyQueltApp.h"
#include "platform/PrinterHooks.h"
#include "platform/UiHooks.h"

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QtUiHooks uiHooks;
    QtPrinterHooks printerHooks;
    CMyQueltApp app(uiHooks, printerHooks);
    return app.Run(QApplication::arguments().mid(1));
}

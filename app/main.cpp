#include <QApplication>

#include "app/CMyQueltApp.h"
#include "platform/PrinterHooks.h"

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QtPrinterHooks printerHooks;
    CMyQueltApp app(printerHooks);
    return app.Run(QApplication::arguments().mid(1));
}

#include <QApplication>

#include "app/CMyQueltApp.h"
#include "platform/PrinterHooks.h"
#include "platform/UiHooks.h"

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    // File names are bytes: the arguments as the system gave them, less the options Qt took.
    QList<QByteArray> arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QByteArray(argv[i]);
    QtUiHooks uiHooks;
    QtPrinterHooks printerHooks;
    CMyQueltApp app(uiHooks, printerHooks);
    return app.Run(arguments);
}

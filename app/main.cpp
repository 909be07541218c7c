#include <QApplication>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstring>

#include "app/CMyQueltApp.h"
#include "io/SystemErrorText.h"
#include "platform/PrinterHooks.h"
#include "platform/UiHooks.h"
#include "res/ProjectVersion.h"
#include "res/ShellTexts.h"
#include "res/TextFormat.h"

namespace {

bool AsksForVersion(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], ShellTexts::kVersionOption) == 0)
            return true;
    return false;
}

// Before QApplication, which would need a display.
int PrintVersion()
{
    std::setlocale(LC_MESSAGES, ""); // the system's reason in the user's language
    std::fputs(FormatText(ShellTexts::kVersionLine, {QUELT_VERSION}).c_str(), stdout);
    if (std::fflush(stdout) == 0)
        return 0;
    const int systemError = errno;
    std::fprintf(stderr, "%s\n", FormatText(ShellTexts::kCannotWriteVersion, {SystemErrorText(systemError)}).c_str());
    return 1;
}

} // namespace

int main(int argc, char* argv[])
{
    if (AsksForVersion(argc, argv))
        return PrintVersion();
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

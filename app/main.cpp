#include <QApplication>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/CMyQueltApp.h"
#include "io/SystemErrorText.h"
#include "platform/PrinterHooks.h"
#include "platform/UiHooks.h"
#include "res/ProjectVersion.h"
#include "res/ShellTexts.h"
#include "res/TextFormat.h"

namespace {

bool AsksFor(int argc, char* argv[], const char* option)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], option) == 0)
            return true;
    return false;
}

// Before QApplication, which would need a display.
int PrintText(const std::string& text)
{
    std::setlocale(LC_MESSAGES, ""); // the system's reason in the user's language
    std::fputs(text.c_str(), stdout);
    if (std::fflush(stdout) == 0)
        return 0;
    const int systemError = errno;
    std::fprintf(stderr, "%s\n", FormatText(ShellTexts::kCannotWriteVersion, {SystemErrorText(systemError)}).c_str());
    return 1;
}

// While QApplication starts: Qt's own messages wait, and a fatal one (no display, no platform
// plugin), after which Qt would abort, ends the program with the Spanish message and status 1.
struct StartMessage
{
    QtMsgType type;
    const char* category; // Qt's categories are named by static texts
    QString text;
};
QList<StartMessage> g_startMessages;

void HoldStartMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", ShellTexts::kNoDisplay);
        std::fflush(stderr);
        std::_Exit(1);
    }
    g_startMessages.push_back({type, context.category, text});
}

} // namespace

int main(int argc, char* argv[])
{
    if (AsksFor(argc, argv, ShellTexts::kHelpOption))
        return PrintText(ShellTexts::kUsage);
    if (AsksFor(argc, argv, ShellTexts::kVersionOption))
        return PrintText(FormatText(ShellTexts::kVersionLine, {QUELT_VERSION}));
    const QtMessageHandler previous = qInstallMessageHandler(HoldStartMessage);
    QApplication application(argc, argv);
    qInstallMessageHandler(previous);
    // A start that worked shows what Qt said on the way, as it would have.
    for (const StartMessage& message : g_startMessages)
        qt_message_output(message.type, QMessageLogContext(nullptr, 0, nullptr, message.category), message.text);
    g_startMessages.clear();
    // File names are bytes: the arguments as the system gave them, less the options Qt took.
    QList<QByteArray> arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QByteArray(argv[i]);
    QtUiHooks uiHooks;
    QtPrinterHooks printerHooks;
    CMyQueltApp app(uiHooks, printerHooks);
    return app.Run(arguments);
}
